// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelistcodec.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using imagelist::decodeImageList;
using imagelist::encodeImageList;
using imagelist::ImageEntry;
using Rows = std::vector<ImageEntry>;

TEST(ImageListCodec, EmptyListIsEmptyText)
{
    // An empty list encodes to an empty string, and an empty string decodes to no rows.
    EXPECT_EQ(encodeImageList({}), QString());
    EXPECT_TRUE(decodeImageList(QString()).empty());
}

TEST(ImageListCodec, RowWithEmptyTitleAndCaptionHasSeparatorsSideBySide)
{
    const Rows rows{{"C:/p/a.jpg", "", ""}};
    const QString text = encodeImageList(rows);
    // Each row is written as path, "||MySeparator12||", title, "||MySeparator12||", caption,
    // "||MySeparator23||". An empty title and caption therefore leave the separators side by side.
    EXPECT_EQ(text, QStringLiteral("C:/p/a.jpg||MySeparator12||||MySeparator12||||MySeparator23||"));
    EXPECT_EQ(decodeImageList(text), rows);
}

TEST(ImageListCodec, RoundTripKeepsOrderDuplicatesAndCrLfInCaptions)
{
    const Rows rows{{"/a.jpg", "One", "line 1\r\nline 2"},
                    {"/a.jpg", " spaced ", ""},
                    {"/b.gif", "", "only caption"}};
    // Two rows with the same path are both kept in order. A CR LF inside a caption and spaces
    // around a title survive the round trip.
    EXPECT_EQ(decodeImageList(encodeImageList(rows)), rows);
}

TEST(ImageListCodec, MissingFinalRowSeparatorDecodesTheSame)
{
    // The second row has no row separator at the end. The decoder gives the same rows with or
    // without it.
    const QString text = QStringLiteral("/a||MySeparator12||t||MySeparator12||c||MySeparator23||"
                                        "/b||MySeparator12||||MySeparator12||");
    const Rows expected{{"/a", "t", "c"}, {"/b", "", ""}};
    EXPECT_EQ(decodeImageList(text), expected);
    EXPECT_EQ(decodeImageList(text + QLatin1String("||MySeparator23||")), expected);
}

TEST(ImageListCodec, ShortRowsGetEmptyFieldsAndExtraFieldsAreIgnored)
{
    // A row with only a path gets an empty title and caption. A bare row separator yields no row
    // at all, and a fourth field ("x") is dropped.
    const QString text = QStringLiteral("/only-path||MySeparator23||"
                                        "/two||MySeparator12||title||MySeparator23||"
                                        "||MySeparator23||"
                                        "/four||MySeparator12||t||MySeparator12||c||MySeparator12||x"
                                        "||MySeparator23||");
    const Rows expected{{"/only-path", "", ""}, {"/two", "title", ""}, {"/four", "t", "c"}};
    EXPECT_EQ(decodeImageList(text), expected);
}

TEST(ImageListCodec, SeparatorsAreCaseSensitive)
{
    // A lowercase marker is not a separator, so everything before the real row separator becomes
    // the path.
    const QString text = QStringLiteral("/a||myseparator12||b||MySeparator23||");
    EXPECT_EQ(decodeImageList(text), (Rows{{"/a||myseparator12||b", "", ""}}));
}

} // namespace
