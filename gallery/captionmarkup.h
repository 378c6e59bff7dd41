// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gallery {

// A caption as the modern photo page shows it: the few tags people type to format a caption
// (<b> <i> <em> <strong> <u> <br>, and <a href> to an http, https or mailto address) are
// kept, in lower case and without any attribute but the link's address; everything else is
// escaped as escapeLines() does, line breaks included. Tags are kept only where they nest:
// a closing tag with no open one stays text, one that skips open tags closes them first, and
// the tags still open at the end are closed, so a caption can never leave markup open
// across the page. Links open no window that could reach back to the page (rel="noopener
// noreferrer").
QString captionHtml(const QString &caption);

} // namespace gallery
