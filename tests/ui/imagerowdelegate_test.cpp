// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelist.h"
#include "imagelist/imagelistview.h"
#include "imagelist/imagerowdelegate.h"
#include "imagelist/listtexts.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using imagelist::ImageList;
using imagelist::ImageListView;
using imagelist::ImageRowDelegate;
using imagelist::Thumbnail;

namespace {

// Records what the rows ask for and makes a red picture of the size asked; a path naming a
// damaged file gives none, as a failed decode does.
struct Requests
{
    // Guards paths and sizes, which decode adds to while the test body reads and clears them; init
    // takes the same lock before clearing.
    QMutex mutex;
    // A set, so a path asked for several times counts once; tests compare it with the set of paths
    // in view.
    QSet<QString> paths;
    // Every request in arrival order, duplicates kept; sizes.value(0) is the first size asked, or
    // an empty QSize if nothing was asked.
    QList<QSize> sizes;

    QImage decode(const QString &path, QSize pixels)
    {
        const QMutexLocker lock(&mutex);
        paths.insert(path);
        sizes << pixels;
        // An empty QImage is how a failed decode is reported back to the loader.
        if (path.contains(QLatin1String("damaged")))
            return {};
        // Made exactly the asked size, so a test can tell from sizes which pixel size the delegate
        // wanted, and filled red so a grab can find it on screen.
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
};

// Waits up to 10 seconds for the loader to have no decodes left; returns false on timeout, so
// QVERIFY(settled(...)) fails rather than hangs.
bool settled(const ImageRowDelegate &delegate)
{
    return QTest::qWaitFor([&] { return delegate.loader().outstanding() == 0; }, 10'000);
}

// Pixels of `area` that are not `background`.
int inked(const QImage &image, const QRect &area, QRgb background)
{
    // Walks the area inclusively, since QRect::bottom() and right() are the last row and column
    // inside it; counts each pixel whose value differs from background.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

} // namespace

class ImageRowDelegateTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so each test starts with an empty list and a new
    // view.
    std::unique_ptr<ImageList> m_list;
    // The view is built over *m_list, so cleanup destroys it before the list.
    std::unique_ptr<ImageListView> m_view;
    // Lives as long as the test object; init empties it under its lock before each test.
    Requests m_requests;

    // Appends all rows in one appendAll call, with paths such as "/p/0.jpg", "/p/1.jpg" and empty
    // title and caption.
    void fill(int rows, const QString &folder = QStringLiteral("/p"))
    {
        std::vector<imagelist::ImageEntry> entries;
        for (int i = 0; i < rows; ++i)
            entries.push_back({QStringLiteral("%1/%2.jpg").arg(folder).arg(i), {}, {}});
        m_list->appendAll(entries);
    }
    // The view's delegate, whose pictures come from the decode it was handed.
    ImageRowDelegate *installedDelegate() const
    {
        // Null if the delegate on the path column is not an ImageRowDelegate, which makes the test
        // crash at its first use rather than pass.
        return qobject_cast<ImageRowDelegate *>(
            m_view->itemDelegateForColumn(ImageList::PathColumn));
    }
    QSet<QString> pathsInView() const
    {
        // From the top row in view down: asking every row for its place costs the view a walk
        // from the top each time.
        QSet<QString> paths;
        // Viewport coordinates, the same ones indexAt and visualRect use.
        const QRect viewport = m_view->viewport()->rect();
        for (QModelIndex index = m_view->indexAt(viewport.topLeft());
             index.isValid() && m_view->visualRect(index).intersects(viewport);
             index = m_view->indexBelow(index))
            paths.insert(m_list->entries()[size_t(index.row())].path);
        return paths;
    }

private slots:
    void init()
    {
        // The decode lambda forwards to m_requests, so every picture a row asks for is recorded.
        m_list = std::make_unique<ImageList>();
        m_view = std::make_unique<ImageListView>(
            *m_list, QString(),
            [this](const QString &path, QSize pixels) { return m_requests.decode(path, pixels); });
        // A small viewport keeps the rows in view few; asksOnlyForTheRowsInView checks fewer than
        // 20.
        m_view->resize(500, 240);
        m_view->show();
        // Painting, and so picture requests, only start once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Drops anything asked while the window was being shown, so each test counts only its own
        // requests.
        const QMutexLocker lock(&m_requests.mutex);
        m_requests.paths.clear();
        m_requests.sizes.clear();
    }
    void cleanup()
    {
        m_view.reset();
        m_list.reset();
    }

    // With 100 000 rows, the requests must equal exactly the rows drawn, not any row above or
    // below the viewport.
    void asksOnlyForTheRowsInView()
    {
        ImageRowDelegate *delegate = installedDelegate();
        fill(100'000);
        // Waits for the first request, then for the loader to finish, before taking the set of
        // rows in view.
        QTRY_VERIFY(!m_requests.paths.isEmpty());
        QVERIFY(settled(*delegate));
        const QSet<QString> top = pathsInView();
        QCOMPARE(m_requests.paths, top);
        QVERIFY(top.size() < 20);

        // After scrolling, the set holds the top rows plus the bottom rows and nothing between, so
        // rows scrolled past without being drawn were never asked for.
        m_view->scrollToBottom();
        QTRY_VERIFY(m_requests.paths.size() > top.size());
        QVERIFY(settled(*delegate));
        QCOMPARE(m_requests.paths, top + pathsInView());
        // The last row's thumbnail, looked up at the first size asked, is Ready, so it was decoded
        // at that same size.
        QCOMPARE(delegate->loader().thumbnail(m_list->entries().back().path,
                                              m_requests.sizes.value(0)).state,
                 Thumbnail::State::Ready);
    }

    // Three device pixel ratios: 1, 2, and 1.5, where the pixel size must be rounded.
    void picturesAreMadeAtTheScreensPixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addRow("normal_screen") << 1.0;
        QTest::addRow("double_density") << 2.0;
        QTest::addRow("fractional_scale") << 1.5;
    }
    void picturesAreMadeAtTheScreensPixels()
    {
        QFETCH(qreal, ratio);
        ImageRowDelegate *delegate = installedDelegate();
        fill(1);
        const QModelIndex index = m_list->index(0, 0);
        QStyleOptionViewItem option;
        option.initFrom(m_view.get());
        option.widget = m_view.get();
        option.rect = QRect(QPoint(0, 0), delegate->sizeHint(option, index));
        // The surface has device pixels: a 300x40 row at ratio 1.5 gives a 450x60 image, while the
        // painter still works in 300x40 logical units.
        QImage surface((QSizeF(option.rect.size()) * ratio).toSize(), QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        {
            QPainter painter(&surface);
            delegate->paint(&painter, option, index);
        }
        QVERIFY(settled(*delegate));
        // The picture side in logical pixels times the ratio, rounded: a side of 32 at 1.5 must be
        // asked for as 48x48.
        const int side = qRound(ImageRowDelegate::pictureSide(option.fontMetrics) * ratio);
        QVERIFY(m_requests.sizes.contains(QSize(side, side)));
    }

    // Which files fail to decode is the pictures' tests; here a failed one is drawn.
    void damagedFileShowsAPlaceholder()
    {
        for (const char *name : {"/p/good.jpg", "/p/damaged.jpg"})
            m_list->append(QString::fromLatin1(name));

        ImageRowDelegate *delegate = installedDelegate();
        // Waits until both rows have an entry in the cache, the failed decode included, so the
        // grab below shows final pictures.
        QTRY_COMPARE(delegate->loader().cache().count(), 2);
        const QImage shown = m_view->viewport()->grab().toImage();
        const auto pictureColour = [&](int row) {
            const QRect cell = m_view->visualRect(m_list->index(row, 0));
            const int side = ImageRowDelegate::pictureSide(m_view->fontMetrics());
            // Two pixels in from the cell's left plus half the picture side, at the cell's middle
            // height; multiplied by the grab's ratio because the image is in device pixels.
            return shown.pixelColor(QPoint(cell.left() + 2 + side / 2, cell.center().y())
                                    * shown.devicePixelRatio());
        };
        // The good file shows the red picture the decode made.
        QVERIFY2(pictureColour(0).red() > 200 && pictureColour(0).green() < 60,
                 qPrintable(pictureColour(0).name()));
        // grey, neither the photo nor nothing
        QVERIFY2(qAbs(pictureColour(1).red() - pictureColour(1).green()) < 16
                     && pictureColour(1) != m_view->palette().color(QPalette::Base),
                 qPrintable(pictureColour(1).name()));
    }

    void emptyListSaysHowToFillIt()
    {
        // The hint text is fixed word for word, ellipsis character included.
        QCOMPARE(QString::fromUtf8(imagelist::kEmptyListHint),
                 QString::fromUtf8("Drop photos here, or use Add Image File(s)…"));
        const auto middle = [this](const QImage &image) {
            // The middle fifth of the viewport, where the hint is drawn: for a 200-pixel-high
            // image, rows 80 to 119.
            const QRect band(0, image.height() * 2 / 5, image.width(), image.height() / 5);
            // The background is taken from the bottom-right pixel, which the hint does not reach.
            return inked(image, band, image.pixel(image.width() - 1, image.height() - 1));
        };
        // More than 50 inked pixels means the hint is shown; with one row it must vanish
        // completely, and it comes back once the list is cleared.
        QVERIFY(middle(m_view->viewport()->grab().toImage()) > 50);
        fill(1);
        QTRY_COMPARE(middle(m_view->viewport()->grab().toImage()), 0);
        m_list->clear();
        QTRY_VERIFY(middle(m_view->viewport()->grab().toImage()) > 50);
    }
};

QTEST_MAIN(ImageRowDelegateTest)
#include "imagerowdelegate_test.moc"
