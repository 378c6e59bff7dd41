// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildsummary.h"
#include "gallery/gallerybuilder.h"
#include "gallery/othergallery.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using gallery::BuildResult;

// A gallery as a build makes it: the document it comes from ("" for the settings'), its
// title and page style.
struct Maker
{
    // A relative name joined to the temporary folder by documentPath; "" means no document.
    const char *document;
    const char *title;
    gallery::PageStyle style = gallery::PageStyle::Classic;
};

struct OwnerCase
{
    const char *name;
    std::optional<Maker> first; // what made the folder's gallery; none: an empty folder
    Maker second;
    // Whether otherGalleryIn should report another gallery when the second maker builds.
    bool asks;
    // The title the report should show; it is checked only when asks is true.
    const char *shownTitle = "";
    // Lets gtest print a case by its name.
    friend void PrintTo(const OwnerCase &c, std::ostream *os) { *os << c.name; }
};

// Six pictures, pic1 to pic6, each 8 by 6 pixels, with hues 50 to 300 in steps of 50, so every
// picture differs.
class GalleryOwnership : public testing::TestWithParam<OwnerCase>
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // out/ exists but is empty from the start, which is the "empty_folder" case.
        ASSERT_TRUE(QDir().mkpath(out("")));
        for (int k = 1; k <= 6; ++k)
            paths << makePicture(m_dir.filePath(QStringLiteral("pic%1.bmp").arg(k)), {8, 6},
                                 QColor::fromHsv(k * 50, 255, 255));
    }
    QString out(const QString &relative) const { return m_dir.filePath("out/" + relative); }
    QString documentPath(const char *name) const
    {
        // An empty name gives a null QString, which stands for a gallery built from the settings
        // and not from a document.
        return *name ? m_dir.filePath(QString::fromUtf8(name)) : QString();
    }

    // replace defaults to false, so a plain call is the build that may be refused.
    BuildResult build(const Maker &maker, const QStringList &list, bool replace = false)
    {
        gallery::GalleryOptions options;
        options.set(gallery::option::title, QString::fromUtf8(maker.title));
        options.set(gallery::option::description, QStringLiteral("Pictures"));
        options.set(gallery::option::outputFolder, out(""));
        options.set(gallery::option::pageStyle, maker.style);
        pictures::ScaledPictureWriter pictures;
        gallery::GalleryBuilder builder(pictures, errors, {}, 2);
        builder.setDocument(documentPath(maker.document));
        builder.setReplaceGallery(replace);
        return builder.run(options, rowsFor(list), observer);
    }

    // Every file of the folder, record included, with its bytes.
    std::map<QString, QByteArray> folderBytes() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(out(""), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // An unreadable file is recorded as "?", so it still takes part in the comparison.
            files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        }
        return files;
    }

    QTemporaryDir m_dir;
    QStringList paths;
    RecordingErrorSink errors;
    RecordingObserver observer;
};

// A build into a folder asks before it takes apart a gallery it did not make, and only then;
// refused, it leaves the folder byte for byte as it was.
TEST_P(GalleryOwnership, AsksOnlyForAnotherGalleryAndLeavesItWhole)
{
    const OwnerCase &c = GetParam();
    if (c.first) {
        ASSERT_FALSE(build(*c.first, paths).anyFailure());
    }
    const auto before = folderBytes();
    const gallery::GalleryIdentity self{documentPath(c.second.document),
                                        QString::fromUtf8(c.second.title)};
    // The folder is queried directly before the build, so the build's own report can be compared
    // with it.
    const std::optional<gallery::OtherGallery> other = gallery::otherGalleryIn(out(""), self);
    ASSERT_EQ(other.has_value(), c.asks);

    const BuildResult refused = build(c.second, paths.mid(0, 5));
    // In the cases that do not ask, both sides are nullopt.
    EXPECT_EQ(refused.otherGallery, other);
    if (!c.asks) {
        EXPECT_FALSE(refused.anyFailure());
        // Its own gallery again: the row taken off the list leaves with its three files.
        EXPECT_EQ(refused.staleRemoved, c.first ? 3 : 0);
        return;
    }
    EXPECT_EQ(other->title, QString::fromUtf8(c.shownTitle));
    // Seven pages: six photo pages and the index.
    EXPECT_EQ(other->pages, 7);
    // Modern pages add the style sheet, five viewer files and three sharper pictures an image.
    EXPECT_EQ(other->files,
              7 + 12 + (c.first->style == gallery::PageStyle::Modern ? 1 + 5 + 3 * 6 : 0));
    EXPECT_EQ(folderBytes(), before);
    // The folder is shown with native separators and the title exactly as recorded, markup
    // included, followed by the file count.
    EXPECT_EQ(gallery::replaceGalleryQuestion(*other),
              QStringLiteral("The folder %1 holds the gallery \"%2\" (7 pages). Replace it with "
                             "this gallery? Its %3 files will be removed.")
                  .arg(QDir::toNativeSeparators(out("")), other->title)
                  .arg(other->files));

    // With replace set, the same build goes ahead, and afterwards the folder no longer counts as
    // another gallery.
    const BuildResult replaced = build(c.second, paths.mid(0, 5), true);
    EXPECT_FALSE(replaced.anyFailure());
    EXPECT_EQ(gallery::otherGalleryIn(out(""), self), std::nullopt);
}

// A document decides ownership when the folder's gallery has one: a different title from the same
// document does not ask, while another document, or the settings, does. Without any document the
// title decides. A settings gallery is also claimed, without asking, by a document of the same
// title.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryOwnership,
    testing::Values(
        OwnerCase{"empty_folder", std::nullopt, {"b.albrivo", "Porto"}, false},
        OwnerCase{"same_document", Maker{"a.albrivo", "Trip 2025"}, {"a.albrivo", "Renamed"},
                  false},
        OwnerCase{"other_document", Maker{"a.albrivo", "Trip 2025"}, {"b.albrivo", "Trip 2025"},
                  true, "Trip 2025"},
        OwnerCase{"document_gallery_then_the_settings_one", Maker{"a.albrivo", "Trip"},
                  {"", "Trip"}, true, "Trip"},
        OwnerCase{"other_title_without_documents", Maker{"", "Trip <i>2025</i> \u20ac"},
                  {"", "Porto"}, true, "Trip <i>2025</i> \u20ac"},
        OwnerCase{"other_title_modern_pages",
                  Maker{"", "Trip <i>2025</i> & \"us\" \u20ac", gallery::PageStyle::Modern},
                  {"", "Porto"}, true, "Trip <i>2025</i> & \"us\" \u20ac"},
        OwnerCase{"same_title_without_documents", Maker{"", "Trip \u20ac"}, {"", "Trip \u20ac"},
                  false},
        OwnerCase{"settings_gallery_saved_as_a_document", Maker{"", "Trip"},
                  {"a.albrivo", "Trip"}, false}));

// Files of the user's are no gallery: the foreign files question covers them.
TEST_F(GalleryOwnership, FolderWithoutRecordHoldsNoGallery)
{
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html><title>My own page</title></html>");
    index.close();
    // {} is the null document, the same as a settings build.
    EXPECT_EQ(gallery::otherGalleryIn(out(""), {{}, "Porto"}), std::nullopt);
    const BuildResult result = build({"", "Porto"}, paths);
    EXPECT_FALSE(result.otherGallery.has_value());
    // The page is reported under foreign files instead.
    EXPECT_EQ(result.foreignFiles, QStringList{"index.html"});
}

// The folder alone brings a document's gallery back, built into that folder wherever it is.
TEST_F(GalleryOwnership, FolderGivesBackTheGalleryOfItsDocument)
{
    ASSERT_FALSE(build({"a.albrivo", "Trip"}, paths).anyFailure());
    const QString moved = m_dir.filePath("moved");
    ASSERT_TRUE(QDir().rename(out(""), moved));
    const std::optional<gallery::RecordedGallery> gallery = gallery::galleryInFolder(moved);
    ASSERT_TRUE(gallery.has_value());
    EXPECT_EQ(gallery->document, documentPath("a.albrivo"));
    EXPECT_EQ(gallery->contents.rows, rowsFor(paths));
    // The output folder comes from where the folder now is, with a trailing slash, and not from
    // the "/desk/" argument.
    const gallery::GalleryOptions options = gallery->contents.galleryOptions("/desk/");
    EXPECT_EQ(options.text(gallery::option::title), "Trip");
    EXPECT_EQ(options.text(gallery::option::outputFolder), moved + "/");
    // out/ was renamed away, so this builds a fresh settings gallery there, and a folder without a
    // document gives nothing back.
    ASSERT_FALSE(build({"", "Trip"}, paths).anyFailure());
    EXPECT_EQ(gallery::galleryInFolder(out("")), std::nullopt);
}

} // namespace
