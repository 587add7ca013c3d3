#include "tests/support/renderers/CanvasRendererFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

using CanvasRendererThreadTest = CanvasRendererFixture;

// A program's thread sends 1,000 calls while the main thread keeps painting: the calls keep their
// order, the shapes land at their pixels, and once the program is quiet nothing asks for a paint.
TEST_F(CanvasRendererThreadTest, AProgramThreadDrawsOnceAndLeavesTheCanvasIdle)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    constexpr int Lines = 499;
    std::atomic<bool> done { false };
    std::unique_ptr<QThread> program(QThread::create([&] {
        canvas->SetPenColor(int(0xff00ff00));
        for (int i = 0; i < Lines; ++i) {
            canvas->MoveTo(QPointF(1, 2 + i / 2.0));
            canvas->DrawTo(QPointF(40, 2 + i / 2.0));
        }
        canvas->MoveTo(QPointF(300, 250));
        done = true;
    }));
    program->start();
    RecordingPaintDevice device(400, 300);
    while (!done)
        Paint(canvas, device);
    ASSERT_TRUE(program->wait(5000));
    EXPECT_EQ(canvas->GetCommandCount(), 2 * Lines + 2);

    QSignalSpy changes(&mScene, &QGraphicsScene::changed);
    // The posted repaint runs, and the scene reports its change on a later turn of the loop; the
    // wait is bounded rather than a fixed number of turns, which a saturated machine may not keep.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() >= 1; }, 5000));
    // Whatever the canvas and the scene still have queued (later repaints, their changes, each a few
    // turns of the loop on) arrives before the idle check: wait, bounded, until neither count has
    // moved for ten turns in a row.
    QElapsedTimer settling;
    settling.start();
    int lastChanges = -1;
    int lastPosted = -1;
    for (int quietTurns = 0; quietTurns < 10 && !settling.hasExpired(5000);) {
        QCoreApplication::processEvents();
        const int nowChanges = changes.count();
        const int nowPosted = canvas->GetPostedRepaintCount();
        quietTurns = nowChanges == lastChanges && nowPosted == lastPosted ? quietTurns + 1 : 0;
        lastChanges = nowChanges;
        lastPosted = nowPosted;
    }
    // However many calls came, repaints were posted one at a time, not one per call.
    EXPECT_LT(canvas->GetPostedRepaintCount(), 2 * Lines + 2);

    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        canvas->paint(&painter, nullptr, nullptr);
    }
    EXPECT_DOUBLE_EQ(canvas->GetPenX(), 300);
    EXPECT_DOUBLE_EQ(canvas->GetPenY(), -250);
    // The canvas point (1, 2) lies at the plot point (1, -2): the first line starts there.
    EXPECT_EQ(Pixel(1, 2), QPointF(mXAxis->ValueToPixel(1), mYAxis->ValueToPixel(-2)));
    auto greenNear = [&](const QPointF& pixel) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(int(pixel.x()), int(pixel.y()) + dy);
            if (image.rect().contains(p) && image.pixel(p) == qRgb(0, 255, 0))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(greenNear(Pixel(2, 2)));
    EXPECT_TRUE(greenNear(Pixel(20, 2 + 100)));
    EXPECT_TRUE(greenNear(Pixel(39, 2 + (Lines - 1) / 2.0)));
    EXPECT_FALSE(greenNear(Pixel(60, 50)));

    // Idle: painting again and handling events asks for nothing more.
    const int settled = changes.count();
    const int posted = canvas->GetPostedRepaintCount();
    for (int i = 0; i < 5; ++i) {
        Paint(canvas, device);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(changes.count(), settled);
    EXPECT_EQ(canvas->GetPostedRepaintCount(), posted);
}

} // namespace
