// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"
#include "gallery/modernphotopagewriter.h"
#include "gallery/pagecontext.h"
#include "gallery/photodetails.h"
#include "pictures/photometadata.h"
#include "tests/support/qtprinters.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace {

pictures::PhotoMetadata everything()
{
    pictures::PhotoMetadata m;
    m.title = "Harbour";
    m.caption = "At dawn";
    // The fixed two-hour offset is kept in the expected first line "2024-05-03 08:40", so the
    // shown time is the clock time at that offset, with the seconds dropped.
    m.taken = QDateTime(QDate(2024, 5, 3), QTime(8, 40, 12), QTimeZone(2 * 3600));
    m.camera = "Canon EOS R6";
    m.lens = "RF35mm F1.8 MACRO IS STM";
    m.focalLength = "35 mm";
    m.exposureTime = "1/250 s";
    m.aperture = "f/2.8";
    m.iso = "ISO 200";
    return m;
}

// Each case starts from everything(), applies change to it, and expects exactly these lines from
// photoDetails; name is only what PrintTo shows for the case.
struct DetailsCase
{
    std::string_view name;
    std::function<void(pictures::PhotoMetadata &)> change;
    QStringList lines;
};

// gtest finds this overload by argument-dependent lookup, so a failing case is reported by its
// name instead of the bytes of the struct.
void PrintTo(const DetailsCase &c, std::ostream *os)
{
    *os << c.name;
}

class PhotoDetails : public testing::TestWithParam<DetailsCase>
{};

TEST_P(PhotoDetails, GroupsWhatThePhotoSays)
{
    pictures::PhotoMetadata metadata = everything();
    GetParam().change(metadata);
    // The whole list is compared, so the number, order and grouping of lines all count.
    EXPECT_EQ(gallery::photoDetails(metadata), GetParam().lines);
}

// Space, middle dot, space joins the fields that share a line.
const QString kDot = QString::fromUtf8(" \u00b7 ");

INSTANTIATE_TEST_SUITE_P(
    Fields, PhotoDetails,
    testing::Values(
        DetailsCase{"every_field_in_three_lines_at_the_time_where_taken",
                    [](pictures::PhotoMetadata &) {},
                    {"2024-05-03 08:40", "Canon EOS R6" + kDot + "RF35mm F1.8 MACRO IS STM",
                     "35 mm" + kDot + "1/250 s" + kDot + "f/2.8" + kDot + "ISO 200"}},
        DetailsCase{"file_time_is_no_time_taken",
                    [](pictures::PhotoMetadata &m) { m.takenFromFile = true; },
                    {"Canon EOS R6" + kDot + "RF35mm F1.8 MACRO IS STM",
                     "35 mm" + kDot + "1/250 s" + kDot + "f/2.8" + kDot + "ISO 200"}},
        DetailsCase{"missing_and_blank_fields_leave_no_gap",
                    [](pictures::PhotoMetadata &m) {
                        // A cleared time, a lens of spaces only and two emptied fields drop out
                        // entirely: the camera stands alone and exposure joins ISO with one
                        // separator.
                        m.taken = {};
                        m.lens = "  ";
                        m.focalLength.clear();
                        m.aperture.clear();
                    },
                    {"Canon EOS R6", "1/250 s" + kDot + "ISO 200"}},
        DetailsCase{"line_breaks_in_a_field_stay_on_its_line",
                    [](pictures::PhotoMetadata &m) {
                        // Every other field is emptied so the camera is the only line, and its
                        // newline must come out as a space.
                        m = {};
                        m.camera = "Big\ncamera";
                    },
                    {"Big camera"}},
        DetailsCase{"nothing_said_nothing_shown",
                    [](pictures::PhotoMetadata &m) { m = {}; }, {}}));

TEST(PhotoDetailsMarkup, FollowsTheFigureAsEscapedText)
{
    const gallery::GalleryPlan plan
        = gallery::planGallery("/out/", {{"/p/a.jpg", "A", "Caption"}});
    gallery::PhotoPageContext page = gallery::photoPageContext(plan, 1, {});
    // Details are set by hand to reach the page writer unescaped; the expected markup turns < > "
    // & ' into entities and joins lines with <br> and a newline.
    page.details = {"2024-05-03 08:40", "Maker <X> \"Pro\" & Co" + kDot + "Lens's"};
    const QString html = gallery::modernPhotoPage(page, "en");
    // The details paragraph must come right after the figure closes and right before main closes.
    EXPECT_TRUE(html.contains("<figcaption>Caption</figcaption>\n</figure>\n"
                              "<p class=\"details\">2024-05-03 08:40<br>\n"
                              "Maker &lt;X&gt; &quot;Pro&quot; &amp; Co"
                              + kDot + "Lens&#39;s</p>\n</main>\n"))
        << html.toStdString();
}

} // namespace
