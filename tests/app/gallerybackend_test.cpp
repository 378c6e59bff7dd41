// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gallerybackend.h"
#include "core/settingsstore.h"
#include "gallery/gallerydocumentfile.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fake settings file behind a real store, and a fresh temporary folder where the
// document may be created.
class GalleryBackendTest : public ::testing::Test
{
protected:
    fakes::FakeSettingsBackend settingsFile;
    core::SettingsStore settings{settingsFile};
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("Trip.albrivo")); }
};

TEST_F(GalleryBackendTest, WithoutADocumentEveryKeyIsTheSettings)
{
    app::GalleryBackend backend(settings);
    settingsFile.values[QStringLiteral("Title")] = QStringLiteral("stored");
    EXPECT_EQ(backend.read(QStringLiteral("Title")), QStringLiteral("stored"));
    EXPECT_EQ(backend.read(QStringLiteral("Description")), std::nullopt);
    // The Images value, separators and all, arrives as a single settings write under its own key.
    EXPECT_TRUE(backend.write(QStringLiteral("Images"), QStringLiteral("/a.jpg||MySeparator12||"
                                                                       "||MySeparator12||"
                                                                       "||MySeparator23||")));
    ASSERT_EQ(settingsFile.writes.size(), size_t(1));
    EXPECT_EQ(settingsFile.writes[0].first, QStringLiteral("Images"));
}

// Each keystroke writes; the file ends with the last one whatever the saves under way, and
// the settings get none of them.
TEST_F(GalleryBackendTest, ADocumentGetsEveryWriteAndEndsWithTheLast)
{
    app::GalleryBackend backend(settings);
    backend.useDocument(gallery::GalleryDocumentFile(path()), {});
    QString typed;
    for (int i = 0; i < 200; ++i) {
        // Each write carries the whole title typed so far; after the third keystroke it is "abc".
        typed += QChar(u'a' + i % 26);
        ASSERT_TRUE(backend.write(QStringLiteral("Title"), typed));
        // At keystrokes 0, 50, 100 and 150, events run so a save under way can end and the next
        // one start.
        if (i % 50 == 0)
            QCoreApplication::processEvents(); // a save ends between keystrokes
    }
    backend.write(QStringLiteral("Images"),
                  QStringLiteral("/p/1.jpg||MySeparator12||One||MySeparator12||First\r\nline"
                                 "||MySeparator23||"));
    // Waiting for the saves comes before reading the file, so the last write is on disk.
    backend.waitForSaves();
    const gallery::DocumentReading read = gallery::readGalleryDocument(path());
    EXPECT_FALSE(read.damage.any());
    EXPECT_EQ(read.document.options.at(QStringLiteral("Title")), typed);
    ASSERT_EQ(read.document.rows.size(), size_t(1));
    // The Images value becomes one row whose caption keeps its CR LF. Reading the key back gives
    // the same string, so the value survives the round trip through the document.
    EXPECT_EQ(read.document.rows[0].caption, QStringLiteral("First\r\nline"));
    EXPECT_EQ(backend.read(QStringLiteral("Images")),
              QStringLiteral("/p/1.jpg||MySeparator12||One||MySeparator12||First\r\nline"
                             "||MySeparator23||"));
    EXPECT_TRUE(settingsFile.writes.empty());
}

TEST_F(GalleryBackendTest, AFailedSaveIsToldOnce)
{
    app::GalleryBackend backend(settings);
    // A folder in the document's place: no save can replace it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Trip.albrivo")));
    backend.useDocument(gallery::GalleryDocumentFile(path()), {});
    QSignalSpy told(&backend, &app::GalleryBackend::notSaved);
    for (int i = 0; i < 3; ++i) {
        backend.write(QStringLiteral("Title"), QString::number(i));
        // Events are run after each save so a queued notSaved has its chance to arrive.
        backend.waitForSaves();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(backend.errorString().isEmpty());
    // Three failed saves give a single notice, while errorString keeps the reason.
    EXPECT_EQ(told.count(), 1);
}

} // namespace
