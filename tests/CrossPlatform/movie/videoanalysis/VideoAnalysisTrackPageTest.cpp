/*
 * Builds a five-point track whose motion is known in closed form, then checks what a graph and a
 * table show for it and what the overlay paints for it. The fixture places the axes and the scale
 * before it marks the points, and both tests start from that one tracker. The first test passes
 * the tracker's data sets on as repository tokens and has to keep the event loop turning until the
 * results arrive. The second renders the overlay's scene into an image and looks for marker
 * pixels.
 */
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QThread>

#include <cmath>

namespace {
// A track of x = 10 t^2 metres on a page with a line graph and a table; axes at (100, 400) and
// 0.01 m per picture unit.
class TrackPageTest : public VideoAnalysisFixture
{
protected:
    TrackPageTest()
    {
        // The bundles' statistics come home through the main thread's queue.
        mMainQueue.Attach(QThread::currentThread());
        // The origin is moved as a drag would move it: the start call gets the handle's old
        // position, setPos moves the handle, and the finish call gets the new position.
        auto* axes = dynamic_cast<ZCoordinates*>(mOverlay->GetAxesTool());
        ZDragHandle* handle = axes->GetOriginHandle();
        axes->OnHandleDragStarted(handle, handle->pos());
        handle->setPos(QPointF(100, 400));
        axes->OnHandleDragFinished(handle, QPointF(100, 400));
        // The ends lie 100 picture units apart, so at 0.01 m per unit the bar stands for 1 m.
        dynamic_cast<ZCalibration*>(mOverlay->GetCalibrationTool())
            ->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
        mTracker = dynamic_cast<ZSinglePointTracker*>(NewTrackedObject());
        for (int frame = 0; frame <= 4; ++frame) {
            const double t = frame / 10.0;
            // Picture y grows downwards, so the falling y is a rising track. Frame 4 lands at
            // (260, 320): 160 units right of the origin, or 1.6 m, and 80 units above it, or 0.8
            // m.
            mTracker->SetTrackPointAt(t, 100.0 + 1000.0 * t * t, 400.0 - 200.0 * t);
        }
    }

    // Finds the data set behind one of the tracker's quantities through the two ids its storage
    // carries. The graph and the table are fed from the same tokens.
    ZDataToken TokenOf(int quantity)
    {
        ZDepositoryDataStorage* storage = mTracker->GetStorage(quantity);
        return ZDataRepository::Instance()->GetDataSetToken(
            storage->GetMeasurementId(), storage->GetDataSetId());
    }

    WinThreadWithMessageQueue mMainQueue;
    ZSinglePointTracker* mTracker = nullptr;
};
} // namespace

TEST_F(TrackPageTest, AGraphAndATableShowTheTracksPositionAndVelocity)
{
    // The measurements carry the analysis services' names.
    EXPECT_EQ(mTracker->GetStorage(ZSinglePointTracker::XVelocity)->GetName(),
        mServices->GetQuantityName(ZSinglePointTracker::XVelocity, 0));

    QGraphicsScene page;
    auto* graph = new VNLineGraph(nullptr);
    page.addItem(graph);
    graph->setGeometry(QRectF(0, 0, 600, 400));
    ASSERT_FALSE(graph->GetPlotAreas().isEmpty());
    ZRenderSet* renderSet = graph->GetPlotAreas().at(0)->GetRenderSet(0);
    // Position goes in first, so renderer 0 has the positions and renderer 1 the velocities; the
    // checks below index them in that order.
    renderSet->AddInput(TokenOf(ZSinglePointTracker::XPosition), true, false);
    renderSet->AddInput(TokenOf(ZSinglePointTracker::XVelocity), true, false);
    ASSERT_EQ(renderSet->GetRenderers().size(), 2);
    QPointF low;
    QPointF high;
    // The renderers' data arrive through the event loop, the derived series after the positions: the
    // extents are read once they span the expected times.
    const auto extents = [&](int renderer, double first, double last) {
        // qWaitFor processes events between tries, which a plain sleep would not, and gives up
        // after 5 s. The lambda writes low and high by reference, so they describe whichever
        // renderer was asked last.
        const bool spanned = QTest::qWaitFor(
            [&] {
                return renderSet->GetRenderers().at(renderer)->GetDataExtents(low, high)
                    && std::abs(low.x() - first) < 1e-6 && std::abs(high.x() - last) < 1e-6;
            },
            5000);
        EXPECT_TRUE(spanned) << "renderer " << renderer << " never spanned " << first << " to " << last;
        return renderSet->GetRenderers().at(renderer)->GetDataExtents(low, high);
    };
    ASSERT_TRUE(extents(0, 0.0, 0.4));
    EXPECT_NEAR(low.x(), 0.0, 1e-6);
    EXPECT_NEAR(high.x(), 0.4, 1e-6);
    EXPECT_NEAR(high.y(), 1.6, 1e-5);
    // The velocity series lacks the track's first and last times. Its ends agree with 20 t, the
    // derivative of 10 t^2: 2 m/s at 0.1 s and 6 m/s at 0.3 s.
    ASSERT_TRUE(extents(1, 0.1, 0.3));
    EXPECT_NEAR(low.x(), 0.1, 1e-6);
    EXPECT_NEAR(low.y(), 2.0, 1e-3);
    EXPECT_NEAR(high.y(), 6.0, 1e-3);

    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(ZDataRepository::Instance()->CreateBundlenD(nullptr));
    bundle->SetAlignmentMode(1);
    auto* table = new ZDataContentTable(nullptr, bundle);
    table->setGeometry(QRectF(0, 0, 400, 300));
    table->AppendColumns(2);
    // The columns have to be appended before this, since each column's inputIndex names the bundle
    // input that feeds it.
    bundle->SetInput(table->GetColumnInfo(0).inputIndex, TokenOf(ZSinglePointTracker::XPosition));
    bundle->SetInput(table->GetColumnInfo(1).inputIndex, TokenOf(ZSinglePointTracker::XVelocity));
    page.addItem(table);
    // The table reads its rows on refresh; the bundle's statistics arrive through the event loop.
    const bool shown = QTest::qWaitFor(
        [&] {
            table->RefreshNow();
            // These are the last filled rows expected in each column, so the wait does not end on
            // a half-filled table.
            return !table->GetCellText(4, 0).isEmpty() && !table->GetCellText(2, 1).isEmpty();
        },
        2000);
    ASSERT_TRUE(shown);
    // Each column lists its data set's rows: five positions, three velocities.
    for (int row = 0; row < 5; ++row)
        EXPECT_NEAR(table->GetCellText(row, 0).toDouble(), 0.1 * row * row, 1e-3) << row;
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(table->GetCellText(row, 1).toDouble(), 2.0 * (row + 1), 1e-3) << row;
    EXPECT_TRUE(table->GetCellText(3, 1).isEmpty());
    // The table was built on the bundle, so it goes before DeleteBundle. Left to the page's
    // destructor, it would outlive the bundle.
    page.removeItem(table);
    delete table;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}

TEST_F(TrackPageTest, TheMarkersAreDrawnInTheTrackColourOverAFrame)
{
    // The markers show up to the frame on display: the last one.
    OrvikVideo::OverlayFrame last;
    last.mTime = 0.4;
    mOverlay->SetCurrentFrame(last);
    mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    mScene.setSceneRect(0, 0, 640, 480);
    // A new QImage holds uninitialised pixels; the opaque gradient fill below covers them all
    // before the scene is drawn.
    QImage image(640, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient frame(0, 0, 640, 480);
    // Greys have equal channels, so with the tolerance of 30 used below the backdrop can match
    // only a colour whose channels lie less than 60 apart.
    frame.setColorAt(0, QColor(40, 40, 40));
    frame.setColorAt(1, QColor(200, 200, 200));
    painter.fillRect(image.rect(), frame);
    mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    painter.end();
    ASSERT_TRUE(image.save(QStringLiteral("tracking.png")));
    const QColor colour = mTracker->GetColor();
    // Each marker (a cross of the medium size) shows the track colour within its diameter.
    for (int frame = 0; frame <= 4; ++frame) {
        const double t = frame / 10.0;
        // int() truncates, so a product just under a whole number puts the centre one pixel low;
        // the search window of nine by nine pixels absorbs that.
        const QPoint centre(int(100.0 + 1000.0 * t * t), int(400.0 - 200.0 * t));
        bool found = false;
        for (int dx = -4; dx <= 4 && !found; ++dx)
            for (int dy = -4; dy <= 4 && !found; ++dy) {
                const QColor pixel = image.pixelColor(centre + QPoint(dx, dy));
                found = std::abs(pixel.red() - colour.red()) < 30
                    && std::abs(pixel.green() - colour.green()) < 30
                    && std::abs(pixel.blue() - colour.blue()) < 30;
            }
        EXPECT_TRUE(found) << frame;
    }
}
