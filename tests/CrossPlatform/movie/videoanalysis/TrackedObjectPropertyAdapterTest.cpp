/*
 * The tests bind property adapters to tracked objects and follow values both ways: what is written
 * as a Qt property must reach the object, and the state of the object must come back as texts,
 * lists, sliders and browser rows. Some adapters come from the services' getters, while others are
 * built on the stack and unbound again with a null object before the test ends. An adapter may
 * outlive its object, so reads without one are covered as well.
 */
#include "tests/CrossPlatform/movie/videoanalysis/PropertyAdapterFixture.h"
#include "tests/support/videoanalysis/TestTrackedObject.h"

#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"

#include <QSignalSpy>

namespace {

// A tracked object whose velocity vectors zoom from 2 to the power -2 up to 2.
class ZoomedObject : public TestTrackedObject
{
public:
    using TestTrackedObject::TestTrackedObject;
    // Both ends count, so -2 to 1 gives the four powers -2, -1, 0 and 1.
    void GetVelocityVectorsZoomRange(int& minimum, int& maximum) const override
    {
        minimum = -2;
        maximum = 1;
    }
};

using TrackedObjectAdapterTest = PropertyAdapterFixture;

// An item's index is its power less the minimum of the range, in both reading and writing.
TEST_F(TrackedObjectAdapterTest, TheZoomListHasOneItemPerPowerOfTheRange)
{
    ZoomedObject object(mOverlay);
    ZSinglePointTrackerPropertyAdapter adapter(false, true);
    // With no object there is no range to ask for, so the list is a default one.
    EXPECT_EQ(adapter.property("VelocityVectorsZoom").value<ZListType>(), ZListType());
    adapter.SetTrackedObject(&object);
    object.SetVelocityVectorsZoom(0);
    auto zoom = adapter.property("VelocityVectorsZoom").value<ZListType>();
    // Negative powers use one text with the divisor and the rest use another with the factor: -2
    // gives 4 and -1 gives 2 in the first, 0 gives 1 and 1 gives 2 in the second.
    EXPECT_EQ(zoom.GetNames(),
        QStringList({ Text(12976).arg(4), Text(12976).arg(2), Text(12975).arg(1), Text(12975).arg(2) }));
    // Power 0 sits at 0 - (-2) = 2.
    EXPECT_EQ(zoom.GetIndex(), 2);

    zoom.SetIndex(0);
    adapter.setProperty("VelocityVectorsZoom", QVariant::fromValue(zoom));
    EXPECT_EQ(object.GetVelocityVectorsZoom(), -2);
    // Four items end at index 3, so 4 names none. The object must keep the -2 of the write before
    // and not take 4 - 2 = 2.
    zoom.SetIndex(4);
    adapter.setProperty("VelocityVectorsZoom", QVariant::fromValue(zoom));
    EXPECT_EQ(object.GetVelocityVectorsZoom(), -2);

    // The object itself takes a power above the maximum of 1. The list then has no selected item,
    // rather than the nearest one.
    object.SetVelocityVectorsZoom(3);
    EXPECT_EQ(adapter.property("VelocityVectorsZoom").value<ZListType>().GetIndex(), -1);
    adapter.SetTrackedObject(nullptr);
}

// Two adapters are bound to the same object at once, and each must show its own rows and its own
// single menu text.
TEST_F(TrackedObjectAdapterTest, TheTrackAndVectorAdaptersOfferTheirOwnGroups)
{
    IOverlayTrackedObject* object = NewTrackedObject();
    ASSERT_NE(object, nullptr);
    // A name with markup characters shows whether the category row alters it on the way.
    object->SetName(QStringLiteral("<b>Ball</b> & co"));
    ZSinglePointTrackerPropertyAdapter* track = mServices->GetTrackedObjectPropertyAdapter(object);
    ZSinglePointTrackerPropertyAdapter* vectors = mServices->GetTrackedObjectVectorPropertyAdapter(object);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(vectors, nullptr);
    track->SetTrackedObject(object);
    vectors->SetTrackedObject(object);

    TestBrowserController trackBrowser;
    trackBrowser.SetObject(track, true);
    const QStringList trackRows = BrowserRows(trackBrowser);
    // The saved name is plain text in the category.
    const QString category = Text(12913).arg(object->GetName());
    EXPECT_TRUE(trackRows.contains(category)) << trackRows.join('|').toStdString();
    for (int id : { 12506, 12316, 12319, 12322, 12325, 12668, 12328 })
        EXPECT_TRUE(HasRow(trackRows, Text(id))) << Text(id).toStdString();
    for (int id : { 12915, 12931, 12929 })
        EXPECT_FALSE(HasRow(trackRows, Text(id))) << Text(id).toStdString();
    EXPECT_EQ(MenuTexts(track), QStringList({ Text(12316) }));

    TestBrowserController vectorBrowser;
    vectorBrowser.SetObject(vectors, true);
    const QStringList vectorRows = BrowserRows(vectorBrowser);
    EXPECT_FALSE(HasRow(vectorRows, Text(12506)));
    // The row is matched as a whole, category and label joined by a colon, so the label must stand
    // under the vector category of this object.
    EXPECT_TRUE(vectorRows.contains(Text(12914).arg(object->GetName()) + ": " + Text(12638)))
        << vectorRows.join('|').toStdString();
    EXPECT_EQ(MenuTexts(vectors), QStringList({ Text(12309) }));

    // The colour goes while it comes from a data source.
    EXPECT_TRUE(ShowsRow(trackBrowser, Text(12319)));
    // The mode is set on the object and not through the adapter, so the check fills a new browser
    // after the change.
    object->SetColorMode(1);
    TestBrowserController colourBrowser;
    colourBrowser.SetObject(track, true);
    EXPECT_FALSE(ShowsRow(colourBrowser, Text(12319)));

    // Browsers already open follow a change of the colour mode, both ways, once their coalesced
    // refresh has run.
    track->SetColorMode(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsRow(colourBrowser, Text(12319)));
    track->SetColorMode(1);
    QCoreApplication::processEvents();
    // Both browsers show the one adapter, so a single write has to reach each of them.
    EXPECT_FALSE(ShowsRow(trackBrowser, Text(12319)));
    EXPECT_FALSE(ShowsRow(colourBrowser, Text(12319)));
}

TEST_F(TrackedObjectAdapterTest, OnlyTheComponentSwitchesRefreshTheSurfaces)
{
    TestTrackedObject object(mOverlay);
    ZSinglePointTrackerPropertyAdapter adapter(false, true);
    adapter.SetTrackedObject(&object);
    QSignalSpy refreshes(&adapter, &ZSinglePointTrackerPropertyAdapter::UpdateProperties);
    const struct
    {
        const char* mProperty;
        QVariant mValue;
        // True when the write must emit UpdateProperties exactly once, false when it must not emit
        // it.
        bool mRefresh;
    } cases[] = {
        { "ShowVelocityVectorsX", true, true },
        { "ShowAccelVectorsResultant", true, true },
        { "ShowVelocityVectors", QVariant::fromValue(ZListType(1, {})), false },
        { "Color", QColor(Qt::blue), false },
        { "VelocityVectorsColor", QColor(Qt::blue), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mProperty);
        // The spy keeps adding up, so without this the emissions of one case would count in the
        // next.
        refreshes.clear();
        // Qt answers false for a name that is not a declared property, so a misspelt name fails
        // here.
        EXPECT_TRUE(adapter.setProperty(c.mProperty, c.mValue));
        EXPECT_EQ(refreshes.count(), c.mRefresh ? 1 : 0);
        if (c.mRefresh)
            EXPECT_TRUE(refreshes.first().first().toBool());
    }
    EXPECT_TRUE(object.GetShowVelocityVectorsX());
    // Only the index of the written list matters: it had index 1 and no names at all.
    EXPECT_EQ(object.GetShowVelocityVectors(), 1);
    EXPECT_EQ(object.GetColor(), QColor(Qt::blue));
    adapter.SetTrackedObject(nullptr);
}

TEST_F(TrackedObjectAdapterTest, ADestroyedObjectLeavesTheAdapterUnboundAndReadyForAnother)
{
    IOverlayTrackedObject* object = NewTrackedObject();
    ZSinglePointTrackerPropertyAdapter adapter(true, false);
    adapter.SetTrackedObject(object);
    adapter.setProperty("Name", QStringLiteral("  Cart  "));
    // The spaces around the name are trimmed before it is stored.
    EXPECT_EQ(object->GetName(), QStringLiteral("Cart"));
    object->SetVisible(true);
    EXPECT_TRUE(adapter.property("Visible").toBool());

    mOverlay->RemoveTrackedObject(object, false);
    // Nobody told the adapter to let go: it has to notice the removal by itself. The reads below
    // then have no object behind them and must give fallbacks, such as a marker size list that
    // keeps its three names with none selected.
    EXPECT_EQ(adapter.GetTrackedObject(), nullptr);
    EXPECT_EQ(adapter.property("Name").toString(), QStringLiteral("*** Bad value ***"));
    EXPECT_FALSE(adapter.property("Visible").toBool());
    EXPECT_EQ(adapter.property("Opacity").value<ZIntRangeSliderType>(), ZIntRangeSliderType(0, 255, 255));
    EXPECT_EQ(adapter.property("MarkerSize").value<ZListType>().GetIndex(), -1);
    EXPECT_EQ(adapter.property("MarkerSize").value<ZListType>().GetNames().size(), 3);
    EXPECT_TRUE(MetaData(&adapter, "Name").contains(Text(12312)));

    IOverlayTrackedObject* another = NewTrackedObject();
    adapter.SetTrackedObject(another);
    adapter.setProperty("Name", QStringLiteral("Ball"));
    EXPECT_EQ(another->GetName(), QStringLiteral("Ball"));

    // Its context menu and properties go through the workspace, for this adapter alone.
    another->ContextMenuRequested.Raise(another, ContextMenuRequestEventArgs(nullptr));
    // No events are processed in between, so the request must have reached the workspace by the
    // time Raise returns.
    ASSERT_EQ(mWorkspace.mContextMenus.size(), 1);
    EXPECT_EQ(mWorkspace.mContextMenus.first(), QList<QObject*>({ &adapter }));
    emit adapter.signalProperties();
    ASSERT_EQ(mWorkspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(mWorkspace.mPropertyDialogs.first().mObjects.first(), &adapter);
    adapter.SetTrackedObject(nullptr);
}

} // namespace
