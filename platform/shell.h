// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

namespace platform {

// Hands a document or a web address to the program the platform associates with it
// (QUrl::fromLocalFile for files). Returns without waiting for that program; false when
// nothing could be started.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace platform
