// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/captionmarkup.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// One caption: the text as typed and the exact HTML that captionHtml must return for it.
struct CaptionCase
{
    // Used as the test's name suffix and by PrintTo, so a failure names the case instead of
    // dumping both strings.
    const char *name;
    QString typed;
    QString html;
};

// Lets googletest print a case by its name alone.
void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptionMarkup : public testing::TestWithParam<CaptionCase>
{
};

// Each case compares the whole output string, so escaping, tag case and the closing of tags are
// all checked in one comparison.
TEST_P(CaptionMarkup, KeepsOnlyFormattingAndSafeLinks)
{
    EXPECT_EQ(gallery::captionHtml(GetParam().typed), GetParam().html);
}

// Every accepted link is written as a double-quoted href, then this fixed rel attribute and the
// tag's end, whatever other attributes were typed.
constexpr char kRel[] = "\" rel=\"noopener noreferrer\">";

// The cases cover escaping, the allowed formatting tags, repair of unbalanced nesting, and links.
// For example, in "<b><i>x</b>y</i>" the </b> first closes the open i, so the later </i> has
// nothing open and becomes text. Here only http, https and mailto addresses written out literally
// become links. A javascript or data scheme, or any scheme spelled with entities or whitespace,
// leaves the whole tag as escaped text. The lambda uses each case's name as its test name, so the
// names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionMarkup,
    testing::Values(
        CaptionCase{"plain_text_escaped", "Tom's \"boat\" & <3", "Tom&#39;s &quot;boat&quot; &amp; &lt;3"},
        CaptionCase{"every_formatting_tag", "<b>b</b><i>i</i><em>e</em><strong>s</strong><u>u</u>",
                    "<b>b</b><i>i</i><em>e</em><strong>s</strong><u>u</u>"},
        CaptionCase{"uppercase_and_spaced_tags_lowered", "<B >x</B><Strong>y</STRONG >",
                    "<b>x</b><strong>y</strong>"},
        CaptionCase{"br_forms_and_typed_line_breaks", "a<br>b<BR/>c<br />d\r\ne",
                    "a<br>b<br>c<br>d<br>\ne"},
        CaptionCase{"nested_tags", "<b><i>both</i> bold</b>", "<b><i>both</i> bold</b>"},
        CaptionCase{"unclosed_tag_closed_at_end", "<b>bold <i>and more", "<b>bold <i>and more</i></b>"},
        CaptionCase{"close_skipping_open_tags_closes_them", "<b><i>x</b>y</i>",
                    "<b><i>x</i></b>y&lt;/i&gt;"},
        CaptionCase{"closing_without_opening_is_text", "a</b>c", "a&lt;/b&gt;c"},
        CaptionCase{"attributes_on_formatting_tags_are_text", "<b onclick=\"x()\">t</b>",
                    "&lt;b onclick=&quot;x()&quot;&gt;t&lt;/b&gt;"},
        CaptionCase{"other_tags_are_text", "<script>alert(1)</script><img src=x onerror=y>",
                    "&lt;script&gt;alert(1)&lt;/script&gt;&lt;img src=x onerror=y&gt;"},
        CaptionCase{"unterminated_tag_is_text", "<b x <i>y</i>", "&lt;b x <i>y</i>"},
        CaptionCase{"https_link_keeps_only_href", "<a title='t' HREF=\"https://e.org/?a=1&b=2\" onclick=\"z\">e</a>",
                    QLatin1String("<a href=\"https://e.org/?a=1&amp;b=2") + kRel + "e</a>"},
        CaptionCase{"single_quoted_and_bare_href", "<a href='http://a.b/c'>1</a> <a href=mailto:x@y.z>2</a>",
                    QLatin1String("<a href=\"http://a.b/c") + kRel + "1</a> <a href=\"mailto:x@y.z"
                        + kRel + "2</a>"},
        CaptionCase{"quote_in_address_stays_inside", "<a href='https://e.org/\"onmouseover=\"x'>q</a>",
                    QLatin1String("<a href=\"https://e.org/&quot;onmouseover=&quot;x") + kRel
                        + "q</a>"},
        CaptionCase{"gt_inside_quoted_href", "<a href=\"https://e.org/>x\">q</a>",
                    QLatin1String("<a href=\"https://e.org/&gt;x") + kRel + "q</a>"},
        CaptionCase{"javascript_link_is_text", "<a href=\"javascript:alert(1)\">x</a>",
                    "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;"},
        CaptionCase{"entity_spelled_scheme_is_text", "<a href=\"javascript&colon;x\">x</a>",
                    "&lt;a href=&quot;javascript&amp;colon;x&quot;&gt;x&lt;/a&gt;"},
        CaptionCase{"entity_spelled_https_is_text", "<a href=\"&#104;ttps://e.org\">x</a>",
                    "&lt;a href=&quot;&amp;#104;ttps://e.org&quot;&gt;x&lt;/a&gt;"},
        CaptionCase{"spaced_scheme_is_text", "<a href=\" java\tscript:x\">x</a>",
                    "&lt;a href=&quot; java\tscript:x&quot;&gt;x&lt;/a&gt;"},
        CaptionCase{"data_link_is_text", "<a href=\"data:text/html,x\">x</a>",
                    "&lt;a href=&quot;data:text/html,x&quot;&gt;x&lt;/a&gt;"},
        CaptionCase{"link_without_href_is_text", "<a>x</a>", "&lt;a&gt;x&lt;/a&gt;"},
        CaptionCase{"link_inside_link_is_text",
                    "<a href=\"https://a.b\"><a href=\"https://c.d\">x</a></a>",
                    QLatin1String("<a href=\"https://a.b") + kRel
                        + "&lt;a href=&quot;https://c.d&quot;&gt;x</a>&lt;/a&gt;"},
        CaptionCase{"unclosed_link_closed_at_end", "<a href=\"https://a.b\"><b>x",
                    QLatin1String("<a href=\"https://a.b") + kRel + "<b>x</b></a>"},
        CaptionCase{"typed_references_stay_text", "&lt;b&gt;x&amp;", "&amp;lt;b&amp;gt;x&amp;amp;"},
        CaptionCase{"empty", "", ""}),
    [](const testing::TestParamInfo<CaptionCase> &param) { return std::string(param.param.name); });

} // namespace
