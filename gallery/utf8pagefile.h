// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gallery {

// Writes a modern page or style sheet: the text as UTF-8, its LF line ends as they are
// (the classic pages' CR LF and ISO-8859-1 are TextFileWriter's). The file replaces the
// one under its name only when every byte is written. Throws platform::Failure when it
// cannot be created or saved.
void writeUtf8Page(const QString &path, const QString &text);

} // namespace gallery
