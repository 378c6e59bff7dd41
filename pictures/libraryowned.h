// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace pictures {

// An object a C library allocated, given back through the library's own free function when
// the owner goes: LibraryOwned<heif_context, heif_context_free>.
template<typename T, auto Free>
struct FreeWith
{
    void operator()(T *p) const { Free(p); }
};
template<typename T, auto Free>
using LibraryOwned = std::unique_ptr<T, FreeWith<T, Free>>;

} // namespace pictures
