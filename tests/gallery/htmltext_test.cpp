// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/htmltext.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlText, EscapeTextCoversMarkupCharactersOnly)
{
    // Only the ampersand and angle brackets are replaced; both quote kinds stay as typed.
    EXPECT_EQ(gallery::escapeText("A & B <c> 'd' \"e\""), "A &amp; B &lt;c&gt; 'd' \"e\"");
}

TEST(HtmlText, EscapeAttributeCoversAmpersandAndApostrophe)
{
    // Here the angle brackets and double quotes stay, while the apostrophe becomes &#39; and the
    // ampersand &amp;.
    EXPECT_EQ(gallery::escapeAttribute("Tom's <b> & \"x\""), "Tom&#39;s <b> &amp; \"x\"");
}

TEST(HtmlText, UrlPartKeepsSafeCharactersAndEncodesTheRestAsUtf8)
{
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"Sunset--Beach.html", "Sunset--Beach.html"},
        {u"holiday.2013_small.bmp", "holiday.2013_small.bmp"},
        {u"a~b!c$d(e)f*g+h,i;j=k@l", "a~b!c$d(e)f*g+h,i;j=k@l"},
        {u"A-&-B", "A-%26-B"},
        {u"it's #1%", "it%27s%20%231%25"},
        {u"x|y", "x%7Cy"},
        {u"Caf\u00e9-\u20ac", "Caf%C3%A9-%E2%82%AC"},
        {u"\U0001F600", "%F0%9F%98%80"},
        {u"tab\t", "tab%09"},
    };
    // Characters outside the kept set become percent-encoded UTF-8 bytes in upper-case hex. So é
    // is two bytes, and the emoji, one code point stored as two UTF-16 units, is four.
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(gallery::encodeUrlPart(QString::fromUtf16(name)), QString::fromLatin1(expected));
}

} // namespace
