// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/implementation.h"

namespace platform {

Implementation implementation()
{
    return Implementation::Portable;
}

} // namespace platform
