// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/scaledpicturewriter.h"
#include "platform/errorsink.h"
#include "tests/pictures/picturesamples.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The converter runs with whatever environment the program has; Qt's notes about that
// environment (a missing runtime folder, say) are not what went wrong with the picture.
TEST(MetafileReport, SaysWhatIsWrongWithThePictureAndNothingElse)
{
    // Feeds a damaged WMF to ScaledPictureWriter and requires the Failure it throws to describe
    // the picture and nothing more. XDG_RUNTIME_DIR is saved and removed first so the converter
    // runs without a runtime folder, then restored at the end only if it had been set.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    QTemporaryDir dir;
    // The first 40 bytes are the 22-byte placeable header and the 18-byte WMF header, so the 0x7F
    // filler starts exactly where the records should begin.
    const QString path = samples::writeFile(dir.filePath(QStringLiteral("d.wmf")),
                                            samples::wmf(64, 48).left(40) + QByteArray(200, '\x7F'));
    pictures::ScaledPictureWriterOptions options;
    options.metafile.program = QStringLiteral(ALBRIVO_METAFILE_CONVERTER);
    options.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
    pictures::ScaledPictureWriter writer(options);
    try {
        writer.write({path, QSize(100, 75), QSize(640, 480), dir.filePath(QStringLiteral("s.bmp")),
                      dir.filePath(QStringLiteral("p.bmp"))});
        ADD_FAILURE() << "a damaged metafile was drawn";
    } catch (const platform::Failure &failure) {
        EXPECT_EQ(failure.description(),
                  QStringLiteral("The picture \"%1\" cannot be used: the metafile is damaged or "
                                 "uses records that cannot be read.")
                      .arg(QDir::toNativeSeparators(path)));
    }
    if (!runtime.isNull())
        qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace
