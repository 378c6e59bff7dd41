// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace core {

// Multi-line texts (the description, the captions) are stored and written into the pages
// with CR LF line breaks, as earlier versions kept them; Qt's editors work with LF alone.
// These two convert at the edge of every editor, and only there.

// Editor text to stored text: every LF becomes CR LF.
QString toStoredLineBreaks(QString editorText);

// Stored text to editor text: every CR LF becomes LF; a lone CR or LF stays as it is.
QString toEditorLineBreaks(QString storedText);

} // namespace core
