/*
 * Checks how the positions, velocities, accelerations, radius, angle and arc length of a tracked
 * point follow from its picture coordinates. The fixture tests put points on a tracker, or edit
 * its position rows as a table would, then read the storages of the derived quantities and the
 * markers back. The plain tests hand arrays of times and coordinates straight to ZTrackQuantities,
 * which does the arithmetic without an overlay. Several tests set a step-by-step result beside a
 * whole recomputation, because the two must agree whatever the order of edits. Expected values
 * follow from the calibration: picture x 200 is 1 m right of the origin, and picture y 300 is 1 m
 * above it, since picture y runs downwards.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/VideoOverlayFrameEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackQuantities.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// The tracking set-up at 10 frames a second: axes at (100, 400), 0.01 m per picture unit.
class TrackQuantitiesTest : public TrackingFixture
{
protected:
    // At this rate frame n lies at n / 10.0 seconds, the expression the tests use for their times.
    TrackQuantitiesTest() { SetRate(10.0); }

    // Changes the rate and the frame count and leaves the rest of the video's information as it
    // was. A count of 1 turns the video into a single image, which decides the storages that
    // trackers made afterwards get.
    void SetRate(double rate, int frames = 300)
    {
        OrvikVideo::VideoInfo info = mOverlay->GetVideoInfo();
        info.mFramesPerSecond = rate;
        info.mNumberOfFrames = frames;
        mOverlay->SetVideoInfo(info);
    }

    // x = 10 t^2 metres on the x axis at t = 0 ... 0.4.
    ZSinglePointTracker* Parabola()
    {
        // At 0.01 m per unit, 1000 t^2 picture units are 10 t^2 metres: frame 2 is at picture x
        // 140, which is 0.4 m.
        ZSinglePointTracker* tracker = NewTracker();
        for (int frame = 0; frame <= 4; ++frame) {
            const double t = frame / 10.0;
            tracker->SetTrackPointAt(t, 100.0 + 1000.0 * t * t, 400.0);
        }
        return tracker;
    }

    QVector<double> Of(ZSinglePointTracker* tracker, int quantity)
    {
        return Values(tracker->GetStorage(quantity));
    }
    QVector<double> TimesOf(ZSinglePointTracker* tracker, int quantity)
    {
        return Times(tracker->GetStorage(quantity));
    }

    // Keeps the times of the frames the overlay asks for, in order, so a test can check both how
    // many requests came and where the last one went.
    class FrameLog : public ZEventHandlerHost
    {
    public:
        void On(VideoOverlayFrameEventArgs& arguments) { mTimes.append(arguments.mTime); }
        QVector<double> mTimes;
    };
};

// Compares element by element and names the failing index. The size check comes first so that the
// loop can't read past the shorter array; when it fails it leaves this helper only, and the
// calling test goes on.
void ExpectNear(const QVector<double>& actual, const QVector<double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}
} // namespace

// Storages are fixed when a tracker is made, from the video as it is at that moment, so the single
// image needs a second tracker. The quantity numbers have gaps: asking for one without a storage
// gives null, not an error.
TEST_F(TrackQuantitiesTest, ANewTrackerHasTheStoragesOfItsPictureAndMarkerSizesOfItsFrame)
{
    ZSinglePointTracker* tracker = NewTracker();
    EXPECT_EQ(tracker->GetStorageCount(), 14);
    EXPECT_EQ(tracker->GetMarkerSizes(), (QMap<int, int> { { 0, 3 }, { 1, 6 }, { 2, 13 } }));
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::XVelocity)->GetUnit(), 2304);
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::XAcceleration)->GetUnit(), 2048);
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::CylFi)->GetUnit(), 2561);
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::ArcLength)->GetUnit(), 1280);
    for (int quantity : { 12, 13, 14, 17 })
        EXPECT_EQ(tracker->GetStorage(quantity), nullptr) << quantity;

    // A single image has no derivatives.
    SetRate(10.0, 1);
    ZSinglePointTracker* still = NewTracker();
    EXPECT_EQ(still->GetStorageCount(), 5);
    for (int quantity : { 0, 1, 6, 7, 16 })
        EXPECT_NE(still->GetStorage(quantity), nullptr) << quantity;
    still->SetTrackPointAt(0.0, 150.0, 300.0);
    // Picture (150, 300) is 0.5 m right of the origin and 1.0 m above it, so the radius is about
    // 1.118 m.
    ExpectNear(Of(still, ZSinglePointTracker::CylRo), { std::hypot(0.5, 1.0) }, 1e-5);

    // A picture without size still gets markers.
    OrvikVideo::VideoInfo empty = mOverlay->GetVideoInfo();
    // The first tracker is asked again after the change. Sizes worked out from a frame of zero
    // size must not drop to zero, or its markers could not be seen.
    empty.mFrameSize = QSize(0, 0);
    mOverlay->SetVideoInfo(empty);
    for (int size : tracker->GetMarkerSizes())
        EXPECT_GT(size, 0);

    // The bound takes in Count itself, so its key has to lead back to it as well. A string that is
    // no key gives -1, which can't be mistaken for a quantity because those start at 0.
    for (int quantity = 0; quantity <= ZSinglePointTracker::Count; ++quantity)
        EXPECT_EQ(
            ZSinglePointTracker::GetQuantityForKey(ZSinglePointTracker::GetStorageKey(quantity)), quantity);
    EXPECT_EQ(ZSinglePointTracker::GetQuantityForKey(QStringLiteral("xposition")), -1);
    // Not every length unit has a matching derived unit. One without a match must give NoUnit
    // instead of some number near it.
    EXPECT_EQ(ZSinglePointTracker::GetVelocityUnitForLength(1281), 2309);
    EXPECT_EQ(ZSinglePointTracker::GetAccelerationUnitForLength(1286), ZSinglePointTracker::NoUnit);
}

// A derivative at a sample is the difference of its two neighbours over the time between them, so
// it exists only where both neighbours do. Accelerations are taken from the velocities in the same
// way and lose one more sample at each end: five positions give three velocities and one
// acceleration.
TEST_F(TrackQuantitiesTest, VelocitiesAndAccelerationsAreCentredDifferencesOfThePositions)
{
    ZSinglePointTracker* tracker = Parabola();
    ExpectNear(Of(tracker, ZSinglePointTracker::XPosition), { 0.0, 0.1, 0.4, 0.9, 1.6 }, 1e-5);
    ExpectNear(TimesOf(tracker, ZSinglePointTracker::XVelocity), { 0.1, 0.2, 0.3 }, 1e-9);
    // At 0.1 s the velocity is (0.4 - 0.0) / 0.2 = 2, and at 0.3 s it is (1.6 - 0.4) / 0.2 = 6.
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), { 2.0, 4.0, 6.0 }, 1e-4);
    ExpectNear(Of(tracker, ZSinglePointTracker::YVelocity), { 0.0, 0.0, 0.0 }, 1e-4);
    ExpectNear(TimesOf(tracker, ZSinglePointTracker::XAcceleration), { 0.2 }, 1e-9);
    // The velocities on both sides of 0.2 s give (6 - 2) / 0.2 = 20.
    ExpectNear(Of(tracker, ZSinglePointTracker::XAcceleration), { 20.0 }, 1e-3);
    // On the x axis the radius is x, the angle and arc length are 0.
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.0, 0.1, 0.4, 0.9, 1.6 }, 1e-5);
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRoVelocity), { 2.0, 4.0, 6.0 }, 1e-4);
    ExpectNear(Of(tracker, ZSinglePointTracker::ArcLength), { 0.0, 0.0, 0.0, 0.0, 0.0 }, 1e-6);

    // The markers carry their vectors; the end samples have none, and a new end gives the old one its.
    const auto vectors = [&](double time) {
        const ZTrackObjectMarker* marker = tracker->GetMarker(time);
        return marker
            ? std::pair { !marker->GetVelocityLine(0).isNull(), !marker->GetAccelerationLine(0).isNull() }
            : std::pair { false, false };
    };
    using Shown = std::pair<bool, bool>;
    EXPECT_EQ(vectors(0.0), Shown(false, false));
    EXPECT_EQ(vectors(0.1), Shown(true, false));
    EXPECT_EQ(vectors(0.2), Shown(true, true));
    EXPECT_EQ(vectors(0.4), Shown(false, false));
    // With a neighbour at 0.5 the sample at 0.4 gets a velocity, and that in turn completes the
    // pair of velocities which the acceleration at 0.3 needs. One new point therefore changes two
    // older markers, and removing it has to take both vectors away again.
    tracker->SetTrackPointAt(0.5, 100.0 + 2500.0, 400.0);
    EXPECT_EQ(vectors(0.3), Shown(true, true));
    EXPECT_EQ(vectors(0.4), Shown(true, false));
    tracker->RemoveTrackPointAt(0.5);
    EXPECT_EQ(vectors(0.3), Shown(true, false));
    EXPECT_EQ(vectors(0.4), Shown(false, false));
}

TEST_F(TrackQuantitiesTest, PointsInAnyOrderAndRepeatedGiveTheSameQuantities)
{
    // Out of order, with a first wrong click at 0.2 that a second one replaces.
    ZSinglePointTracker* tracker = NewTracker();
    // The first click at 0.2 s stands for 2.0 m, the second for 0.4 m. Were the first one kept, or
    // its derivatives left behind, the parabola's velocities of 2, 4 and 6 would not come out.
    for (const auto& [frame, picture] :
        { std::pair { 4, 260.0 }, { 0, 100.0 }, { 2, 300.0 }, { 1, 110.0 }, { 3, 190.0 }, { 2, 140.0 } })
        tracker->SetTrackPointAt(frame / 10.0, picture, 400.0);
    ExpectNear(Of(tracker, ZSinglePointTracker::XPosition), { 0.0, 0.1, 0.4, 0.9, 1.6 }, 1e-5);
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), { 2.0, 4.0, 6.0 }, 1e-4);
    ExpectNear(Of(tracker, ZSinglePointTracker::XAcceleration), { 20.0 }, 1e-3);
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.0, 0.1, 0.4, 0.9, 1.6 }, 1e-5);
}

// Guards the cost of tracking: adding a point must not rewrite a whole track's derivatives. The y
// positions are t^2 metres, so the vertical acceleration is 2 throughout, and the added point at
// 2.0 s, 4 m up, lies on the same curve.
TEST_F(TrackQuantitiesTest, APointAtTheEndRewritesOnlyTheDerivedRowsNearIt)
{
    ZSinglePointTracker* tracker = NewTracker();
    for (int frame = 0; frame < 20; ++frame)
        tracker->SetTrackPointAt(frame / 10.0, 100.0 + 10.0 * frame, 400.0 - frame * frame);
    // Rows each derived storage reports written or deleted by the next point.
    struct Touches : ZEventHandlerHost
    {
        // Counts rows, not events, because one event may carry many rows.
        void Written(const QMap<double, double>& rows) { mRows += rows.size(); }
        // Both ends of the reported range are included, so a range from 4 to 4 is one row.
        void Deleted(unsigned int first, unsigned int last) { mRows += int(last - first + 1); }
        int mRows = 0;
    };
    QMap<int, Touches*> touches;
    for (int quantity = ZSinglePointTracker::XVelocity; quantity <= ZSinglePointTracker::ArcLength;
         ++quantity) {
        ZDepositoryDataStorage* storage = tracker->GetStorage(quantity);
        // Quantities without a storage are passed over. Radius and angle are left out because they
        // are direct values of a sample, while this check is on what is derived from neighbours.
        if (!storage || quantity == ZSinglePointTracker::CylRo || quantity == ZSinglePointTracker::CylFi)
            continue;
        // Each counter lives on the heap so that its address stays the same while the map grows;
        // the handlers hold on to that address. The counters are deleted at the end of the test.
        auto* touch = touches.insert(quantity, new Touches).value();
        storage->PointsAdded.AddHandler(ZOneArgDelegate(touch, &Touches::Written));
        storage->PointsModified.AddHandler(ZOneArgDelegate(touch, &Touches::Written));
        storage->PointsDeleted.AddHandler(ZTwoArgDelegate(touch, &Touches::Deleted));
    }
    tracker->SetTrackPointAt(2.0, 300.0, 0.0);
    // A point at the end brings one new velocity, at 1.9 s, and one new acceleration, at 1.8 s.
    // The limit of 3 leaves a little room for rewriting a neighbour but none for a rewrite of the
    // track.
    for (auto each = touches.cbegin(); each != touches.cend(); ++each)
        EXPECT_LE(each.value()->mRows, 3) << each.key();
    EXPECT_EQ(Of(tracker, ZSinglePointTracker::XVelocity).size(), 19);
    // What was written in steps is what a whole recomputation gives.
    const QVector<double> accelerations = Of(tracker, ZSinglePointTracker::YAcceleration);
    tracker->RecomputeQuantities();
    ExpectNear(Of(tracker, ZSinglePointTracker::YAcceleration), accelerations, 1e-12);
    ExpectNear(accelerations.mid(0, 3), { 2.0, 2.0, 2.0 }, 1e-3);
    qDeleteAll(touches);
}

// Removing the third of three points leaves no sample with two neighbours, so the velocity rows
// must go altogether and not keep their last values. The radius needs no neighbours and keeps its
// two rows.
TEST_F(TrackQuantitiesTest, DeletingAPointLeavesNoStaleDerivatives)
{
    ZSinglePointTracker* tracker = NewTracker();
    for (int frame = 0; frame < 3; ++frame)
        tracker->SetTrackPointAt(frame / 10.0, 100.0 + 10.0 * frame, 400.0);
    ExpectNear(TimesOf(tracker, ZSinglePointTracker::XVelocity), { 0.1 }, 1e-9);

    // Filled by the removal and handed to the restoring call later; the point can't be brought
    // back without these ids.
    QList<QUuid> removed;
    tracker->RemoveFramePoint(removed, 0.2);
    EXPECT_TRUE(Of(tracker, ZSinglePointTracker::XVelocity).isEmpty());
    EXPECT_TRUE(Of(tracker, ZSinglePointTracker::TangentialVelocity).isEmpty());
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.0, 0.1 }, 1e-5);

    // The point comes back, and the overlay is asked for its frame.
    FrameLog log;
    mOverlay->FrameRequested.AddHandler(ZOneArgDelegate(&log, &FrameLog::On));
    tracker->RestoreFramePoint(removed);
    // One restored point makes exactly one request. The check is an assertion because the next
    // statement reads the first entry.
    ASSERT_EQ(log.mTimes.size(), 1);
    EXPECT_DOUBLE_EQ(log.mTimes.first(), 0.2);
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), { 1.0 }, 1e-4);
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.0, 0.1, 0.2 }, 1e-5);
}

// An angle taken from coordinates jumps by a whole turn when the point crosses the x axis, which
// would show up as a huge angular velocity. Each angle is therefore moved by full turns until it
// is nearest to the one before: after 355 a 5 becomes 365, and after 5 a 355 becomes -5. The first
// angle keeps its value between 0 and 360, and later ones may leave that range in both directions.
TEST(TrackQuantities, AnglesUnwrapOntoTheNearestTurn)
{
    struct Case
    {
        QVector<double> mDegrees;
        QVector<double> mUnwrapped;
    };
    const Case cases[] = {
        { { 350, 355, 5, 10 }, { 350, 355, 365, 370 } },
        { { 355, 0 }, { 355, 360 } },
        { { 5, 355, 350 }, { 5, -5, -10 } },
        { { 350, 5, 355, 10 }, { 350, 365, 355, 370 } },
        { { 170, 190 }, { 170, 190 } },
    };
    for (const Case& test : cases) {
        QVector<double> times;
        QVector<double> xs;
        QVector<double> ys;
        for (double degrees : test.mDegrees) {
            // The size is read before the value is added, so the times run 0, 1, 2 and so on.
            times.append(times.size());
            xs.append(2.0 * std::cos(degrees / 57.29577951308232));
            ys.append(2.0 * std::sin(degrees / 57.29577951308232));
        }
        // The fourth argument asks for degrees, the fifth for derivatives. With the fifth false
        // the velocity series stay empty, as checked at the end of the loop.
        const ZTrackQuantities quantities(times, xs, ys, true, false);
        SCOPED_TRACE(test.mDegrees.first());
        ExpectNear(quantities.mAngle.mValues, test.mUnwrapped, 1e-9);
        // The arc length follows the unwrapped angle in radians.
        for (int i = 0; i < test.mUnwrapped.size(); ++i)
            EXPECT_NEAR(quantities.mArcLength.mValues[i], 2.0 * test.mUnwrapped[i] / 57.29577951308232, 1e-9);
        EXPECT_TRUE(quantities.mXVelocity.mValues.isEmpty());
    }
}

// Derivative series start one sample later than the radius series, so equal indexes mean different
// times. The first angular velocity belongs to 1 s, where the radius is 2, which gives 0.2;
// pairing by index would take radius 1 and give 0.1.
TEST(TrackQuantities, TheTangentialVelocityTakesTheRadiusAtTheDerivativesTime)
{
    // Radius 1 + i at 0.1 i radians, one sample a second: omega 0.1 rad/s at every inner sample.
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    for (int i = 0; i < 4; ++i) {
        times.append(i);
        xs.append((1.0 + i) * std::cos(0.1 * i));
        ys.append((1.0 + i) * std::sin(0.1 * i));
    }
    // The choice of degrees scales the angular velocity, about 5.73 degrees a second here, but
    // must not reach the tangential velocity, which needs radians in both cases.
    for (const bool degrees : { true, false }) {
        const ZTrackQuantities quantities(times, xs, ys, degrees, true);
        ExpectNear(quantities.mTangentialVelocity.mTimes, { 1.0, 2.0 }, 1e-12);
        ExpectNear(quantities.mTangentialVelocity.mValues, { 0.2, 0.3 }, 1e-9);
        ExpectNear(quantities.mAngleVelocity.mValues,
            { 0.1 * (degrees ? 57.29577951308232 : 1.0), 0.1 * (degrees ? 57.29577951308232 : 1.0) }, 1e-9);
    }

    // Samples that are not finite are left out, never turned into derivatives.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The sample with no valid time and the one with an infinite x drop out as whole samples,
    // leaving x = 0, 1, 2 at 0, 1 and 3 s. The neighbours of the middle one are then 3 s apart, so
    // its velocity is (2 - 0) / 3.
    const ZTrackQuantities gaps({ 0, 1, nan, 2, 3 }, { 0, 1, 5, inf, 2 }, { 0, 0, 0, 0, 0 }, true, true);
    ExpectNear(gaps.mRadius.mTimes, { 0.0, 1.0, 3.0 }, 1e-12);
    ExpectNear(gaps.mXVelocity.mValues, { 2.0 / 3.0 }, 1e-12);
}

// The picture points are what stays fixed when the axes move. Every position is worked out anew
// from them: 50 picture units to the right take 0.5 m off each x, while differences between
// positions, and so the velocities, stay the same.
TEST_F(TrackQuantitiesTest, MovingTheOriginChangesThePositionsNotTheMarkersOrVelocities)
{
    ZSinglePointTracker* tracker = Parabola();
    const QVector<double> velocities = Of(tracker, ZSinglePointTracker::XVelocity);
    const QVector<double> before = Of(tracker, ZSinglePointTracker::XPosition);
    MoveAxes(QPointF(150, 400));
    const QVector<double> after = Of(tracker, ZSinglePointTracker::XPosition);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i] - 0.5, 1e-5) << i;
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), velocities, 1e-4);
    // The radius is a distance and never negative, so the first three samples, now left of the
    // origin, give 0.5, 0.4 and 0.1.
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.5, 0.4, 0.1, 0.4, 1.1 }, 1e-5);
    std::optional<double> x;
    std::optional<double> y;
    ASSERT_TRUE(tracker->GetTrackPointAt(0.2, x, y));
    EXPECT_NEAR(*x, 140.0, 1e-3);
    EXPECT_NEAR(*y, 400.0, 1e-3);
}

TEST_F(TrackQuantitiesTest, ANewFrameRateConvertsTheTimesAndKeepsTheFrameOnShow)
{
    ZSinglePointTracker* tracker = Parabola();
    FrameLog log;
    mOverlay->FrameRequested.AddHandler(ZOneArgDelegate(&log, &FrameLog::On));
    OrvikVideo::OverlayFrame frame;
    frame.mTime = 0.3;
    mOverlay->SetCurrentFrame(frame);
    // The factor from old times to new ones is 10 / 20. It has to be in place before the rate is
    // set, since that call converts the times.
    mOwner.mConvertScale = 0.5;

    SetRate(20.0);
    ExpectNear(TimesOf(tracker, ZSinglePointTracker::XPosition), { 0.0, 0.05, 0.1, 0.15, 0.2 }, 1e-9);
    ExpectNear(Of(tracker, ZSinglePointTracker::XPosition), { 0.0, 0.1, 0.4, 0.9, 1.6 }, 1e-5);
    ExpectNear(TimesOf(tracker, ZSinglePointTracker::XVelocity), { 0.05, 0.1, 0.15 }, 1e-9);
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), { 4.0, 8.0, 12.0 }, 1e-3);
    EXPECT_TRUE(tracker->HasTrackPointAt(0.15));
    // The last of the five points is now at 0.2, so nothing may be left at the old time.
    EXPECT_FALSE(tracker->HasTrackPointAt(0.3));
    ASSERT_FALSE(log.mTimes.isEmpty());
    EXPECT_NEAR(log.mTimes.last(), 0.15, 1e-9);

    // The same rate again changes nothing.
    log.mTimes.clear();
    // Only the frame count differs here. The factor is still 0.5, so a second conversion would
    // show at once: the point at 0.15 would move to 0.075.
    SetRate(20.0, 200);
    EXPECT_TRUE(log.mTimes.isEmpty());
    EXPECT_TRUE(tracker->HasTrackPointAt(0.15));
}

TEST_F(TrackQuantitiesTest, UndoingAClickGivesBackWhatWasThere)
{
    // What the tracking command does: read the old point, set the new one; undo sets the old back.
    ZSinglePointTracker* tracker = NewTracker();
    std::optional<double> oldX;
    std::optional<double> oldY;
    // Returns false and leaves both values empty, and these empty values are what the undo below
    // passes on.
    EXPECT_FALSE(tracker->GetTrackPointAt(0.1, oldX, oldY));
    tracker->SetTrackPointAt(0.1, 150.0, 300.0);
    // Setting a point with neither coordinate removes it. The rows go too, so undoing a first
    // click leaves an empty track and not a point at the origin.
    tracker->SetTrackPointAt(0.1, oldX, oldY);
    EXPECT_FALSE(tracker->HasTrackPoints());
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::XPosition)->GetCount(), 0u);
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::YPosition)->GetCount(), 0u);

    tracker->SetTrackPointAt(0.1, 150.0, 300.0);
    ASSERT_TRUE(tracker->GetTrackPointAt(0.1, oldX, oldY));
    tracker->SetTrackPointAt(0.1, 200.0, 250.0);
    tracker->SetTrackPointAt(0.1, oldX, oldY);
    ExpectNear(Of(tracker, ZSinglePointTracker::XPosition), { 0.5 }, 1e-5);
    ExpectNear(Of(tracker, ZSinglePointTracker::YPosition), { 1.0 }, 1e-5);
}

// A missing coordinate means that the picture coordinate is kept, not the one in metres. With
// turned axes a change of picture x alone alters both x and y in metres, so both rows have to be
// written again from the picture point (250, 300).
TEST_F(TrackQuantitiesTest, OneCoordinateUnderRotatedAxesKeepsTheOtherOfThePoint)
{
    ZSinglePointTracker* tracker = NewTracker();
    tracker->SetTrackPointAt(0.1, 200.0, 300.0);
    ZDragHandle* handle = mAxes->GetXRotationHandle();
    // A spot 200 units from the origin and 30 degrees above the old x axis, about (273.2, 300).
    // The sine is subtracted because picture y runs downwards.
    const QPointF turned(100.0 + 200.0 * std::cos(M_PI / 6), 400.0 - 200.0 * std::sin(M_PI / 6));
    // The handle is moved between the start and the end of the drag, as a user's drag would do it;
    // the assertion then makes sure that the axes really turned before anything is concluded from
    // them.
    mAxes->OnHandleDragStarted(handle, handle->pos());
    handle->setPos(turned);
    mAxes->OnHandleDragFinished(handle, turned);
    ASSERT_NEAR(std::abs(mAxes->GetAxesRotation()), 30.0, 0.5);

    tracker->SetTrackPointAt(0.1, 250.0, std::nullopt);
    const std::optional<QVector4D> world = mConverter->MapFromOverlay(QPointF(250.0, 300.0));
    ASSERT_TRUE(world.has_value());
    ExpectNear(Of(tracker, ZSinglePointTracker::XPosition), { double(world->x()) }, 1e-5);
    ExpectNear(Of(tracker, ZSinglePointTracker::YPosition), { double(world->y()) }, 1e-5);
    std::optional<double> x;
    std::optional<double> y;
    ASSERT_TRUE(tracker->GetTrackPointAt(0.1, x, y));
    EXPECT_NEAR(*y, 300.0, 1e-3);
}

// The two position storages can be edited separately, so their rows need not match. A track point
// exists only where both have a row at the same time, and markers and derived quantities follow
// those pairs.
TEST_F(TrackQuantitiesTest, BadPointsAndForeignRowEditsLeaveAConsistentTrack)
{
    ZSinglePointTracker* tracker = NewTracker();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One bad value is enough to refuse the whole point: no half of it may be stored, which the
    // row count of x confirms.
    for (const auto& [time, x, y] : { std::tuple { nan, 1.0, 1.0 }, { 0.1, inf, 1.0 }, { 0.1, 1.0, nan } })
        tracker->SetTrackPointAt(time, x, y);
    EXPECT_FALSE(tracker->HasTrackPoints());
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::XPosition)->GetCount(), 0u);

    for (int frame = 0; frame < 4; ++frame)
        tracker->SetTrackPointAt(frame / 10.0, 100.0 + 10.0 * frame, 400.0);
    // A table writes an x where no y is: no marker for it, nothing derived from it.
    ZDepositoryDataStorage* xs = tracker->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = tracker->GetStorage(ZSinglePointTracker::YPosition);
    // Storage rows are in metres, unlike the picture units that SetTrackPointAt takes.
    xs->AddPoint(0.5, 3.0);
    EXPECT_FALSE(tracker->HasTrackPointAt(0.5));
    EXPECT_EQ(Of(tracker, ZSinglePointTracker::CylRo).size(), 4);
    // It edits a row: the marker moves to it.
    xs->AddPoint(0.1, 0.3);
    std::optional<double> x;
    std::optional<double> y;
    ASSERT_TRUE(tracker->GetTrackPointAt(0.1, x, y));
    EXPECT_NEAR(*x, 130.0, 1e-3);
    // The paired x values are now 0, 0.3, 0.2 and 0.3. That gives (0.2 - 0) / 0.2 = 1 and (0.3 -
    // 0.3) / 0.2 = 0. Were the lone x at 0.5 counted, there would be a third velocity at 0.3 s.
    ExpectNear(Of(tracker, ZSinglePointTracker::XVelocity), { 1.0, 0.0 }, 1e-4);
    // It deletes y rows out of order: only points with both coordinates keep a marker.
    QUuid id;
    ys->DeletePointAt(id, 0.3);
    ys->DeletePointAt(id, 0.0);
    EXPECT_FALSE(tracker->HasTrackPointAt(0.0));
    EXPECT_FALSE(tracker->HasTrackPointAt(0.3));
    EXPECT_TRUE(tracker->HasTrackPointAt(0.1));
    EXPECT_TRUE(tracker->HasTrackPointAt(0.2));
    ExpectNear(Of(tracker, ZSinglePointTracker::CylRo), { 0.3, 0.2 }, 1e-5);
    // Two points are left, and neither has a neighbour on both sides.
    EXPECT_TRUE(Of(tracker, ZSinglePointTracker::XVelocity).isEmpty());
}

TEST_F(TrackQuantitiesTest, RenamingTheOwnerOfOneMeasurementRenamesTheTrackAndAllItsMeasurements)
{
    ZSinglePointTracker* tracker = NewTracker();
    // Looks the measurement up by its storage's id on each call. The result is null if it is of
    // another type, hence the assertion before the first use.
    auto measurement = [&](int quantity) {
        return dynamic_cast<ZVideoAnalysisMeasurement*>(
            mRepository->GetVideoAnalysisMeasurement(tracker->GetStorage(quantity)->GetMeasurementId()));
    };
    ASSERT_NE(measurement(ZSinglePointTracker::CylRo), nullptr);
    measurement(ZSinglePointTracker::CylRo)->SetObjectName(QStringLiteral("Ball"));
    EXPECT_EQ(tracker->GetName(), QStringLiteral("Ball"));
    for (int quantity : { ZSinglePointTracker::XPosition, ZSinglePointTracker::TangentialVelocity })
        EXPECT_EQ(measurement(quantity)->GetObjectName(), QStringLiteral("Ball")) << quantity;
}

// Continue takes an earlier result and the index of the first sample that differs, and must match
// a computation from scratch. It can't simply start at that index k: the velocity at k - 1 and the
// acceleration at k - 2 also depend on sample k. The unwrapping has to go on from the last kept
// angle, or the tail would be off by whole turns.
TEST(TrackQuantities, ContinuingFromAChangedSampleGivesWhatAWholeComputationGives)
{
    // A spiral round the origin twice, so that the unwrapping carries over the start of the tail.
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    for (int i = 0; i < 12; ++i) {
        times.append(0.1 * i);
        xs.append((1.0 + 0.2 * i) * std::cos(1.3 * i));
        ys.append((1.0 + 0.2 * i) * std::sin(1.3 * i));
    }
    const ZTrackQuantities before(times, xs, ys, true, true);
    // A sample moved at k, one appended, the last one deleted, the first one moved.
    struct Case
    {
        const char* mName;
        // For an append this is the old size, and for a deletion at the end it is the new size, so
        // it may lie one past the last sample of either array.
        int mChanged;
        std::function<void(QVector<double>&, QVector<double>&, QVector<double>&)> mEdit;
    };
    const Case cases[] = {
        { "moved in the middle", 6, [](auto&, auto& x, auto&) { x[6] += 0.5; } },
        { "appended", 12,
            [](auto& t, auto& x, auto& y) {
                t.append(1.2);
                x.append(-2.0);
                y.append(0.5);
            } },
        { "last deleted", 11,
            [](auto& t, auto& x, auto& y) {
                t.removeLast();
                x.removeLast();
                y.removeLast();
            } },
        { "first moved", 0, [](auto&, auto&, auto& y) { y[0] = -1.0; } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        QVector<double> t = times;
        QVector<double> x = xs;
        QVector<double> y = ys;
        test.mEdit(t, x, y);
        const ZTrackQuantities whole(t, x, y, true, true);
        const ZTrackQuantities continued
            = ZTrackQuantities::Continue(before, test.mChanged, t, x, y, true, true);
        const std::pair<const ZTrackQuantities::Series*, const ZTrackQuantities::Series*> pairs[]
            = { { &whole.mAngle, &continued.mAngle }, { &whole.mArcLength, &continued.mArcLength },
                  { &whole.mXVelocity, &continued.mXVelocity },
                  { &whole.mYAcceleration, &continued.mYAcceleration },
                  { &whole.mAngleAcceleration, &continued.mAngleAcceleration },
                  { &whole.mTangentialVelocity, &continued.mTangentialVelocity } };
        for (const auto& [expected, actual] : pairs) {
            ExpectNear(actual->mTimes, expected->mTimes, 1e-12);
            ExpectNear(actual->mValues, expected->mValues, 1e-9);
        }
    }
}

// Between SetBatchUpdate(true) and SetBatchUpdate(false) the derived storages are left alone; the
// closing call brings them up to date. One tracker gets the edits singly, the other in a batch,
// and their stored rows must be identical.
TEST_F(TrackQuantitiesTest, ABatchOfPointsWorksTheQuantitiesOutOnceAtItsEndAsPointByPointWould)
{
    // The same edits one by one and in a batch: points set, one moved, one removed and set again, a
    // stretch removed.
    const auto edit = [](ZSinglePointTracker* tracker) {
        for (int frame = 0; frame < 30; ++frame)
            tracker->SetTrackPointAt(frame / 10.0, 100.0 + 7.0 * frame, 400.0 - 0.5 * frame * frame);
        tracker->SetTrackPointAt(1.2, 260.0, 300.0);
        tracker->RemoveTrackPointAt(1.0);
        tracker->SetTrackPointAt(1.0, 180.0, 350.0);
        for (int frame = 20; frame < 25; ++frame)
            tracker->RemoveTrackPointAt(frame / 10.0);
    };
    ZSinglePointTracker* single = NewTracker();
    edit(single);
    ZSinglePointTracker* batched = NewTracker();
    struct Touches : ZEventHandlerHost
    {
        // Counts events, whatever their number of rows, since during the batch not one may be
        // raised.
        void Written(const QMap<double, double>&) { ++mWrites; }
        void Deleted(unsigned int, unsigned int) { ++mWrites; }
        int mWrites = 0;
    } touches;
    for (int quantity : { ZSinglePointTracker::XVelocity, ZSinglePointTracker::YAcceleration,
             ZSinglePointTracker::ArcLength, ZSinglePointTracker::CylFi }) {
        ZDepositoryDataStorage* storage = batched->GetStorage(quantity);
        ASSERT_NE(storage, nullptr) << quantity;
        storage->PointsAdded.AddHandler(ZOneArgDelegate(&touches, &Touches::Written));
        storage->PointsModified.AddHandler(ZOneArgDelegate(&touches, &Touches::Written));
        storage->PointsDeleted.AddHandler(ZTwoArgDelegate(&touches, &Touches::Deleted));
    }
    // The position rows go in and out together, not one by one.
    struct Rows : ZEventHandlerHost
    {
        void Added(const QMap<double, double>&) { ++mAdded; }
        void Deleted(unsigned int, unsigned int) { ++mDeleted; }
        int mAdded = 0;
        int mDeleted = 0;
    } rows;
    ZDepositoryDataStorage* x = batched->GetStorage(ZSinglePointTracker::XPosition);
    x->PointsAdded.AddHandler(ZOneArgDelegate(&rows, &Rows::Added));
    x->PointsDeleted.AddHandler(ZTwoArgDelegate(&rows, &Rows::Deleted));
    batched->SetBatchUpdate(true);
    edit(batched);
    EXPECT_EQ(touches.mWrites, 0);
    EXPECT_EQ(Of(batched, ZSinglePointTracker::XVelocity).size(), 0);
    batched->SetBatchUpdate(false);
    EXPECT_GT(touches.mWrites, 0);
    // The 25 points that remain, 30 set less 5 removed, arrive in a single event; the removals
    // inside the batch concern points whose rows were not stored yet.
    EXPECT_EQ(rows.mAdded, 1);
    const auto expectSame = [&] {
        for (int quantity : single->GetQuantities()) {
            SCOPED_TRACE(quantity);
            // A tolerance of zero asks for equal numbers, so both ways have to end in the same
            // arithmetic and not merely in close results.
            ExpectNear(TimesOf(batched, quantity), TimesOf(single, quantity), 0.0);
            ExpectNear(Of(batched, quantity), Of(single, quantity), 0.0);
        }
    };
    expectSame();

    // Over points already stored: some replaced, some put between them, a stretch and one removed.
    const auto overwrite = [](ZSinglePointTracker* tracker) {
        for (int frame = 5; frame < 13; ++frame)
            tracker->SetTrackPointAt(frame / 10.0, 90.0 + 6.0 * frame, 410.0 - frame);
        tracker->SetTrackPointAt(0.45, 120.0, 395.0);
        tracker->SetTrackPointAt(2.05, 250.0, 210.0);
        tracker->RemoveTrackPointAt(0.3);
        for (int frame = 25; frame < 30; ++frame)
            tracker->RemoveTrackPointAt(frame / 10.0);
    };
    overwrite(single);
    // Cleared so that only the second batch counts.
    rows.mDeleted = 0;
    batched->SetBatchUpdate(true);
    overwrite(batched);
    batched->SetBatchUpdate(false);
    // Six points are removed, five of them in a row. Fewer than six events means that neighbouring
    // rows were deleted as a range.
    EXPECT_LT(rows.mDeleted, 6);
    expectSame();
    EXPECT_EQ(batched->GetPicturePoint(0.45), std::optional<QPointF>(QPointF(120.0, 395.0)));
}

// Each case puts a different change between twelve points and six more. Adding at the end can
// build on earlier results only while those still match the rows, so a change from elsewhere must
// not leave an outdated start behind.
TEST_F(TrackQuantitiesTest, ATrackGrowingPointByPointStoresTheWholeComputationWhateverHappensBetween)
{
    // A run adds each point after the others; tables, clicks, undo and batches change the rows in
    // between. Every stored row must stay what a computation of the whole track gives.
    using Edit = std::function<void(ZSinglePointTracker*)>;
    const auto x
        = [](ZSinglePointTracker* tracker) { return tracker->GetStorage(ZSinglePointTracker::XPosition); };
    const auto y
        = [](ZSinglePointTracker* tracker) { return tracker->GetStorage(ZSinglePointTracker::YPosition); };
    const struct
    {
        const char* mName;
        Edit mEdit;
    } cases[] = {
        { "nothing", [](ZSinglePointTracker*) {} },
        { "a table edits an x row", [&](ZSinglePointTracker* tracker) { x(tracker)->AddPoint(0.3, 0.9); } },
        { "a table adds an x past the end",
            [&](ZSinglePointTracker* tracker) { x(tracker)->AddPoint(1.15, 2.0); } },
        { "a table deletes the last y",
            [&](ZSinglePointTracker* tracker) {
                QUuid id;
                // Leaves the x at 1.1 without its partner, so the track's last full point moves
                // back to 1.0.
                y(tracker)->DeletePointAt(id, 1.1);
            } },
        { "a table writes the same value again",
            [&](ZSinglePointTracker* tracker) {
                const QVector<double> values = Values(x(tracker));
                // The value doesn't change, so the derived rows must come out the same whether or
                // not this counts as a change.
                x(tracker)->AddPoint(1.1, values.last());
            } },
        { "a click between points",
            [](ZSinglePointTracker* tracker) { tracker->SetTrackPointAt(0.45, 150.0, 380.0); } },
        { "a point moved",
            [](ZSinglePointTracker* tracker) { tracker->SetTrackPointAt(1.0, 210.0, 330.0); } },
        { "a point removed", [](ZSinglePointTracker* tracker) { tracker->RemoveTrackPointAt(0.2); } },
        { "the last point removed and given back",
            [](ZSinglePointTracker* tracker) {
                QList<QUuid> removed;
                tracker->RemoveFramePoint(removed, 1.1);
                tracker->RestoreFramePoint(removed);
            } },
        { "the track cleared",
            [](ZSinglePointTracker* tracker) {
                QList<QUuid> removed;
                // The six later points then form a track of their own and can't lean on anything
                // computed before.
                tracker->ClearTrack(removed);
            } },
        { "a batch that appends",
            [](ZSinglePointTracker* tracker) {
                tracker->SetBatchUpdate(true);
                tracker->SetTrackPointAt(1.15, 230.0, 250.0);
                tracker->RemoveTrackPointAt(0.5);
                tracker->SetBatchUpdate(false);
            } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        ZSinglePointTracker* tracker = NewTracker();
        // Frame n is at 0.09 n metres across and 0.007 n^2 metres up, a curve on which the
        // vertical velocity changes from sample to sample.
        const auto place
            = [](int frame) { return QPointF(100.0 + 9.0 * frame, 400.0 - 0.7 * frame * frame); };
        for (int frame = 0; frame < 12; ++frame)
            tracker->SetTrackPointAt(frame / 10.0, place(frame).x(), place(frame).y());
        test.mEdit(tracker);
        for (int frame = 12; frame < 18; ++frame)
            tracker->SetTrackPointAt(frame / 10.0, place(frame).x(), place(frame).y());
        // Both position stores in time order, each appended point in both.
        for (ZDepositoryDataStorage* storage : { x(tracker), y(tracker) }) {
            const QVector<double> rows = Times(storage);
            EXPECT_TRUE(std::is_sorted(rows.cbegin(), rows.cend()));
            // The comparison is exact, which works because the time comes from the same expression
            // that set the point.
            for (int frame = 12; frame < 18; ++frame)
                EXPECT_EQ(rows.count(frame / 10.0), 1) << frame;
        }
        // Copies of all rows as the step-by-step path left them, taken before the recomputation
        // replaces them.
        QMap<int, QVector<double>> values;
        QMap<int, QVector<double>> times;
        for (int quantity : tracker->GetQuantities()) {
            values.insert(quantity, Of(tracker, quantity));
            times.insert(quantity, TimesOf(tracker, quantity));
        }
        tracker->RecomputeQuantities();
        for (int quantity : tracker->GetQuantities()) {
            SCOPED_TRACE(quantity);
            ExpectNear(TimesOf(tracker, quantity), times.value(quantity), 1e-12);
            ExpectNear(Of(tracker, quantity), values.value(quantity), 1e-9);
        }
        // The last points' velocities are there: the run's new rows were derived too.
        const QVector<double> velocityTimes = TimesOf(tracker, ZSinglePointTracker::XVelocity);
        ASSERT_FALSE(velocityTimes.isEmpty());
        // The last point is at 1.7, so 1.6 is the last sample with two neighbours. This holds in
        // every case, also after the track was cleared.
        EXPECT_NEAR(velocityTimes.last(), 1.6, 1e-9);
    }
}
