/*
 * Checks how a tracked point is shown on the overlay: the look of its markers, velocity and
 * acceleration vectors, colouring by data, menu requests and the drawn result. Points are given in
 * picture coordinates for a time, and the markers are then fetched by the same time, so Time ties
 * the whole file together. ShowFrame sets the current frame, which decides what is visible and
 * where vectors appear. Where one track is coloured by another's data, the tests run the event
 * loop after an edit before they look at the colours.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"

#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QPainter>

namespace {
class TrackerDisplayTest : public TrackingFixture
{
protected:
    // A track of n frames along a parabola, so that every inner marker has a velocity and an
    // acceleration.
    ZSinglePointTracker* Track(int frames)
    {
        // The first points are (120, 380), (140, 357) and (160, 338); the right-click test relies
        // on these places.
        ZSinglePointTracker* tracker = NewTracker();
        for (int frame = 0; frame < frames; ++frame)
            tracker->SetTrackPointAt(
                Time(frame), 120.0 + 20 * frame, 380.0 - 25 * frame + 2.0 * frame * frame);
        return tracker;
    }
    // Thirty frames a second. Markers are looked up by this value, so setting and getting must
    // both go through here to arrive at the same number.
    static double Time(int frame) { return frame / 30.0; }
    void ShowFrame(int frame)
    {
        OrvikVideo::OverlayFrame shown;
        shown.mTime = Time(frame);
        mOverlay->SetCurrentFrame(shown);
    }
    // Lists the frames whose marker exists, is visible and passes the test. A vector switched on
    // for a hidden marker therefore does not count as shown.
    static QVector<int> Where(
        ZSinglePointTracker* tracker, int frames, bool (ZTrackObjectMarker::*test)() const)
    {
        QVector<int> found;
        for (int frame = 0; frame < frames; ++frame)
            if (ZTrackObjectMarker* marker = tracker->GetMarker(Time(frame));
                marker && marker->isVisible() && (marker->*test)())
                found.append(frame);
        return found;
    }

    // Counts the context-menu requests of a tracked object.
    class MenuCounter : public ZEventHandlerHost
    {
    public:
        void On(IOverlayObject*, const ContextMenuRequestEventArgs&) { ++mCount; }
        int mCount = 0;
    };
};
} // namespace

TEST_F(TrackerDisplayTest, TheLookSetThroughTheInterfaceReachesEveryMarker)
{
    ZSinglePointTracker* tracker = Track(5);
    IOverlayTrackedObject* object = tracker;
    object->SetMarkerShape(ZTrackObject::Circle);
    object->SetMarkerSize(ZTrackObject::Large);
    // The alpha of 100 is dropped: a track's colour is kept opaque, and transparency comes from
    // the separate opacity, which turns up as 128 in the markers.
    object->SetColor(QColor(10, 20, 30, 100));
    EXPECT_EQ(object->GetColor(), QColor(10, 20, 30));
    object->SetApplyOpacity(true);
    object->SetOpacity(128);
    object->SetName(QStringLiteral("  Ball  "));
    // Surrounding blanks are trimmed, and the trimmed name is what reaches the labels of the
    // stored measurements and the tool tips.
    EXPECT_EQ(object->GetName(), QStringLiteral("Ball"));
    for (int quantity : tracker->GetQuantities())
        EXPECT_EQ(tracker->GetStorage(quantity)->GetLabel(), QStringLiteral("Ball")) << quantity;
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        ZTrackObjectMarker* marker = tracker->GetMarker(Time(frame));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetShape(), int(ZTrackObjectMarker::Circle));
        // The size setting is a position in the tracker's list of sizes, while the marker holds
        // the diameter found there.
        EXPECT_EQ(marker->GetSize(), double(tracker->GetMarkerSizes().value(ZTrackObject::Large)));
        EXPECT_EQ(marker->GetFillColor(), QColor(10, 20, 30, 128));
        EXPECT_EQ(marker->GetOutlineColor(), QColor(10, 20, 30, 128));
        EXPECT_EQ(marker->toolTip(), QStringLiteral("Ball"));
    }
    // Coloured by data, the track colour leaves the markers alone; a size without a diameter draws
    // nothing.
    object->SetColorMode(ZTrackObject::Gradient);
    object->SetColor(Qt::green);
    // The list has no entry 7, and value() of a Qt list answers 0 for that.
    object->SetMarkerSize(7);
    EXPECT_EQ(tracker->GetMarker(Time(2))->GetFillColor(), QColor(10, 20, 30, 128));
    EXPECT_EQ(tracker->GetMarker(Time(2))->GetSize(), 0.0);
    // A marker made later gets the same look.
    object->SetMarkerSize(ZTrackObject::Small);
    // Added while the track is still coloured by data, so shape, size and tool tip are compared
    // here but not the colour.
    tracker->SetTrackPointAt(Time(5), 300.0, 300.0);
    EXPECT_EQ(tracker->GetMarker(Time(5))->GetShape(), int(ZTrackObjectMarker::Circle));
    EXPECT_EQ(tracker->GetMarker(Time(5))->GetSize(), double(tracker->GetMarkerSizes().value(0)));
    EXPECT_EQ(tracker->GetMarker(Time(5))->toolTip(), QStringLiteral("Ball"));
}

TEST_F(TrackerDisplayTest, VectorsShowByModeSkipAndCurrentFrame)
{
    constexpr int Frames = 13;
    ZSinglePointTracker* tracker = Track(Frames);
    // The modes are 0 for never, 1 for the markers up to the current one and 2 for the current one
    // alone. With a skip of 3, frames 0, 3, 6, 9 and 12 qualify, and the two ends drop out for
    // want of a velocity, which leaves 3, 6 and 9.
    struct Case
    {
        const char* mName;
        int mVelocity;
        int mAcceleration;
        int mSkip;
        int mNow;
        QVector<int> mVelocityShown;
        QVector<int> mAccelerationShown;
    };
    // The first and the last marker have no centred velocity, the first two and the last two no
    // acceleration.
    const Case cases[] = {
        { "always, every third", 1, 0, 3, 12, { 3, 6, 9 }, {} },
        { "always, every marker up to now", 1, 1, 0, 4, { 1, 2, 3, 4 }, { 2, 3, 4 } },
        { "current only, whatever the skip", 2, 2, 3, 7, { 7 }, {} },
        { "current acceleration on a multiple of the skip", 2, 2, 3, 6, { 6 }, { 6 } },
        { "never", 0, 0, 0, 12, {}, {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // The same tracker serves all the cases, so each case sets every value it depends on and
        // nothing is left over from the one before.
        tracker->SetVectorsSkipFrames(test.mSkip);
        tracker->SetShowVelocityVectors(test.mVelocity);
        tracker->SetShowAccelVectors(test.mAcceleration);
        ShowFrame(test.mNow);
        EXPECT_EQ(Where(tracker, Frames, &ZTrackObjectMarker::IsVelocityShown), test.mVelocityShown);
        EXPECT_EQ(Where(tracker, Frames, &ZTrackObjectMarker::IsAccelerationShown), test.mAccelerationShown);
        for (int frame = 0; frame < Frames; ++frame) {
            ZTrackObjectMarker* marker = tracker->GetMarker(Time(frame));
            // Markers appear up to and including the current frame, whichever vectors are on.
            EXPECT_EQ(marker->isVisible(), frame <= test.mNow) << frame;
            EXPECT_EQ(marker->IsCurrent(), frame == test.mNow) << frame;
        }
    }
    // The component lines take the colours of the x and y measurements and the vector's width.
    ZTrackObjectMarker* marker = tracker->GetMarker(Time(6));
    // Pen 0 belongs to the vector itself, 1 to its x component and 2 to its y component.
    EXPECT_EQ(
        marker->GetVelocityPen(1).color(), tracker->GetStorage(ZSinglePointTracker::XVelocity)->GetColor());
    EXPECT_EQ(
        marker->GetVelocityPen(2).color(), tracker->GetStorage(ZSinglePointTracker::YVelocity)->GetColor());
    EXPECT_EQ(marker->GetAccelerationPen(2).color(),
        tracker->GetStorage(ZSinglePointTracker::YAcceleration)->GetColor());
    tracker->SetVelocityVectorsColor(Qt::magenta);
    EXPECT_EQ(marker->GetVelocityPen(0).color(), QColor(Qt::magenta));
    tracker->SetVelocityVectorsZoom(-3);
    // A zoom of -3 means a scale of 2 to the power of -3, which is 0.125.
    EXPECT_DOUBLE_EQ(marker->GetVelocityScale(), 0.125);
    // Started at 0, which is neither limit, so the values compared below must have been written by
    // the call.
    int minimum = 0;
    int maximum = 0;
    tracker->GetVelocityVectorsZoomRange(minimum, maximum);
    EXPECT_EQ(minimum, -3);
    EXPECT_EQ(maximum, 6);
}

TEST_F(TrackerDisplayTest, OtherTracksHideUnlessAllAreShownAndSinglePicturesIgnoreVectorSettings)
{
    ZSinglePointTracker* first = Track(4);
    ZSinglePointTracker* second = NewTracker();
    second->SetTrackPointAt(Time(0), 400.0, 200.0);
    mOverlay->SetActiveTrackedObject(second);
    mOverlay->SetShowAllTracks(false);
    ShowFrame(2);
    EXPECT_FALSE(first->GetMarker(Time(0))->isVisible());
    EXPECT_TRUE(second->GetMarker(Time(0))->isVisible());
    mOverlay->SetActiveTrackedObject(first);
    // The frame is shown again after the change of track, so that visibility is worked out for the
    // new active one. Its later markers stay hidden as usual.
    ShowFrame(2);
    EXPECT_TRUE(first->GetMarker(Time(2))->isVisible());
    EXPECT_FALSE(first->GetMarker(Time(3))->isVisible());

    OrvikVideo::VideoInfo info = mOverlay->GetVideoInfo();
    // With a single frame there is no motion to show. The tracker made after this ignores the
    // vector settings, and their getters go on answering 0.
    info.mNumberOfFrames = 1;
    mOverlay->SetVideoInfo(info);
    ZSinglePointTracker* still = NewTracker();
    still->SetTrackPointAt(0.0, 200.0, 200.0);
    still->SetShowVelocityVectors(1);
    still->SetVectorsSkipFrames(2);
    still->SetVelocityVectorsZoom(3);
    EXPECT_EQ(still->GetShowVelocityVectors(), 0);
    EXPECT_EQ(still->GetVectorsSkipFrames(), 0);
    EXPECT_EQ(still->GetVelocityVectorsZoom(), 0);
    EXPECT_EQ(still->GetStorageCount(), 5);
}

TEST_F(TrackerDisplayTest, GradientColoursLieBetweenTheStopsAroundThePlace)
{
    QLinearGradient gradient;
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
    gradient.setColorAt(0.5, QColor(100, 200, 50, 255));
    gradient.setColorAt(1.0, QColor(200, 0, 250, 255));
    struct Case
    {
        double mPlace;
        QColor mColor;
    };
    // The place 0.25 is halfway between the stops at 0 and 0.5, so each channel is the mean of the
    // two, alpha included: 127.5 is rounded to 128. Places outside 0 to 1 take the colour of the
    // nearer end.
    const Case cases[] = {
        { 0.25, QColor(50, 100, 25, 128) },
        { 0.5, QColor(100, 200, 50, 255) },
        { 0.75, QColor(150, 100, 150, 255) },
        { -3.0, QColor(0, 0, 0, 0) },
        { 7.0, QColor(200, 0, 250, 255) },
    };
    for (const Case& test : cases)
        EXPECT_EQ(ZSinglePointTracker::GradientColorAt(gradient, test.mPlace), test.mColor) << test.mPlace;
    QLinearGradient single;
    // One stop leaves no pair to blend, and the answer is an invalid colour even at the stop's own
    // place.
    single.setStops({ { 0.5, Qt::red } });
    EXPECT_FALSE(ZSinglePointTracker::GradientColorAt(single, 0.5).isValid());
}

TEST_F(TrackerDisplayTest, ColourByDataPlacesEachMarkerOnTheGradientByItsValue)
{
    ZSinglePointTracker* tracker = NewTracker();
    // x = 0, 5 and 10 m at 0.01 m per picture unit from the origin at 100.
    for (int frame = 0; frame < 3; ++frame)
        tracker->SetTrackPointAt(Time(frame), 100.0 + 500 * frame, 300.0);
    // Neither start value can pass for a result, so the comparison shows that both were filled in.
    // Before any data is chosen the range is 0 to 1.
    double minimum = -1.0;
    double maximum = -1.0;
    tracker->GetColorRange(minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 1.0);
    ZDepositoryDataStorage* x = tracker->GetStorage(ZSinglePointTracker::XPosition);
    tracker->SetColorMode(ZTrackObject::Gradient);
    // Names the tracker's own x measurement as the source of the colours. The range then follows
    // its values, 0 to 10 m, and the middle marker at 5 m lands at 0.5.
    tracker->SetDataToken(ZDataToken(x->GetMeasurementId(), x->GetDataSetId(), 0, 0));
    tracker->GetColorRange(minimum, maximum);
    EXPECT_NEAR(minimum, 0.0, 1e-9);
    EXPECT_NEAR(maximum, 10.0, 1e-9);
    const QGradient gradient = tracker->GetGradient();
    EXPECT_EQ(
        tracker->GetMarker(Time(1))->GetFillColor(), ZSinglePointTracker::GradientColorAt(gradient, 0.5));
    EXPECT_EQ(
        tracker->GetMarker(Time(0))->GetFillColor(), ZSinglePointTracker::GradientColorAt(gradient, 0.0));
    EXPECT_EQ(
        tracker->GetMarker(Time(2))->GetOutlineColor(), ZSinglePointTracker::GradientColorAt(gradient, 1.0));

    // Answers with an error, with two values or for a time without marker change nothing; a range
    // without width gives the gradient's first colour.
    const QColor before = tracker->GetMarker(Time(1))->GetFillColor();
    // The value 1.0 would lie at a tenth of the range, well away from the marker's present 0.5, so
    // an answer taken by mistake would show in the colour. The last one misses the marker's time
    // by a thousandth of a second.
    const ZData::ZInterpolatedValuesResultArgs ignored[] = {
        { ZData::ValueNotFound, { ZDataValue::MakeSet(1.0) }, 1, ZDataValue::MakeSet(Time(1)), false, true,
            true },
        { ZData::NoError, { ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0) }, 1,
            ZDataValue::MakeSet(Time(1)), false, true, true },
        { ZData::NoError, { ZDataValue::MakeSet(1.0) }, 1, ZDataValue::MakeSet(Time(1) + 0.001), false, true,
            true },
    };
    for (const auto& result : ignored) {
        tracker->OnInterpolatedValues(result);
        EXPECT_EQ(tracker->GetMarker(Time(1))->GetFillColor(), before);
    }
    // A place is the distance from the minimum divided by the range's width, which is zero here,
    // so this case cannot be computed in the usual way.
    tracker->SetColorRange(3.0, 3.0);
    tracker->OnInterpolatedValues(
        { ZData::NoError, { ZDataValue::MakeSet(3.0) }, 1, ZDataValue::MakeSet(Time(1)), false, true, true });
    EXPECT_EQ(tracker->GetMarker(Time(1))->GetFillColor(), gradient.stops().first().second);
    // Off again, the markers take the track colour.
    tracker->SetColorMode(ZTrackObject::SingleColor);
    EXPECT_EQ(tracker->GetMarker(Time(1))->GetFillColor(), tracker->GetColor());
}

TEST_F(TrackerDisplayTest, MarkersColouredByAnotherTracksDataFollowItsEditsUntilColouringStops)
{
    // Both tracks at x = 0, 5 and 10 m; the first is coloured by the second's x.
    ZSinglePointTracker* coloured = NewTracker();
    ZSinglePointTracker* source = NewTracker();
    // The tracks share their times and x values and differ in y, so each source value has a marker
    // of the other track to colour.
    for (int frame = 0; frame < 3; ++frame) {
        coloured->SetTrackPointAt(Time(frame), 100.0 + 500 * frame, 300.0);
        source->SetTrackPointAt(Time(frame), 100.0 + 500 * frame, 200.0);
    }
    ZDepositoryDataStorage* x = source->GetStorage(ZSinglePointTracker::XPosition);
    coloured->SetColorMode(ZTrackObject::Gradient);
    coloured->SetDataToken(ZDataToken(x->GetMeasurementId(), x->GetDataSetId(), 0, 0));
    const QGradient gradient = coloured->GetGradient();
    ASSERT_EQ(
        coloured->GetMarker(Time(1))->GetFillColor(), ZSinglePointTracker::GradientColorAt(gradient, 0.5));

    struct Case
    {
        const char* mName;
        double mSourceX; // picture x of the source's middle point
        double mMaximum;
        double mPlace; // of the coloured track's middle marker
    };
    // The middle point moved to 20 m widens the range; moved to 2.5 m it lies a quarter along it.
    const Case cases[] = {
        { "moved beyond the last", 2100.0, 20.0, 1.0 },
        { "moved back inside", 350.0, 10.0, 0.25 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        source->SetTrackPointAt(Time(1), test.mSourceX, 200.0);
        // The edit reaches the other track's colours by way of the event loop, so pending events
        // have to run before the check.
        QCoreApplication::processEvents();
        double minimum = -1.0;
        double maximum = -1.0;
        // The coloured track's own middle point stays at 5 m throughout, so a changed range or
        // colour can come from the source alone.
        coloured->GetColorRange(minimum, maximum);
        EXPECT_NEAR(minimum, 0.0, 1e-9);
        EXPECT_NEAR(maximum, test.mMaximum, 1e-9);
        EXPECT_EQ(coloured->GetMarker(Time(1))->GetFillColor(),
            ZSinglePointTracker::GradientColorAt(gradient, test.mPlace));
    }

    // Coloured by the track colour again, edits of the source leave the markers alone.
    coloured->SetColorMode(ZTrackObject::SingleColor);
    // The same move that widened the range in the first case, now expected to have no effect.
    source->SetTrackPointAt(Time(1), 2100.0, 200.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(coloured->GetMarker(Time(1))->GetFillColor(), coloured->GetColor());

    // The source track goes while it colours the markers: nothing is left pointing at its data.
    coloured->SetColorMode(ZTrackObject::Gradient);
    mOverlay->RemoveTrackedObject(source, false);
    QCoreApplication::processEvents();
    // A new point and a change of colour mode both touch the colouring after its source has gone.
    // Getting through them with the right colour at the end is the check.
    coloured->SetTrackPointAt(Time(3), 200.0, 300.0);
    coloured->SetColorMode(ZTrackObject::SingleColor);
    QCoreApplication::processEvents();
    EXPECT_EQ(coloured->GetMarker(Time(3))->GetFillColor(), coloured->GetColor());
}

TEST_F(TrackerDisplayTest, ARightClickOnAShownMarkerAsksForTheTracksMenu)
{
    ZSinglePointTracker* tracker = Track(3);
    // Leaves the markers of frames 0 and 1 visible and that of frame 2 hidden, so a click at the
    // hidden one must count as a miss.
    ShowFrame(1);
    MenuCounter counter;
    tracker->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&counter, &MenuCounter::On));
    struct Case
    {
        const char* mName;
        QPointF mAt;
        int mRequests;
    };
    const Case cases[] = {
        { "on the first marker", QPointF(120, 380), 1 },
        { "on the second marker", QPointF(140, 357), 1 },
        { "on a marker after the shown frame", QPointF(160, 338), 0 },
        { "beside every marker", QPointF(500, 100), 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        counter.mCount = 0;
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(mOverlay->mapToScene(test.mAt));
        // Set beforehand, so that a miss shows only if the tracker itself refuses the event.
        event.setAccepted(true);
        // Goes straight to the tracker and skips the scene's own search for an item, so the
        // tracker has to decide from the scene position whether a visible marker was hit.
        mScene.sendEvent(tracker, &event);
        EXPECT_EQ(counter.mCount, test.mRequests);
        EXPECT_EQ(event.isAccepted(), test.mRequests > 0);
    }
    // The marker's own request is passed on as the track's.
    counter.mCount = 0;
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // This event carries no position: a request made to the marker itself needs no search for the
    // place.
    mScene.sendEvent(tracker->GetMarker(Time(0)), &event);
    EXPECT_EQ(counter.mCount, 1);
}

TEST_F(TrackerDisplayTest, RestoringARemovedMarkerBringsTheSameMarkerBack)
{
    ZSinglePointTracker* tracker = Track(4);
    ZTrackObjectMarker* marker = tracker->GetMarker(Time(3));
    // The lookup no longer finds the marker, yet it has to stay alive for the restore, as the same
    // pointer is expected back.
    tracker->RemoveMarkerAt(Time(3));
    EXPECT_EQ(tracker->GetMarker(Time(3)), nullptr);
    tracker->RestoreMarkerAtTime(Time(3));
    EXPECT_EQ(tracker->GetMarker(Time(3)), marker);
    // Without a removed marker the track is computed again all the same.
    tracker->RestoreMarkerAtTime(Time(9));
    // The track has four points again, and the first and last have no centred velocity, so two
    // values remain.
    EXPECT_EQ(tracker->GetStorage(ZSinglePointTracker::XVelocity)->GetCount(), 2u);
}

TEST_F(TrackerDisplayTest, MarkersAreDrawnInTheirShapeAndColourAtTheirPlaces)
{
    ZSinglePointTracker* tracker = Track(4);
    tracker->SetMarkerShape(ZTrackObject::Dot);
    tracker->SetMarkerSize(ZTrackObject::Large);
    tracker->SetColor(QColor(0, 0, 255));
    ShowFrame(2);
    // Player, overlay and scene are all given 640 by 480 at a scale of 1, the size of the image
    // too, so a marker's scene position is also its pixel.
    mPlayer->resize(640, 480);
    mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    mScene.setSceneRect(0, 0, 640, 480);
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    // Ends the drawing before the image's pixels are read.
    painter.end();
    for (int frame = 0; frame < 4; ++frame) {
        const QPointF place = mOverlay->mapToScene(*tracker->GetPicturePoint(Time(frame)));
        const QColor pixel = image.pixelColor(place.toPoint());
        // Shown up to the current frame, in the track's blue; the later one not drawn.
        EXPECT_EQ(pixel == QColor(0, 0, 255), frame <= 2) << frame << " " << pixel.name().toStdString();
    }
}
