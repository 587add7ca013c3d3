/*
 * Drives a controller that shows demo objects through the signals those objects emit, and checks
 * when the rows are read again and how much is fetched for it. A request to refresh all properties
 * is posted as an event, so a test delivers it by hand before it looks at the rows; a request for
 * one property, a rebuild or a value notification takes effect before the call returns. Signal
 * spies count the refreshes, and the demo object's own tally of metadata requests shows what was
 * fetched. Spies are made, and the tally emptied, after the first fill, so that only later work
 * counts.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"

#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

void DeliverUpdates()
{
    // A null receiver means every object of this thread, but the type limits the delivery to
    // update events, so no other posted event runs in between.
    QCoreApplication::sendPostedEvents(nullptr, ZUpdatePropertiesEvent::RegisteredEventType);
}

TEST_F(ObjectControllerTest, RequestsInOneLoopTurnMakeOneRefreshWithMetadataWhenAnyAskedForIt)
{
    DemoObject demo;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    QSignalSpy refreshed(&controller, &ZObjectController::SignalUpdateEditor);
    demo.SetTitle("Changed");
    // Whatever the fill asked for must go, or the counts of one per property below would include
    // it.
    demo.mMetaDataRequests.clear();

    // The single true stands between false ones: a queued request has to keep the wish for
    // metadata when later requests come without it.
    emit demo.UpdateProperties(false);
    emit demo.UpdateProperties(true);
    emit demo.UpdateProperties(false);
    emit demo.UpdateProperties(false);
    EXPECT_TRUE(controller.IsUpdatePending());
    EXPECT_EQ(refreshed.count(), 0);
    DeliverUpdates();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(controller.IsUpdatePending());
    EXPECT_TRUE(controller.Rows().contains("General: Title = Changed"));
    // The metadata of every shown property, once.
    EXPECT_EQ(demo.mMetaDataRequests.size(), 24);
    for (auto count = demo.mMetaDataRequests.cbegin(); count != demo.mMetaDataRequests.cend(); ++count)
        EXPECT_EQ(count.value(), 1) << count.key().toStdString();

    // Without a request for metadata, none is fetched.
    demo.mMetaDataRequests.clear();
    emit demo.UpdateProperties(false);
    DeliverUpdates();
    // The spy was not cleared, so 2 is the earlier refresh plus this one.
    EXPECT_EQ(refreshed.count(), 2);
    EXPECT_TRUE(demo.mMetaDataRequests.isEmpty());
}

TEST_F(ObjectControllerTest, ARefreshAskedForDirectlyOrDroppedByClearingNeverRuns)
{
    DemoObject demo;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    QSignalSpy refreshed(&controller, &ZObjectController::SignalUpdateEditor);
    // Called by name and not through an object's signal, the slot queues nothing.
    QMetaObject::invokeMethod(&controller, "SlotUpdateProperties", Q_ARG(bool, true));
    EXPECT_FALSE(controller.IsUpdatePending());

    emit demo.UpdateProperties(false);
    // A request is still waiting here. Clearing has to drop it, so the delivery below finds
    // nothing to refresh.
    controller.ClearObjects();
    DeliverUpdates();
    EXPECT_EQ(refreshed.count(), 0);
    // A cleared controller no longer listens.
    emit demo.UpdateProperties(false);
    EXPECT_FALSE(controller.IsUpdatePending());
}

TEST_F(ObjectControllerTest, OnePropertyIsRefreshedOnItsObjectsWord)
{
    DemoObject demo;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    auto* manager = controller.ManagerOf(QMetaType::QString);
    // The spies watch the whole manager and not one property, so a count of 1 also says that no
    // other property of this manager was touched.
    QSignalSpy updated(manager, &ZPropertyManagerBase::UpdateUI);
    QSignalSpy rebuilt(manager, &ZPropertyManagerBase::ReinitializePropertyUI);
    QSignalSpy edited(manager, qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged));
    demo.SetTitle("Changed");
    demo.mMetaDataRequests.clear();

    // No delivery follows: the row is read right after the signal returns.
    emit demo.UpdateProperty(&demo, "Title", false);
    EXPECT_TRUE(controller.Rows().contains("General: Title = Changed"));
    EXPECT_EQ(updated.count(), 1);
    EXPECT_TRUE(demo.mMetaDataRequests.isEmpty());

    // With metadata: fetched for that property alone.
    controller.Item("General: Title")->setToolTip("stale");
    // The tip planted above disappears only if the fetched metadata is really applied to the item.
    emit demo.UpdateProperty(&demo, "Title", true);
    EXPECT_EQ(controller.Item("General: Title")->toolTip(), "The title above the display");
    EXPECT_EQ(demo.mMetaDataRequests, (QHash<QString, int> { { "Title", 1 } }));

    // A name the object lacks, or a property without metadata, changes nothing.
    emit demo.UpdateProperty(&demo, "NoSuchProperty", false);
    emit demo.UpdateProperty(&demo, "Comment", true);
    emit demo.UpdateProperty(nullptr, "Title", false);

    demo.SetTitle("Again");
    emit demo.ReinitializePropertyUI(&demo, "Title", false);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(controller.Rows().contains("General: Title = Again"));
    // The title changed twice on screen, yet neither change counts as an edit: no ValueChanged and
    // no command on the undo stack.
    EXPECT_EQ(edited.count(), 0);
    EXPECT_TRUE(CommandTexts().isEmpty());
}

TEST_F(ObjectControllerTest, ARebuildShowsTheObjectsAgainAndARefreshRemarksSharedItems)
{
    DemoObject first;
    DemoObject second;
    TestObjectController controller;
    controller.SetObjects({ { &first, true }, { &second, true } });
    ASSERT_TRUE(controller.Rows().contains("General: Title = Demo"));

    // One row stands for both objects. With "Demo" and "Other" it shows the mark for differing
    // values; once both hold "Other" it shows the common value again, although only one object
    // announced its change each time.
    second.SetTitle("Other");
    emit second.UpdateProperties(false);
    DeliverUpdates();
    EXPECT_TRUE(controller.Rows().contains("General: Title = (values differ)"));
    first.SetTitle("Other");
    emit first.UpdateProperties(false);
    DeliverUpdates();
    EXPECT_TRUE(controller.Rows().contains("General: Title = Other"));

    // One object asks, but both are shown again, and at once: nothing is delivered before the rows
    // are counted.
    emit first.RebuildBrowser();
    EXPECT_EQ(controller.GetObjects().size(), 2);
    EXPECT_EQ(controller.Rows().size(), 38);
    EXPECT_TRUE(controller.Rows().contains("General: Title = Other"));
}

TEST_F(ObjectControllerTest, TheValueNotifyAnnouncesWithoutWriting)
{
    DemoObject demo;
    TestObjectController controller;
    controller.SetObject(&demo, true);
    // The value goes to the object's notification only; its title stays "Demo".
    QMetaObject::invokeMethod(&controller, "SlotValueNotify",
        Q_ARG(QtProperty*, controller.Item("General: Title")), Q_ARG(QVariant, QStringLiteral("Preview")));
    EXPECT_EQ(demo.mNotified, QVariantList({ "Preview" }));
    EXPECT_EQ(demo.GetTitle(), "Demo");
}

} // namespace
