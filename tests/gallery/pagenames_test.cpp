// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagenames.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using gallery::PageName;
using imagelist::ImageEntry;

// Only spaces are trimmed, and each inner space becomes '-': "Sunset / Beach?" keeps two spaces
// around the dropped '/' and gives "Sunset--Beach". '/', '?', ':', '*', '"', '<', '>' and '\' are
// dropped, while '|', tabs, dots and accents stay. A name made only of dropped characters ends up
// empty.
TEST(SafeFileName, Examples)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Sunset / Beach?", u"Sunset--Beach"},
        {u"  Sunset / Beach?  ", u"Sunset--Beach"},
        {u"my  photo", u"my--photo"},
        {u"a:b*c", u"abc"},
        {u"x|y", u"x|y"},
        {u"???", u""},
        {u"tab\there", u"tab\there"},
        {u"\ttabbed ", u"\ttabbed"},
        {u"q\"uo<t>e\\s", u"quotes"},
        {u"Caf\u00e9.Photo", u"Caf\u00e9.Photo"},
    };
    for (const auto &[label, expected] : cases)
        EXPECT_EQ(gallery::safeFileName(QString::fromUtf16(label)), QString::fromUtf16(expected));
}

// A title that is not blank is used exactly as typed, spaces and unsafe characters included, and
// is not marked as coming from a file.
TEST(PageName, TitleWinsWhenNotBlankAndStaysUntrimmed)
{
    EXPECT_EQ(gallery::pageName({"C:\\pics\\a.jpg", "  Sunset ", ""}),
              (PageName{"  Sunset ", false}));
    EXPECT_EQ(gallery::pageName({"/pics/a.jpg", "Sunset / Beach?", ""}),
              (PageName{"Sunset / Beach?", false}));
}

TEST(PageName, BlankTitleFallsBackToTheFileNameWithoutLastExtension)
{
    struct Case
    {
        ImageEntry row;
        QString label;
    };
    // A backslash separates folders only where it is the system's separator.
    const bool backslashSeparates = QDir::separator() == QLatin1Char('\\');
    // Only the last extension goes, and ".hidden" is all extension, so its label is empty. Where
    // '/' alone separates folders, everything after the last '/' is kept:
    // "C:\pics\holiday.2013.jpg" has no '/' and gives "C:\pics\holiday.2013". Where '\' also
    // separates, "<i>italic<\i>.jpg" gives "i>".
    const Case cases[] = {
        {{"/home/me/pics/IMG_0012.JPG", "   ", ""}, "IMG_0012"},
        // Tabs and line breaks are white space too: no title.
        {{"/home/me/pics/tabbed.jpg", "\t \r\n", ""}, "tabbed"},
        {{"/home/me/my.photo.jpg", "", ""}, "my.photo"},
        // No "." at all: the whole file name is the label.
        {{"/home/me/README", "", ""}, "README"},
        {{"/home/me/.hidden", "", ""}, ""},
        {{"C:\\pics\\holiday.2013.jpg", "", ""},
         backslashSeparates ? "holiday.2013" : "C:\\pics\\holiday.2013"},
        {{"/mixed\\sep/dir\\file.png", "", ""}, backslashSeparates ? "file" : "dir\\file"},
        {{"C:\\pics\\noext", "", ""}, backslashSeparates ? "noext" : "C:\\pics\\noext"},
        {{"/home/me/<i>italic<\\i>.jpg", "", ""},
         backslashSeparates ? "i>" : "<i>italic<\\i>"},
    };
    for (const Case &c : cases) {
        // A label taken from the file name is always marked true.
        EXPECT_EQ(gallery::pageName(c.row), (PageName{c.label, true})) << c.row.path.toStdString();
    }
}

} // namespace
