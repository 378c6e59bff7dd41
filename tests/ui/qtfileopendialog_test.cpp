// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/filenamerules.h"
#include "platform/qtfileopendialog.h"

#include <QTest>

#ifdef ALBRIVO_HAVE_JXL
// The leading space lets this pattern join the list before it when the adjacent string literals
// are concatenated; without the macro it is empty, so the expected filter follows the build's
// configuration.
#define JXL_PATTERN " *.jxl"
#else
#define JXL_PATTERN ""
#endif

// Only the filter translation: the dialog itself is never opened in tests.
class QtFileOpenDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void filterKeepsItsDescriptionInQtSyntax_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::addRow("picture_filter")
            << imagelist::pictureFileFilter()
            << QStringLiteral("Supported Image Files (*.jpeg *.jpg *.bmp *.gif *.dib *.png *.wmf "
                              "*.emf *.webp *.heic *.heif *.hif *.avif *.tif *.tiff" JXL_PATTERN
                              ");;Photos and videos (*.jpeg *.jpg *.bmp *.gif *.dib *.png *.wmf "
                              "*.emf *.webp *.heic *.heif *.hif *.avif *.tif *.tiff" JXL_PATTERN
                              " *.mp4 *.mov *.m4v *.3gp *.webm *.mkv *.avi);;All files (*)");
        // Semicolons inside a choice's pattern list become spaces, while the ";;" between choices
        // stays; "B (old)" keeps its first parentheses as description, and a choice with no
        // parentheses, such as "All", passes unchanged.
        QTest::addRow("several_choices")
            << QStringLiteral("A (*.a;*.b);;B (old) (*.c);;All")
            << QStringLiteral("A (*.a *.b);;B (old) (*.c);;All");
        // Only the last parenthesised group is read as patterns, so "(old)" stays part of the
        // description.
        QTest::addRow("parenthesis_in_description")
            << QStringLiteral("Pictures (old) (*.a;*.b)") << QStringLiteral("Pictures (old) (*.a *.b)");
        QTest::addRow("no_patterns") << QStringLiteral("All") << QStringLiteral("All");
    }
    void filterKeepsItsDescriptionInQtSyntax()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(platform::QtFileOpenDialog::toQtNameFilter(filter), expected);
    }
};

// No application object is created, which fits a test that only converts strings.
QTEST_APPLESS_MAIN(QtFileOpenDialogTest)
#include "qtfileopendialog_test.moc"
