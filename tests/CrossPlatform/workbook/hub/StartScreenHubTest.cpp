// The start screen's quick starts follow the interfaces and sensors on the real hub.
#include "tests/CrossPlatform/workbook/StartScreenFixture.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "CrossPlatform/workbook/ESQuickStartItem.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <tuple>

namespace {

// Joins the real hub and data repository with a running workbook, so that hub events reach the
// start screen of the active page.
class StartScreenHubTest : public HubRepositoryFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself. The same holds for Start, hence the wrapper around it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SamplingCatalog::Load());
        // Reset here and again in TearDown, so numbering neither carries over from an earlier test
        // nor leaks into a later one.
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        ZExperimentControl::Instance()->Initialize();
        mFolders.Use();
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(Screen().IsEntryForm());
    }
    void TearDown() override
    {
        // The workbook stops first, while the experiment control and the hub it works with still
        // exist.
        Stop();
        mFolders.Restore();
        ZExperimentControl::Instance()->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }
    // Looks the screen up through the active page on each call, so no test holds on to a screen
    // that might have been replaced.
    WorkbookPageEmptyStartup& Screen()
    {
        return *Book().GetActivePage()->GetContentScene()->GetStartScreen();
    }
    // The type also forms the name, so type 5 gives "I5". The channels are built here because
    // tests place sensors on them next. Tests then call UpdateStartUp or raise
    // OnInterfaceConnected to refresh the screen.
    RecordingInterface* Connect(int type)
    {
        RecordingInterface* iface = AddInterface(QStringLiteral("I%1").arg(type), type);
        iface->SetConnected(true);
        EXPECT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
        return iface;
    }
    // Strips the folders and keeps the screen's order, so expectations do not depend on where the
    // files lie.
    QStringList Files()
    {
        QStringList files;
        for (const ESQuickStartItem* item : Screen().GetQuickStarts())
            files << QFileInfo(item->GetFilePath()).fileName();
        return files;
    }

    OrvikHardware* mHub = nullptr;
    StartScreenFolders mFolders;
};

} // namespace

TEST_F(StartScreenHubTest, ASensorBoundQuickStartComesAndGoesWithItsSensorAndOtherSensorsChangeNothing)
{
    RecordingInterface* iface = Connect(5);
    Screen().UpdateStartUp();
    // The group of type 5 is empty.
    EXPECT_TRUE(Screen().GetQuickStarts().isEmpty());

    // Counting rebuilds is stricter than comparing the lists: a needless rebuild that ended in the
    // same empty list would still be caught.
    const int rebuilds = Screen().GetRebuildCount();
    OrvikSensor* other = iface->PlaceSensor(SamplingCatalog::FastSensor, 1);
    ASSERT_NE(other, nullptr);
    other->Announce();
    EXPECT_EQ(Screen().GetRebuildCount(), rebuilds);

    OrvikSensor* probe = iface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
    ASSERT_NE(probe, nullptr);
    probe->Announce();
    // Exactly one rebuild for the announced sensor, which also shows that the earlier one added
    // none.
    EXPECT_EQ(Screen().GetRebuildCount(), rebuilds + 1);
    EXPECT_EQ(Files(), QStringList { "probe.vlm" });
    // Fitted as two balanced lines.
    EXPECT_EQ(
        Screen().GetQuickStarts().first()->GetText().replace('\n', ' '), ZResourceManager::GetString(13322));

    // Kept for undo, as a removal by the user is: the controller's settings still name it.
    ASSERT_TRUE(mHub->RemoveSensor(probe, true, nullptr));
    // The list is empty right after the removal, with no call to UpdateStartUp, so the screen
    // reacts to the hub itself.
    EXPECT_TRUE(Screen().GetQuickStarts().isEmpty());
}

TEST_F(StartScreenHubTest, EightQuickStartsTakeOneRowOfSixOnASmallPageAndThreeTakeARowOfFour)
{
    ASSERT_TRUE(Screen().IsSmallScene());
    // A connected interface rebuilds the screen.
    Korvel::InterfaceEventArgs connected(Connect(6));
    mHub->OnInterfaceConnected.Raise(*mHub, connected);
    const QList<ESQuickStartItem*>& eight = Screen().GetQuickStarts();
    // All eight items exist although only six fit. The last two stay in the list with an empty
    // bounding rectangle, so the size of the list does not tell how many are visible.
    ASSERT_EQ(eight.size(), 8);
    const QRectF area = Screen().GetQuickStartArea();
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(eight.at(i)->pos().y(), eight.first()->pos().y()) << i;
        EXPECT_NEAR(eight.at(i)->GetCellSize().width(), area.width() / 6, 1e-9) << i;
    }
    EXPECT_TRUE(eight.at(6)->boundingRect().isEmpty());
    EXPECT_TRUE(eight.at(7)->boundingRect().isEmpty());
    QVector<QuickStartEntry> entries;
    EXPECT_EQ(Screen().CollectQuickStartEntries(entries), 8);
    EXPECT_TRUE(entries.first().mFilePath.endsWith("six/1.vlm"));
    // Below the main area.
    EXPECT_GE(eight.first()->pos().y(), Screen().GetMainArea().bottom());

    // The old interface has to go first, so that the group of type 4 replaces the group of type 6.
    mHub->RemoveInterface(mHub->GetInterfaces().first(), false, false);
    Connect(4);
    Screen().UpdateStartUp();
    const QList<ESQuickStartItem*>& three = Screen().GetQuickStarts();
    ASSERT_EQ(Files(), QStringList({ "a.vlm", "b.vlm", "c.vlm" }));
    const QRectF row = Screen().GetQuickStartArea();
    // Three items still get quarter cells and are not stretched to thirds. In a row 400 wide each
    // cell is 100, so the third item must end at or before 300.
    for (ESQuickStartItem* item : three)
        EXPECT_NEAR(item->GetCellSize().width(), row.width() / 4, 1e-9);
    // The fourth cell stays empty.
    EXPECT_LE(three.last()->pos().x() + three.last()->GetItemSize().width(), row.left() + row.width() * 0.75);
}

TEST_F(StartScreenHubTest, AFinishedHarvestTurnsThePageToItsLayoutsInOneUndoStep)
{
    // Only the difference counts, so steps already on the stack do not matter.
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // None of these may turn the page: not finished, finished but failed, finished but cancelled.
    // The progress is 100 in each, so that number alone must not count as success.
    for (const auto& [finished, failed, cancel] :
        { std::tuple(false, false, false), std::tuple(true, true, false), std::tuple(true, false, true) }) {
        Korvel::HarvestDataProgressEventArgs progress(nullptr, 100, finished, failed, cancel);
        mHub->OnHarvestDataProgress.Raise(*mHub, progress);
    }
    EXPECT_TRUE(Screen().IsEntryForm());
    Korvel::HarvestDataProgressEventArgs done(nullptr, 100, true, false, false);
    mHub->OnHarvestDataProgress.Raise(*mHub, done);
    EXPECT_FALSE(Screen().IsEntryForm());
    // One step for the whole change, so the single Undo below must bring the entry form back.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    Undo();
    EXPECT_TRUE(Screen().IsEntryForm());
}
