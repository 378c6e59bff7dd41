// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/addcommands.h"
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/imagelistview.h"
#include "tests/fakes/fakefolderwalkobserver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using imagelist::ImageEntry;
using imagelist::ImageList;
using imagelist::ImageListView;

// Each test gets a fresh list, program folder and view from init(), shown, exposed and active so
// that mouse and key events reach it.
class ImageListViewTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointers so that each test rebuilds them, and cleanup() can destroy the view before
    // the list it shows.
    std::unique_ptr<ImageList> m_list;
    std::unique_ptr<QTemporaryDir> m_program; // holds no drag.ico unless a test puts one there
    std::unique_ptr<ImageListView> m_view;

    // Row i gets path "i", title "ti" and caption "ci", so every row's words can be checked
    // against its path.
    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            const QString n = QString::number(i);
            m_list->append(n, u't' + n, u'c' + n);
        }
    }
    // Returns the paths in list order, e.g. "2 3 1 4". If any row's title or caption no longer
    // matches its path, it returns a message, so a move that loses text fails the comparison. The
    // caption uses startsWith because one test lengthens row 1's caption.
    QString order() const
    {
        QStringList out;
        for (const ImageEntry &e : m_list->entries()) {
            if (e.title != u't' + e.path || !e.caption.startsWith(u'c' + e.path))
                return QStringLiteral("row %1 lost its title or caption").arg(e.path);
            out << e.path;
        }
        return out.join(u' ');
    }
    // Positions are 1-based and model rows 0-based, hence the minus one.
    QPoint rowCenter(int position) const
    {
        return m_view->visualRect(m_list->index(position - 1, 0)).center();
    }
    QWidget *viewport() const { return m_view->viewport(); }
    // Sends the event straight to the viewport at row 1's centre, with no real drag session, and
    // hands back whether the view accepted it.
    void sendDrag(QEvent::Type type, QMimeData &data, bool *accepted)
    {
        const QPointF at(rowCenter(1));
        if (type == QEvent::Drop) {
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &drop);
            *accepted = drop.isAccepted();
            return;
        }
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &enter);
        *accepted = enter.isAccepted();
    }

private slots:
    // The window must be active, or the simulated keys and focus checks would not reach the view.
    void init()
    {
        m_list = std::make_unique<ImageList>();
        m_program = std::make_unique<QTemporaryDir>();
        m_view = std::make_unique<ImageListView>(*m_list, m_program->path());
        m_view->resize(500, 200);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }
    // The view goes first, while the list it shows still exists.
    void cleanup()
    {
        m_view.reset();
        m_program.reset();
        m_list.reset();
    }

    // Selecting list position 2 shows in the view as model row 1.
    void showsTheListWithItsNameAndTip()
    {
        QCOMPARE(m_view->objectName(), QStringLiteral("ListView1"));
        QVERIFY(m_view->toolTip().startsWith(QStringLiteral("Drag and drop files here.")));
        QCOMPARE(m_view->model(), m_list.get());
        fill(2);
        m_list->select(2);
        QCOMPARE(m_view->selectionModel()->selectedRows().value(0).row(), 1);
    }

    // A press shows a closed hand. Moving row by row carries row 1 along to row 3, the selection
    // follows it, and the release restores the arrow.
    void slowDragWalksTheRowAlong()
    {
        fill(4);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, rowCenter(1));
        QCOMPARE(viewport()->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(viewport(), rowCenter(1) + QPoint(0, 2));
        QTest::mouseMove(viewport(), rowCenter(2));
        QTest::mouseMove(viewport(), rowCenter(3));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, rowCenter(3));
        QCOMPARE(order(), QStringLiteral("2 3 1 4"));
        QCOMPARE(m_list->selectedPosition(), 3);
        QCOMPARE(viewport()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(viewport(), rowCenter(4)); // released: nothing follows the mouse
        QCOMPARE(order(), QStringLiteral("2 3 1 4"));
    }

    // Row 1's caption has line breaks, so it stands taller than the others (and than their
    // small pictures). The pointer moves as a
    // hand does, a few pixels at a time, to a place given in the list as it was at the press.
    void dragAmongRowsOfTwoHeightsLandsUnderThePointer_data()
    {
        // toPart gives the drop point within the target row, measured from its top.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<double>("toPart"); // 0 top .. 1 bottom of that row
        QTest::addColumn<QString>("order");
        QTest::addRow("tall_row_down_three") << 1 << 4 << 0.5 << "2 3 4 1 5 6";
        // 20% down the tall row 1 lands above it; 80% down lands below it.
        QTest::addRow("row_up_over_the_tall_row") << 4 << 1 << 0.2 << "4 1 2 3 5 6";
        QTest::addRow("row_up_to_the_tall_rows_lower_half") << 3 << 1 << 0.8 << "1 3 2 4 5 6";
        QTest::addRow("tall_row_to_the_bottom") << 1 << 6 << 0.5 << "2 3 4 5 6 1";
    }
    void dragAmongRowsOfTwoHeightsLandsUnderThePointer()
    {
        QFETCH(int, from);
        QFETCH(int, toRow);
        QFETCH(double, toPart);
        QFETCH(QString, order);
        // Taller view so all six rows fit.
        m_view->resize(500, 400);
        fill(6);
        // Six lines make row 1 taller than the rest, which the next check confirms.
        m_list->setCaption(1, QStringLiteral("c1\r\n2\r\n3\r\n4\r\n5\r\nsixth line"));
        QVERIFY(rowRect(1).height() > rowRect(2).height());
        const QRect target = rowRect(toRow);
        // E.g. toPart 0.5 aims at the target row's vertical middle.
        const QPoint to(target.center().x(), target.top() + int(toPart * target.height()));
        QPoint at = rowCenter(from);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at);
        // Moves at most 3 pixels per event: a gap of 10 goes 3, 3, 3, 1, so every row boundary is
        // crossed gradually.
        while (at.y() != to.y()) {
            at.ry() += std::clamp(to.y() - at.y(), -3, 3);
            QTest::mouseMove(viewport(), at);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(this->order(), order);
    }

    // A drag.ico in the program folder becomes the drag pointer. A new view is built because
    // m_view was made before the icon existed.
    void dragIconBesideTheProgramIsTheDragPointer()
    {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        QVERIFY(QImageWriter(QDir(m_program->path()).filePath("drag.ico"), "ico").write(picture));
        ImageListView view(*m_list, m_program->path());
        view.resize(500, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        fill(2);
        const QPoint row = view.visualRect(m_list->index(0, 0)).center();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(view.viewport()->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, row);
    }

    // h is the 1-based row under a point 2 pixels above the viewport's bottom. Dragging row h-1
    // there moves it to h and scrolls until row h+1 is fully in view.
    void dragNearTheBottomEdgeScrollsTheNextRowIntoView()
    {
        fill(40);
        QCOMPARE(m_view->verticalScrollBar()->value(), 0);
        const QPoint nearBottom(rowCenter(1).x(), viewport()->height() - 2);
        const int h = m_view->indexAt(nearBottom).row() + 1;
        // Makes sure row h-1 is not row 1 and that a row h+1 exists below.
        QVERIFY(h > 2 && h < 40);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, rowCenter(h - 1));
        QTest::mouseMove(viewport(), nearBottom);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, nearBottom);
        QCOMPARE(m_list->selectedPosition(), h);
        QCOMPARE(m_list->entryAt(h).path, QString::number(h - 1));
        QVERIFY(m_view->verticalScrollBar()->value() > 0);
        QVERIFY(viewport()->rect().contains(rowRect(h + 1)));
    }

    // Delete with nothing selected and Backspace with a selection remove nothing; Shift+Delete
    // removes the selected row.
    void deleteKeyRemovesTheSelectedRowOnly()
    {
        fill(3);
        m_view->setFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Delete); // nothing selected
        QCOMPARE(order(), QStringLiteral("1 2 3"));
        m_list->select(2);
        QTest::keyClick(m_view.get(), Qt::Key_Backspace);
        QCOMPARE(order(), QStringLiteral("1 2 3"));
        QTest::keyClick(m_view.get(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(order(), QStringLiteral("1 3"));
    }

    // After a Delete, the row that moved up into position 2 becomes selected, so a second Delete
    // removes it as well: 1 2 3 4, then 1 3 4, then 1 4.
    void deletePressedTwiceRemovesTwoRows()
    {
        fill(4);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowCenter(2));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(order(), QStringLiteral("1 4"));
        QCOMPARE(m_list->selectedPositions(), std::vector<int>{2});
    }

    // Shift and Ctrl pick rows 2, 3 and 5; a drag by row 3 gathers them under the pointer and
    // Delete takes them all. Their undo steps are the list history's tests.
    void selectedRowsDragAndRemoveAsOne()
    {
        fill(6);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowCenter(2));
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCenter(3));
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(5));
        QTest::mousePress(viewport(), Qt::LeftButton, {}, rowCenter(3));
        QTest::mouseMove(viewport(), rowCenter(4));
        QTest::mouseMove(viewport(), rowCenter(5));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, rowCenter(5));
        // Rows 2, 3 and 5 gather together at the drop point, and the selection becomes three
        // adjacent positions.
        QCOMPARE(order(), QStringLiteral("1 4 2 3 5 6"));
        QCOMPARE(m_list->selectedPositions(), (std::vector<int>{3, 4, 5}));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(order(), QStringLiteral("1 4 6"));
        // After the three are removed, position 3, now row "6", stays selected.
        QCOMPARE(m_list->selectedPositions(), std::vector<int>{3});
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_list->count(), 0);
    }

    void doubleClickRemovesTheRow()
    {
        fill(3);
        // A real double-click starts with a click, which selects the row.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowCenter(2));
        // A double-click on a selected row removes it.
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, rowCenter(2));
        QCOMPARE(order(), QStringLiteral("1 3"));
    }

    void moveCommandsSelectShowAndFocusTheList()
    {
        fill(30);
        imagelist::EditCommands commands(*m_list, *m_view, nullptr);
        m_view->clearFocus();
        m_list->select(1);
        // On row 1 Move Up changes nothing, but it still gives the list focus.
        commands.moveUp(); // first row: nothing moves
        QCOMPARE(m_list->entryAt(1).path, QStringLiteral("1"));
        QVERIFY(m_view->hasFocus());
        m_list->select(29);
        commands.moveDown();
        QCOMPARE(m_list->entryAt(30).path, QStringLiteral("29"));
        // Moving to the last row also scrolls it into view.
        QVERIFY(viewport()->rect().intersects(rowRect(30)));
        m_list->select(30);
        // Two Move Ups carry "29" from position 30 to 28, and the selection follows it.
        commands.moveUp();
        commands.moveUp();
        QCOMPARE(m_list->entryAt(28).path, QStringLiteral("29"));
        QCOMPARE(m_list->selectedPosition(), 28);
    }

    void clearCommandsShowInTheList()
    {
        fill(3);
        imagelist::EditCommands commands(*m_list, *m_view, nullptr);
        commands.clearTitles();
        // Model row 1 is list position 2; titles go while captions stay until clearCaptions.
        QCOMPARE(m_list->index(1, ImageList::TitleColumn).data().toString(), QString());
        QCOMPARE(m_list->index(1, ImageList::CaptionColumn).data().toString(),
                 QStringLiteral("c2"));
        commands.clearCaptions();
        QCOMPARE(m_list->index(1, ImageList::CaptionColumn).data().toString(), QString());
        commands.clearList();
        QCOMPARE(m_view->model()->rowCount(), 0);
    }

    void dropOfFoldersAndAFileAddsThemInOrder()
    {
        // Creates empty files, including ones that are not pictures, in nested folders.
        QTemporaryDir dir;
        for (const char *file : {"A/a.jpg", "A/sub/c.gif", "B/README", "f.txt"}) {
            QDir().mkpath(QFileInfo(dir.filePath(QString::fromLatin1(file))).path());
            QFile(dir.filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly);
        }
        FakeFolderWalkObserver observer;
        // Only the folder-walk observer is given; the other five arguments are null.
        imagelist::AddCommands commands(*m_list, {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  &observer});
        connect(m_view.get(), &ImageListView::filesDropped, this,
                [&](const QStringList &paths) { commands.addDropped(paths); });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath("A")),
                      QUrl::fromLocalFile(dir.filePath("f.txt")),
                      QUrl::fromLocalFile(dir.filePath("B"))});
        bool accepted = false;
        sendDrag(QEvent::DragEnter, data, &accepted);
        QVERIFY(accepted);
        sendDrag(QEvent::Drop, data, &accepted);
        QVERIFY(accepted);
        QStringList paths;
        for (const ImageEntry &e : m_list->entries())
            paths << QDir(dir.path()).relativeFilePath(e.path);
        // Drop order is kept: folder A's files come first, its subfolder included, then f.txt,
        // then B's file.
        QCOMPARE(paths, (QStringList{"A/a.jpg", "A/sub/c.gif", "f.txt", "B/README"}));
    }

    // 0 plain text, 1 an image, 2 a web address, 3 a local file together with a web address.
    void refusesEverythingButLocalFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("text") << 0;
        QTest::addRow("image") << 1;
        QTest::addRow("web_address") << 2;
        QTest::addRow("local_and_web_addresses") << 3;
    }
    void refusesEverythingButLocalFiles()
    {
        QFETCH(int, kind);
        QMimeData data;
        if (kind == 0)
            data.setText(QStringLiteral("/tmp/a.jpg"));
        else if (kind == 1)
            data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        else if (kind == 2)
            data.setUrls({QUrl(QStringLiteral("https://example.org/a.jpg"))});
        else
            data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg")),
                          QUrl(QStringLiteral("https://example.org/a.jpg"))});
        QSignalSpy dropped(m_view.get(), &ImageListView::filesDropped);
        // Starts true, so the check proves the view actually refused.
        bool accepted = true;
        sendDrag(QEvent::DragEnter, data, &accepted);
        QVERIFY(!accepted);
        sendDrag(QEvent::Drop, data, &accepted);
        // The drop is sent even though the enter was refused, and it still must emit nothing.
        QCOMPARE(dropped.count(), 0);
    }

private:
    // Full visual rectangle of the row at a 1-based position, used for height and visibility
    // checks.
    QRect rowRect(int position) const
    {
        return m_view->visualRect(m_list->index(position - 1, 0));
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test.
QTEST_MAIN(ImageListViewTest)
#include "imagelistview_test.moc"
