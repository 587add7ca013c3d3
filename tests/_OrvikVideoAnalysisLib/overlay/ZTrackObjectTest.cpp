/*
 * Checks tracked objects as the overlay creates them: their default names, colours and markers,
 * which kinds the factory accepts, and how settings pass through saved XML. Most objects come from
 * the fixture's NewTracker, and the same object is then used through its class or through an
 * interface. The loading tests feed small hand-written elements to new trackers to separate values
 * that are clamped from those that are ignored.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "framework/core/events/ZOneArgDelegate.h"

namespace {
class TrackObjectTest : public TrackingFixture
{
};

// The caller supplies the document, so that it outlives this call and the returned element stays
// attached to it.
QDomElement TrackedElement(QDomDocument& document, const QString& attributes)
{
    document.setContent(QStringLiteral("<TrackedObject %1/>").arg(attributes));
    return document.documentElement();
}
} // namespace

TEST_F(TrackObjectTest, NewObjectsAreNamedNumberedColouredAndFollowTheOverlaysSwitch)
{
    ZSinglePointTracker* first = NewTracker();
    ZSinglePointTracker* second = NewTracker();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), QStringLiteral("Object 1"));
    // The default name does not count up with a second tracker, whereas the default colour moves
    // on from red to green.
    EXPECT_EQ(second->GetName(), QStringLiteral("Object 1"));
    EXPECT_EQ(first->GetColor(), QColor(Qt::red));
    EXPECT_EQ(second->GetColor(), QColor(Qt::green));
    EXPECT_EQ(first->GetMarkerShape(), ZTrackObject::Cross);
    EXPECT_EQ(first->GetMarkerSize(), ZTrackObject::Medium);
    EXPECT_EQ(first->GetShowVelocityVectors(), ZTrackObject::Never);
    EXPECT_EQ(first->GetObjectType(), OverlayObjectType::SinglePointTracker);

    // The cast yields null for an object of another class, and the ASSERT then ends the test
    // before the pointer is used.
    auto* ball = dynamic_cast<ZTrackObject*>(mOverlay->CreateNamedTrackedObject(QStringLiteral("Ball"), 3));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetName(), QStringLiteral("Ball"));
    EXPECT_EQ(ball->GetId(), 3);
    // The analysis interface must report the same id and name as the object itself.
    ZData::IAnalysisObjectInfo* info = ball;
    EXPECT_EQ(info->GetObjectId(), 3);
    EXPECT_EQ(info->GetName(), QStringLiteral("Ball"));

    // A rename is announced once, also when the name stays.
    int renames = 0;
    Listener<IOverlayTrackedObject*> listener([&renames](IOverlayTrackedObject*) { ++renames; });
    ball->NameChanged.AddHandler(listener.Delegate());
    ball->SetName(QStringLiteral("Ball"));
    EXPECT_EQ(renames, 1);

    mOverlay->SetToolsTracksVisible(false);
    // The object's own switch goes on while the overlay's is off, so the item stays hidden.
    // Turning the overlay's switch on shows it without another call on the object.
    first->SetVisible(true);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(first->isVisible());
    mOverlay->SetToolsTracksVisible(true);
    EXPECT_TRUE(first->isVisible());

    // The factor is two to the power of the zoom: 2^-3 = 0.125 and 2^6 = 64. These are also the
    // two ends to which loaded zoom values are held.
    EXPECT_DOUBLE_EQ(ZTrackObject::GetVectorZoomFactor(-3), 0.125);
    EXPECT_DOUBLE_EQ(ZTrackObject::GetVectorZoomFactor(6), 64.0);
}

TEST_F(TrackObjectTest, TheFactoryMakesOnlySinglePointTrackers)
{
    // Runs from one below zero to one past AutotrackingTool, so numbers outside that span are
    // tried as well and must give null.
    for (int kind = -1; kind <= OverlayObjectType::AutotrackingTool + 1; ++kind) {
        SCOPED_TRACE(kind);
        IOverlayTrackedObject* made = CreateTrackObject(kind, mOverlay);
        EXPECT_EQ(made != nullptr, kind == OverlayObjectType::SinglePointTracker);
        // The overlay does not dispose of the object here; the test deletes it through its
        // graphics item.
        if (made)
            delete made->GetGraphicsItem();
    }
}

TEST_F(TrackObjectTest, SavedKeysRoundTripAndBadValuesKeepWhatTheObjectHad)
{
    ZSinglePointTracker* tracker = NewTracker();
    // Set as the property panel sets them, through the interface.
    IOverlayTrackedObject* object = tracker;
    object->SetId(2);
    object->SetMarkerShape(ZTrackObject::Dot);
    object->SetVelocityVectorsZoom(-2);
    object->SetShowAccelVectors(ZTrackObject::CurrentFrame);
    // Vector colours keep their alpha, here 4, through saving and loading, unlike the track
    // colour, which is held opaque.
    object->SetVelocityVectorsColor(QColor(1, 2, 3, 4));
    // Switches away from their defaults both ways.
    object->SetShowVelocityVectorsResultant(true);
    object->SetShowVelocityVectorsX(false);
    object->SetApplyOpacity(true);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("TrackedObject"));
    document.appendChild(saved);
    tracker->Save(saved);
    EXPECT_EQ(saved.attribute(QStringLiteral("Id")), QStringLiteral("2"));
    EXPECT_EQ(saved.attribute(QStringLiteral("TrackMarkShape")), QStringLiteral("Dot"));
    EXPECT_EQ(saved.attribute(QStringLiteral("TrackMarkSize")), QStringLiteral("Medium"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ShowAccelVectors")), QStringLiteral("CurrentFrame"));
    EXPECT_EQ(saved.attribute(QStringLiteral("Type")), QStringLiteral("SinglePointTracker"));

    ZSinglePointTracker* copy = NewTracker();
    copy->Load(saved);
    EXPECT_EQ(copy->GetId(), 2);
    EXPECT_EQ(copy->GetMarkerShape(), ZTrackObject::Dot);
    EXPECT_EQ(copy->GetVelocityVectorsZoom(), -2);
    EXPECT_EQ(copy->GetShowAccelVectors(), ZTrackObject::CurrentFrame);
    EXPECT_EQ(copy->GetVelocityVectorsColor(), QColor(1, 2, 3, 4));
    EXPECT_TRUE(copy->GetShowVelocityVectorsResultant());
    EXPECT_FALSE(copy->GetShowVelocityVectorsX());
    // This switch was left alone, so it shows that turning off X did not carry over to Y.
    EXPECT_TRUE(copy->GetShowVelocityVectorsY());
    EXPECT_TRUE(copy->GetApplyOpacity());

    // A size outside the table is written as a bad value, which loads as nothing.
    tracker->SetMarkerSize(7);
    QDomElement bad = document.createElement(QStringLiteral("TrackedObject"));
    tracker->Save(bad);
    EXPECT_EQ(bad.attribute(QStringLiteral("TrackMarkSize")), QStringLiteral("***Bad value***"));

    // Pairs the attributes of one element with the check to run on the object loaded from it.
    struct Case
    {
        const char* mName;
        const char* mAttributes;
        std::function<void(ZTrackObject*)> mCheck;
    };
    // Bad input is treated in two ways. An unknown word for shape or size leaves the default,
    // while a zoom out of range moves to the nearest end: 40 becomes 6 and -9 becomes -3. A
    // boolean may also be given as 1.
    const Case cases[] = {
        { "no Id", "Name=\"A\"", [](ZTrackObject* object) { EXPECT_EQ(object->GetId(), 1); } },
        { "unknown shape", "Id=\"4\" TrackMarkShape=\"Square\"",
            [](ZTrackObject* object) { EXPECT_EQ(object->GetMarkerShape(), ZTrackObject::Cross); } },
        { "bad size", "Id=\"4\" TrackMarkSize=\"***Bad value***\"",
            [](ZTrackObject* object) { EXPECT_EQ(object->GetMarkerSize(), ZTrackObject::Medium); } },
        { "zoom out of range", "VelocityVectorZoom=\"40\" AccelVectorZoom=\"-9\"",
            [](ZTrackObject* object) {
                EXPECT_EQ(object->GetVelocityVectorsZoom(), 6);
                EXPECT_EQ(object->GetAccelVectorsZoom(), -3);
            } },
        { "boolean as 1", "ApplyOpacity=\"1\"",
            [](ZTrackObject* object) { EXPECT_TRUE(object->GetApplyOpacity()); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // A new tracker for each row, so that defaults are what an ignored value leaves behind.
        ZSinglePointTracker* loaded = NewTracker();
        QDomDocument input;
        QDomElement element = TrackedElement(input, QString::fromLatin1(test.mAttributes));
        loaded->Load(element);
        test.mCheck(loaded);
    }

    // Colour components out of range are held to a byte; the first missing one reads 0 and ends it.
    ZSinglePointTracker* coloured = NewTracker();
    // Starts from a colour that differs from the expected one in each component, so leftovers
    // would be noticed.
    coloured->SetColor(QColor(10, 20, 30, 40));
    QDomDocument input;
    input.setContent(QStringLiteral("<TrackedObject><Color R=\"300\" G=\"-5\" B=\"x\" "
                                    "A=\"7\"/><AccelVectorsColor R=\"9\"/></TrackedObject>"));
    QDomElement element = input.documentElement();
    coloured->Load(element);
    // The tracker keeps its track colour opaque, the alpha read or not.
    EXPECT_EQ(coloured->GetColor(), QColor(255, 0, 0));
    // Red becomes 9 and the missing green reads 0, which ends the reading, so blue and alpha keep
    // the 255 they had before.
    EXPECT_EQ(coloured->GetAccelVectorsColor(), QColor(9, 0, 255, 255));
}
