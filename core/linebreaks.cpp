// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linebreaks.h"

namespace core {

QString toStoredLineBreaks(QString editorText)
{
    // Every LF gains a CR, even one that already follows a CR, so an input CR LF becomes CR CR LF.
    return editorText.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString toEditorLineBreaks(QString storedText)
{
    return storedText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace core
