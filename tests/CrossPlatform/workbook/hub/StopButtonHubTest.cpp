/*
 * Runs a hub recording on one page and a generation on another, shifts their tabs, and checks that
 * the stop button found at the recording page's new index ends that recording and leaves the
 * generation going.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include <QAbstractButton>

namespace {

// A workbook over the controller recording from a probe on the hub.
class StopButtonHubTest : public HubRecordingFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that call, so the workbook must be
        // kept from starting here.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override
    {
        Stop();
        HubRecordingFixture::TearDown();
    }
};

TEST_F(StopButtonHubTest, AMovedTabsStopButtonStopsItsOwnPageOnly)
{
    Invoke("SlotAddNewPage");
    WorkbookPage* recording = Book().GetPage(0);
    WorkbookPage* generating = Book().GetPage(1);
    int toolKey = 0;
    // The address of a local serves only as a distinct tool key; it points at no tool and must not
    // be dereferenced.
    auto* tool = reinterpret_cast<WorkbookPageTool*>(&toolKey);
    Book().setCurrentIndex(1);
    emit PageToolManager::Instance()->SignalGenerationBegun(nullptr, tool, 1);
    Book().setCurrentIndex(0);

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(500);
    ASSERT_EQ(Book().GetCollectionPage(), recording);

    // The recording page's tab moves behind the other, then the master page takes tab 0.
    Bar().moveTab(0, 1);
    Invoke("SlotEditMasterPage");
    // The index goes from 0 to 1 by the tab move, then to 2 once the master page takes tab 0.
    ASSERT_EQ(Book().indexOf(recording), 2);
    auto* stop = qobject_cast<QAbstractButton*>(Book().GetStopButton(2));
    ASSERT_NE(stop, nullptr);
    stop->click();

    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(Book().GetCollectionPage(), nullptr);
    EXPECT_EQ(Book().GetStopButton(Book().indexOf(recording)), nullptr);
    EXPECT_EQ(SamplesOfRun(run.GetNumber()), QStringLiteral("run %1: 5 samples").arg(run.GetNumber()));
    // The other page's generation goes on, guarded.
    EXPECT_TRUE(Book().IsGeneratingOnPage(Book().indexOf(generating)));
    EXPECT_NE(Book().GetStopButton(Book().indexOf(generating)), nullptr);
}

} // namespace
