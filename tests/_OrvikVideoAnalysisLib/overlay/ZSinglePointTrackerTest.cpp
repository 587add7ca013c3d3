/*
 * Drives a tracker by clicks, direct calls, axis moves and edits of its storages, and checks the
 * rows that reach the repository's measurements. Points are given in picture pixels and stored in
 * world units: the axes start at pixel (100, 400) with 100 px per unit and y pointing up, so (150,
 * 300) is stored as (0.5, 1.0). The tracker keeps the picture point, which lets it write the world
 * values again when the axes change. Removals hand out identifiers, and passing these back in the
 * same order undoes them.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLocationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SinglePointTrackerTest : public TrackingFixture
{
};

// The assertion on the sizes leaves only this function, not the calling test, and keeps the loop
// from indexing past the shorter vector. Values may differ by 1e-5, which absorbs the rounding of
// the mapping.
void ExpectValues(const QVector<double>& actual, const QVector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << i;
}
} // namespace

// Follows one track from its first click through a move of the axes to a rename, with every step
// checked in the storages or the measurement behind them.
TEST_F(SinglePointTrackerTest, AClickWritesWorldXAndYToTheRunsMeasurementsAndTheAxesRewriteThem)
{
    TakeClicks();
    ZSinglePointTracker* tracker = NewTracker();
    ZDepositoryDataStorage* x = tracker->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* y = tracker->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // The storages are bound to a measurement as soon as the tracker exists, before it has any
    // point.
    ASSERT_TRUE(x->IsBound());
    auto* measurement = dynamic_cast<ZVideoAnalysisMeasurement*>(
        mRepository->GetVideoAnalysisMeasurement(x->GetMeasurementId()));
    ASSERT_NE(measurement, nullptr);
    // The cast converts the tracker to the interface the measurement holds, so that two pointers
    // of the same type are compared.
    EXPECT_EQ(measurement->GetAnalysisObject(), static_cast<ZData::IAnalysisObjectInfo*>(tracker));
    EXPECT_EQ(x->GetRunNumber(), 4u);

    Click(tracker, 0.5, QPointF(150, 300));
    // x is (150 - 100) / 100 = 0.5. y is (400 - 300) / 100 = 1.0, with the sign turned because
    // picture y grows downwards.
    ExpectValues(Times(x), { 0.5 });
    ExpectValues(Values(x), { 0.5 });
    ExpectValues(Values(y), { 1.0 });
    EXPECT_TRUE(tracker->HasTrackPointAt(0.5));
    std::optional<double> px;
    std::optional<double> py;
    // The tracker returns the picture coordinates that were clicked, not the world values, so they
    // compare as equal doubles.
    ASSERT_TRUE(tracker->GetTrackPointAt(0.5, px, py));
    EXPECT_DOUBLE_EQ(*px, 150.0);
    EXPECT_DOUBLE_EQ(*py, 300.0);

    // Moving the origin 50 units right and 100 up shifts both values of the kept picture point.
    MoveAxes(QPointF(150, 300));
    ExpectValues(Values(x), { 0.0 });
    ExpectValues(Values(y), { 0.0 });

    // A second click on the same frame replaces its point; a click on an earlier frame goes first.
    Click(tracker, 0.5, QPointF(250, 200));
    Click(tracker, 0.25, QPointF(160, 290));
    // Rows are kept in time order, not in click order. From the new origin, (250, 200) gives 1.0
    // and 1.0, and (160, 290) gives 0.1 and 0.1.
    ExpectValues(Times(x), { 0.25, 0.5 });
    ExpectValues(Values(x), { 0.1, 1.0 });
    ExpectValues(Values(y), { 0.1, 1.0 });

    // A rename reaches the measurements' object name.
    tracker->SetName(QStringLiteral("Cart"));
    EXPECT_EQ(measurement->GetObjectName(), QStringLiteral("Cart"));
}

// Covers both levels of undo, a single frame and the whole track, and at the end a removal that
// hands out no identifiers.
TEST_F(SinglePointTrackerTest, ClearingAndRemovingPointsAreUndoneByTheirIdentifiers)
{
    ZSinglePointTracker* tracker = NewTracker();
    // The points start at the origin's x and lie 10 px apart, which makes the values 0.0, 0.1 and
    // 0.2 and shows at once which row is gone.
    for (int frame = 0; frame < 3; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 100.0 + 10 * frame, 400.0);
    ZDepositoryDataStorage* x = tracker->GetStorage(ZSinglePointTracker::XPosition);
    ExpectValues(Values(x), { 0.0, 0.1, 0.2 });

    QList<QUuid> removed;
    // The call fills the list, and RestoreFramePoint needs that same list to bring the row back in
    // every storage.
    tracker->RemoveFramePoint(removed, 1 / 30.0);
    // One identifier per storage.
    EXPECT_EQ(removed.size(), tracker->GetStorageCount());
    ExpectValues(Values(x), { 0.0, 0.2 });
    EXPECT_FALSE(tracker->HasTrackPointAt(1 / 30.0));
    tracker->RestoreFramePoint(removed);
    ExpectValues(Values(x), { 0.0, 0.1, 0.2 });
    EXPECT_TRUE(tracker->HasTrackPointAt(1 / 30.0));

    // The identifiers of the frame removal are already used up; the list is emptied so that
    // RestoreTrack gets only those of ClearTrack.
    removed.clear();
    tracker->ClearTrack(removed);
    EXPECT_FALSE(tracker->HasTrackPoints());
    // Clearing removes the rows but not the storage, so the pointer taken at the start can be used
    // throughout the test.
    EXPECT_EQ(x->GetCount(), 0u);
    tracker->RestoreTrack(removed);
    EXPECT_TRUE(tracker->HasTrackPoints());
    ExpectValues(Values(x), { 0.0, 0.1, 0.2 });

    tracker->RemoveTrackPointAt(0.0);
    ExpectValues(Values(x), { 0.1, 0.2 });
    EXPECT_FALSE(tracker->HasTrackPointAt(0.0));
}

TEST_F(SinglePointTrackerTest, RemovingTheObjectForUndoDeletesItsMeasurementsUntilItIsRestored)
{
    ZSinglePointTracker* tracker = NewTracker();
    tracker->SetTrackPointAt(0.5, 150.0, 300.0);
    // The identifiers are noted first, since the lookups after the removal go by them.
    const QUuid xId = tracker->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId();
    const QUuid yId = tracker->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId();
    // With true the object is kept for undo: the tracker stays alive and can be handed to
    // RestoreTrackedObject, while its measurements move from the live ones to the deleted ones.
    mOverlay->RemoveTrackedObject(tracker, true);
    for (const QUuid& id : { xId, yId }) {
        EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
        EXPECT_NE(mRepository->GetDeletedDataSource(id), nullptr);
    }
    mOverlay->RestoreTrackedObject(tracker);
    ASSERT_NE(mRepository->GetVideoAnalysisMeasurement(xId), nullptr);
    // The storages are asked for again after the restore, and their rows must be back along with
    // the measurements.
    ExpectValues(Values(tracker->GetStorage(ZSinglePointTracker::XPosition)), { 0.5 });
    ExpectValues(Values(tracker->GetStorage(ZSinglePointTracker::YPosition)), { 1.0 });
    EXPECT_TRUE(tracker->HasTrackPointAt(0.5));
}

// Unlike a removal for undo, this one leaves no measurement behind, neither live nor among the
// deleted, and no storage that refers to one.
TEST_F(SinglePointTrackerTest, RemovingTheObjectForGoodDeletesItsMeasurementsAtOnce)
{
    // Straight away, and after a removal for undo whose history is dropped.
    for (const bool keptFirst : { false, true }) {
        SCOPED_TRACE(keptFirst ? "kept for undo first" : "straight away");
        ZSinglePointTracker* tracker = NewTracker();
        tracker->SetTrackPointAt(0.5, 150.0, 300.0);
        // Identifiers and counts are copied before the removal, so that nothing has to be read
        // from the tracker after it is removed for good.
        const QUuid xId = tracker->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId();
        const QUuid yId = tracker->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId();
        // The storages are counted before any removal, so the expected difference is the same on
        // both paths: the tracker's own storages and no others.
        const int storages = mOverlay->GetDepository()->GetStorages().size();
        const int own = tracker->GetStorageCount();
        if (keptFirst)
            mOverlay->RemoveTrackedObject(tracker, true);
        mOverlay->RemoveTrackedObject(tracker, false);
        EXPECT_EQ(mOverlay->GetDepository()->GetStorages().size(), storages - own);
        for (const QUuid& id : { xId, yId }) {
            EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
            // This is what sets it apart from a removal for undo, after which the measurement can
            // still be found here.
            EXPECT_EQ(mRepository->GetDeletedDataSource(id), nullptr);
            EXPECT_EQ(ZDepositoryDataStorage::CountReferences(id), 0);
        }
    }
}

// A point that has no world position is held back rather than written as a bad row, and it is not
// lost.
TEST_F(SinglePointTrackerTest, APointTheTransformCannotMapWaitsInPictureUnits)
{
    ZSinglePointTracker* tracker = NewTracker();
    ZDepositoryDataStorage* x = tracker->GetStorage(ZSinglePointTracker::XPosition);
    // A loaded transform whose products overflow gives no finite point.
    QDomDocument document;
    QStringList values;
    // Sixteen values fill a 4 by 4 matrix. 3e38 is just below the largest float, so a product such
    // as 150 times 3e38 is beyond the range of that type.
    for (int k = 0; k < 16; ++k)
        values << QStringLiteral("3e38");
    QDomElement entry = document.createElement(QStringLiteral("ToolObject"));
    entry.setAttribute(QStringLiteral("Type"), QStringLiteral("CoordinateSystemConverterTool"));
    QDomElement matrix = document.createElement(QStringLiteral("FromOverlayTransform"));
    entry.appendChild(matrix);
    for (const QString& value : values) {
        QDomElement element = document.createElement(QStringLiteral("Element"));
        element.setAttribute(QStringLiteral("Value"), value);
        matrix.appendChild(element);
    }
    mConverter->Load(entry);
    // Makes sure that the mapping really fails; otherwise the empty storage checked below would
    // prove nothing.
    ASSERT_FALSE(mConverter->MapFromOverlay(QPointF(150, 300)).has_value());
    tracker->SetTrackPointAt(0.5, 150.0, 300.0);
    // The storage has no row, yet the tracker reports the point, because it keeps the picture
    // point separately from the written values.
    EXPECT_EQ(x->GetCount(), 0u);
    EXPECT_TRUE(tracker->HasTrackPointAt(0.5));
    // The next change of the axes makes the transform whole again and the point is written.
    MoveAxes(QPointF(110, 400));
    ExpectValues(Values(x), { 0.4 });
}

TEST_F(SinglePointTrackerTest, AReopenedFileHasTheSamePointsAndTheOldOverlayDeletesNothingOfIt)
{
    ZSinglePointTracker* tracker = NewTracker();
    // Steps of one pixel give x values only 0.01 apart, from 0.5 to 0.54, so a mix-up of
    // neighbouring rows would still be noticed at the tolerance of 1e-5.
    for (int frame = 0; frame < 5; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 150.0 + frame, 300.0 - frame);
    const QUuid xId = tracker->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId();
    const QUuid yId = tracker->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Experiment"));
    document.appendChild(root);
    mRepository->Save(root);
    QDomElement overlayElement = Saved(mOverlay, document);

    // The experiment is closed and the same file opened again; the old overlay goes only after the
    // repository holds the reopened measurements.
    ZVideoOverlay* old = mOverlay;
    // 0 and 1 are the x and y positions, the two quantities whose values are checked after
    // reopening. Their data sets must be reached before the reset.
    for (int quantity : { 0, 1 }) {
        ZDepositoryDataStorage* storage = tracker->GetStorage(quantity);
        ZDataSet* dataSet = mRepository->GetVideoAnalysisMeasurement(storage->GetMeasurementId())
                                ->GetDataSet(storage->GetDataSetId());
        ASSERT_NE(dataSet, nullptr);
        KeepValueFiles(*dataSet);
    }
    mRepository->Reset();
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    mRepository->Load(root);
    // Checked before the old overlay goes, so that a measurement missing here points to the load
    // and one missing below to the deletion.
    ASSERT_NE(mRepository->GetVideoAnalysisMeasurement(xId), nullptr);
    DeleteVideoOverlay(old);
    EXPECT_NE(mRepository->GetVideoAnalysisMeasurement(xId), nullptr);
    EXPECT_NE(mRepository->GetVideoAnalysisMeasurement(yId), nullptr);

    mOverlay = MakeRealOverlay(2);
    QDomElement display = overlayElement.parentNode().toElement();
    mOverlay->Load(display);
    ASSERT_EQ(mOverlay->GetTrackedObjects().size(), 1);
    auto* reopened = dynamic_cast<ZSinglePointTracker*>(mOverlay->GetTrackedObjects().first());
    ASSERT_NE(reopened, nullptr);
    // The reopened track must bind the measurements from the file. Equal identifiers show that it
    // did not create new ones in their place.
    EXPECT_EQ(reopened->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId(), xId);
    EXPECT_EQ(reopened->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId(), yId);
    ExpectValues(
        Values(reopened->GetStorage(ZSinglePointTracker::XPosition)), { 0.5, 0.51, 0.52, 0.53, 0.54 });
    for (int frame = 0; frame < 5; ++frame) {
        // The points come back from the stored values through the calibration, so x and y are
        // compared within a thousandth of a pixel.
        const std::optional<QPointF> point = reopened->GetPicturePoint(frame / 30.0);
        ASSERT_TRUE(point.has_value()) << frame;
        EXPECT_NEAR(point->x(), 150.0 + frame, 1e-3);
        EXPECT_NEAR(point->y(), 300.0 - frame, 1e-3);
    }
}

// Each case saves a valid data set identifier, so it is the measurement identifier that decides
// whether a quantity gets a storage.
TEST_F(SinglePointTrackerTest, SavedStorageIdsThatBindNothingLeaveTheQuantityWithout)
{
    ZSinglePointTracker* source = NewTracker();
    const QUuid xId = source->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId();
    const QUuid dataSetId = source->GetStorage(ZSinglePointTracker::XPosition)->GetDataSetId();
    // The constant is a real entry of the repository with an identifier of its own, but no
    // measurement of a video analysis.
    const ZDataToken constant
        = mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.81), true);
    ASSERT_FALSE(constant.GetEUID().isNull());
    // The texts are the measurement identifiers for x and y. An empty one means that no entry is
    // written for that quantity.
    struct Case
    {
        const char* mName;
        QString mX;
        QString mY;
        bool mXBound;
        bool mYBound;
    };
    // In the last case both entries name the same measurement and data set. x comes first and
    // binds them, and y is then left without a storage.
    const Case cases[] = {
        { "no such measurement", QUuid::createUuid().toString(), QString(), false, false },
        { "not a number", QStringLiteral("nonsense"), QString(), false, false },
        { "a measurement of another type", constant.GetEUID().toString(), QString(), false, false },
        { "one measurement for both", xId.toString(), xId.toString(), true, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("TrackedObject"));
        QDomElement measurements = document.createElement(QStringLiteral("Measurements"));
        element.appendChild(measurements);
        const QString ids[2] = { test.mX, test.mY };
        for (int quantity = 0; quantity < 2; ++quantity) {
            if (ids[quantity].isEmpty())
                continue;
            QDomElement entry = document.createElement(QStringLiteral("Measurement"));
            entry.setAttribute(QStringLiteral("DataSourceID"), ids[quantity]);
            entry.setAttribute(QStringLiteral("DataSetID"), dataSetId.toString());
            entry.setAttribute(QStringLiteral("Storage"), ZSinglePointTracker::GetStorageKey(quantity));
            measurements.appendChild(entry);
        }
        auto* loaded = dynamic_cast<ZSinglePointTracker*>(CreateTrackObject(2, mOverlay));
        ASSERT_NE(loaded, nullptr);
        loaded->Load(element);
        EXPECT_EQ(loaded->GetStorage(0) != nullptr, test.mXBound);
        EXPECT_EQ(loaded->GetStorage(1) != nullptr, test.mYBound);
        delete loaded;
    }
    // The last case bound and released the measurement of the source track. Deleting the loaded
    // tracker must not take it away while the source still uses it.
    EXPECT_NE(mRepository->GetVideoAnalysisMeasurement(xId), nullptr);
}

// Paints a whole scene into a file for viewing by eye, but checks only that the first marker shows
// up in its colour.
TEST_F(SinglePointTrackerTest, ATrackAndTheReadOutAreDrawnOnAGridFrame)
{
    ZSinglePointTracker* tracker = NewTracker();
    // The curve stays inside the 640 by 480 picture: it runs from (120, 380) to (525, 272), with
    // its highest points at frames 7 and 8.
    for (int frame = 0; frame < 10; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 120.0 + 45 * frame, 380.0 - 30 * frame + 2.0 * frame * frame);
    // The markers show up to the frame on display.
    OrvikVideo::OverlayFrame last;
    // Frame 9 is the last one, so all ten markers are visible in the picture.
    last.mTime = 9 / 30.0;
    mOverlay->SetCurrentFrame(last);
    auto* location = dynamic_cast<ZLocationTool*>(mOverlay->CreateTool(OverlayObjectType::LocationTool));
    ASSERT_NE(location, nullptr);
    location->SetLocation(QPointF(150, 300));
    mPlayer->resize(640, 480);
    mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    mScene.setSceneRect(0, 0, 640, 480);
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(200, 200, 200));
    // The grid is painted before the scene, so the markers and the read-out lie on top of it.
    for (int x = 0; x < 640; x += 40)
        painter.drawLine(x, 0, x, 480);
    for (int y = 0; y < 480; y += 40)
        painter.drawLine(0, y, 640, y);
    mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    // The painter is ended so that it has finished with the image before the image is saved and
    // its pixels are read.
    painter.end();
    const QString path = QStringLiteral("overlay_tracking.png");
    ASSERT_TRUE(image.save(path));
    // The first marker is drawn in the tracker's red.
    bool red = false;
    // Searches the 13 by 13 pixels around the point and stops at the first red one, so the result
    // does not depend on which of them the marker's shape covers.
    for (int dx = -6; dx <= 6 && !red; ++dx)
        for (int dy = -6; dy <= 6 && !red; ++dy) {
            const QColor pixel = image.pixelColor(120 + dx, 380 + dy);
            red = pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90;
        }
    EXPECT_TRUE(red);
}

// Edits made directly on the storages must reach the markers and the derived rows, and so must
// their undo.
TEST_F(SinglePointTrackerTest, EditsOfOthersAreRolledBackByTheirIdsAndTheTrackFollows)
{
    ZSinglePointTracker* tracker = NewTracker();
    for (int frame = 0; frame < 4; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 150.0 + 10 * frame, 300.0 - 5 * frame);
    const double removed = 2 / 30.0;
    ZDepositoryDataStorage* x = tracker->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* y = tracker->GetStorage(ZSinglePointTracker::YPosition);
    ZDepositoryDataStorage* vx = tracker->GetStorage(ZSinglePointTracker::XVelocity);

    // A table deletes the row from both positions; undo rolls the two back.
    QList<QUuid> positions { QUuid(), QUuid() };
    x->DeletePointAt(positions[0], removed);
    y->DeletePointAt(positions[1], removed);
    EXPECT_EQ(tracker->GetMarker(removed), nullptr);
    // A velocity needs a neighbour on both sides. Four points have two inner ones and so two
    // velocities; with frame 2 gone, three points leave one.
    EXPECT_EQ(vx->GetCount(), 1u);
    tracker->RollBackPositionEdits(positions);
    ASSERT_NE(tracker->GetMarker(removed), nullptr);
    EXPECT_EQ(vx->GetCount(), 2u);
    ExpectValues(Values(x), { 0.5, 0.6, 0.7, 0.8 });

    // One id per store, in quantity order.
    QList<QUuid> all;
    // Here the tracker removes the frame itself and covers every storage, derived ones included,
    // whereas the two deletions above touched the positions only.
    tracker->RemoveFramePoint(all, removed);
    ASSERT_EQ(all.size(), tracker->GetStorageCount());
    EXPECT_EQ(tracker->GetMarker(removed), nullptr);
    tracker->RollBackStorageEdits(all);
    ASSERT_NE(tracker->GetMarker(removed), nullptr);
    // Four and two rows again, not more: the derived rows are rolled back without being written a
    // second time.
    EXPECT_EQ(x->GetCount(), 4u);
    EXPECT_EQ(vx->GetCount(), 2u);
}

TEST_F(SinglePointTrackerTest, ADerivedRowEditedElsewhereIsWrittenAgainAtTheNextPoint)
{
    ZSinglePointTracker* tracker = NewTracker();
    for (int frame = 0; frame < 5; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 150.0 + 10 * frame, 300.0);
    ZDepositoryDataStorage* vx = tracker->GetStorage(ZSinglePointTracker::XVelocity);
    // The motion is 10 px per frame, that is 0.1 units in 1/30 second, so each computed velocity
    // is about 3.0. Five points give three of them.
    const QVector<double> computed = Values(vx);
    ASSERT_EQ(computed.size(), 3);
    // A table overwrites one velocity: the marker's vector shows it, without a change of count.
    vx->SetPointAt(1, Times(vx)[1], 99.0);
    // Row 1 of the velocities belongs to frame 2, because frame 0 has no velocity. That is why the
    // marker at 2 / 30.0 is the one looked at next, with a vector of 330 px.
    EXPECT_EQ(Values(vx)[1], 99.0);
    // 99 m/s over one frame interval at 100 px per metre.
    EXPECT_NEAR(tracker->GetMarker(2 / 30.0)->GetVelocityLine(0).dx(), 99.0 / 30 * 100, 1e-3);
    // The new point gives frame 4 its velocity, the fourth row, and makes the tracker compute the
    // earlier ones again, which replaces the 99.
    tracker->SetTrackPointAt(5 / 30.0, 200.0, 300.0);
    const QVector<double> rewritten = Values(vx);
    ASSERT_EQ(rewritten.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rewritten[i], computed[i], 1e-9) << i;
}

// A marker's vectors are the motion over one frame in the picture's pixels, y down as the picture's:
// a point moving 10 px right and 5 px up per frame gets a velocity line of (10, -5), whatever the
// calibration, and a steady motion no acceleration line.
TEST_F(SinglePointTrackerTest, AVelocityVectorIsTheMotionOverOneFrameInThePicture)
{
    ZSinglePointTracker* tracker = NewTracker();
    for (int frame = 0; frame < 6; ++frame)
        tracker->SetTrackPointAt(frame / 30.0, 150.0 + 10 * frame, 300.0 - 5 * frame);
    // Frame 3 has neighbours on both sides, and keeps them when the last point is taken away
    // further down.
    ZTrackObjectMarker* marker = tracker->GetMarker(3 / 30.0);
    ASSERT_NE(marker, nullptr);
    // The stored velocity is 3.0 units per second; over one frame of 1/30 second and at 100 px per
    // unit that is 10 px again.
    const QLineF velocity = marker->GetVelocityLine(0);
    EXPECT_NEAR(velocity.dx(), 10.0, 1e-3);
    EXPECT_NEAR(velocity.dy(), -5.0, 1e-3);
    EXPECT_NEAR(marker->GetAccelerationLine(0).length(), 0.0, 1e-3);

    // The last point taken away, the one before becomes the end of the track and loses its vector;
    // set again, as a redo does it, the point gives it back.
    ZTrackObjectMarker* before = tracker->GetMarker(4 / 30.0);
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(before->GetVelocityLine(0).dx(), 10.0, 1e-3);
    // The removal is enclosed in a batch update, so the vectors are checked only after the batch
    // has ended.
    tracker->SetBatchUpdate(true);
    tracker->RemoveTrackPointAt(5 / 30.0);
    tracker->SetBatchUpdate(false);
    // The marker of frame 4 is the same object as before the removal; it only lost the neighbour
    // its velocity was computed from.
    EXPECT_NEAR(before->GetVelocityLine(0).length(), 0.0, 1e-3);
    EXPECT_NEAR(marker->GetVelocityLine(0).dx(), 10.0, 1e-3);
    tracker->SetBatchUpdate(true);
    // The same place as before, 150 + 50 and 300 - 25, so the vector must return with its old
    // length and direction.
    tracker->SetTrackPointAt(5 / 30.0, 200.0, 275.0);
    tracker->SetBatchUpdate(false);
    EXPECT_NEAR(before->GetVelocityLine(0).dx(), 10.0, 1e-3);
    EXPECT_NEAR(before->GetVelocityLine(0).dy(), -5.0, 1e-3);
}
