/*
 * Checks the guard on a page while a collection or an output generation runs there: a stop button
 * on its tab, a disabled close button, and a question when the user presses another tab. The
 * fixture announces both kinds of action through the controller's StateChanged event and the page
 * tools' signals, so the workbook's reaction is tested without a real run. Each test selects page
 * 0 before it announces anything and expects the guard there.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"

#include <QTest>

using namespace ExperimentControls;

namespace {

// Actions running on the first of two pages, started as the controller and the page tools announce
// them.
class WorkbookGuardTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        Invoke("SlotAddNewPage");
        // The added page came in current; the cases start on the first.
        Book().setCurrentIndex(0);
        ASSERT_EQ(Book().currentIndex(), 0);
    }
    // Raises the event with the controller's present state as the old state and the given one as
    // the new. The tests pass 2 to begin a collection and 0 to end it.
    void AnnounceState(int state)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ZExperimentControlEventArgs args(ZNumberedObjectID(), control->GetState(), state, 0, 0, false);
        control->StateChanged.Raise(*control, args);
    }
    void BeginGeneration() { emit PageToolManager::Instance()->SignalGenerationBegun(nullptr, Tool(), 1); }
    WorkbookPageTool* Tool() { return reinterpret_cast<WorkbookPageTool*>(&mToolKey); }
    QWidget* CloseButton(int index) { return Bar().tabButton(index, Bar().CloseButtonSide()); }

    int mToolKey = 0;
};

TEST_F(WorkbookGuardTest, LeavingAGuardedPageAsksWhichActionsToStopAndSwitchesAnyway)
{
    struct Case
    {
        bool mCollecting;
        bool mGenerating;
        ZAskButton::Enum mAnswer;
        int mText;
    };
    // Each set of actions is tried with both answers. The expected text depends on the actions
    // alone: 13150 for generation, 10969 for collection, 13149 for both.
    const Case cases[] = {
        { false, true, ZAskButton::No, 13150 },
        { false, true, ZAskButton::Yes, 13150 },
        { true, false, ZAskButton::No, 10969 },
        { true, false, ZAskButton::Yes, 10969 },
        { true, true, ZAskButton::Yes, 13149 },
        { true, true, ZAskButton::No, 13149 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("collecting %1, generating %2, stop %3")
                         .arg(c.mCollecting)
                         .arg(c.mGenerating)
                         .arg(c.mAnswer == ZAskButton::Yes)
                         .toStdString());
        // The rows share one workbook and the previous row's press left page 1 current, so each
        // round first goes back.
        Book().setCurrentIndex(0);
        WorkbookPage* guarded = Book().GetPage(0);
        if (c.mCollecting)
            AnnounceState(2);
        if (c.mGenerating)
            BeginGeneration();
        ASSERT_NE(Book().GetStopButton(0), nullptr);
        EXPECT_FALSE(CloseButton(0)->isEnabled());

        // The answer must be in place before the press, since the question is asked while the
        // press is handled.
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("StopPageActions"), c.mAnswer);
        QTest::mousePress(&Bar(), Qt::LeftButton, {}, Bar().tabRect(1).center());
        ASSERT_EQ(asker.Requests().size(), 1);
        EXPECT_EQ(asker.Requests()[0].mText, ZResourceManager::GetString(c.mText));
        EXPECT_EQ(Book().currentIndex(), 1);

        // With both actions running, No leaves the stop button, the collection page and the
        // generating flag on the guarded page; Yes clears all three before any end is reported.
        const bool stopped = c.mAnswer == ZAskButton::Yes;
        EXPECT_EQ(Book().GetStopButton(Book().indexOf(guarded)) == nullptr, stopped);
        EXPECT_EQ(Book().GetCollectionPage() == guarded, c.mCollecting && !stopped);
        EXPECT_EQ(Book().IsGeneratingOnPage(Book().indexOf(guarded)), c.mGenerating && !stopped);

        // The actions end as the controller and the tools report it; the guard goes with them.
        if (c.mCollecting)
            AnnounceState(0);
        if (c.mGenerating)
            emit PageToolManager::Instance()->SignalGenerationEnded(nullptr, Tool(), 0);
        // After Yes, the end reports reach a page that is already free and must leave it so.
        EXPECT_EQ(Book().GetStopButton(0), nullptr);
        EXPECT_EQ(Book().GetCollectionPage(), nullptr);
        EXPECT_FALSE(Book().IsGeneratingOnPage(0));
        // Objects passed to deleteLater wait for the event loop; this frees them now, so none
        // lasts into the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WorkbookGuardTest, AGuardedPageCannotBeClosedUntilItsActionsEnd)
{
    Invoke("SlotAddNewPage");
    Book().setCurrentIndex(0);
    BeginGeneration();
    AnnounceState(2);
    EXPECT_FALSE(CloseButton(0)->isEnabled());
    // Idle alone does not free a page that still generates.
    AnnounceState(0);
    EXPECT_NE(Book().GetStopButton(0), nullptr);
    EXPECT_FALSE(CloseButton(0)->isEnabled());
    // A generation that ends with another output still active keeps the guard.
    emit PageToolManager::Instance()->SignalGenerationEnded(nullptr, Tool(), 1);
    EXPECT_NE(Book().GetStopButton(0), nullptr);
    // The last argument decides here: 1 kept the guard, 0 lifts it because the collection has
    // ended too.
    emit PageToolManager::Instance()->SignalGenerationEnded(nullptr, Tool(), 0);
    EXPECT_EQ(Book().GetStopButton(0), nullptr);
    EXPECT_TRUE(CloseButton(0)->isEnabled());

    // A locked page's close button stays disabled after its actions end.
    Book().GetPage(0)->SetLockPage(true);
    // The same end of generation enabled the button above; now the lock must outweigh it.
    BeginGeneration();
    emit PageToolManager::Instance()->SignalGenerationEnded(nullptr, Tool(), 0);
    EXPECT_FALSE(CloseButton(0)->isEnabled());
}

} // namespace
