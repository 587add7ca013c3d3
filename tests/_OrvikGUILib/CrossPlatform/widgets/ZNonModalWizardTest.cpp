/*
 * Drives a wizard widget through its page navigation and its sliding layout, and checks what it
 * shows after each move. One fixture runs its cases in both the stacked and the responsive mode,
 * with pages that write their hook calls to one shared log, so a test clears that log before the
 * move it judges. The other fixture puts real step pages into a shown responsive wizard and
 * advances a test clock by hand, which lets a test look at a slide while it is still running. Both
 * set the start id before they register pages and then find page 0 current.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page that records its hooks and answers as the test sets.
class RecordingPage : public ZResponsiveStepPage
{
public:
    // The log is held by reference and shared by the pages of one fixture, so the entries of
    // different pages keep the order in which the wizard made the calls.
    RecordingPage(ZNonModalWizard* wizard, QStringList& log, const QString& name)
        : ZResponsiveStepPage(wizard)
        , mLog(log)
        , mName(name)
    {
    }
    void InitializePage() override { mLog << mName + QStringLiteral(" init"); }
    void CleanupPage() override { mLog << mName + QStringLiteral(" cleanup"); }
    // The number is the id the wizard hands in, the page it came from. It is -1 when there is
    // none, as after a restart.
    void PageEntered(int previous) override { mLog << mName + QStringLiteral(" entered %1").arg(previous); }
    void PageLeft(int next) override { mLog << mName + QStringLiteral(" left %1").arg(next); }
    // These answers come from plain fields that a test changes without a signal, so the wizard can
    // learn of a change only by asking again, for instance when the test emits completeChanged or
    // commitChanged.
    bool IsCommitPage() const override { return mCommit; }
    bool IsComplete() const override { return mComplete; }
    bool ValidatePage() override { return mValid; }

    QStringList& mLog;
    QString mName;
    bool mCommit = false;
    bool mComplete = true;
    bool mValid = true;
};

// A wizard of pages 0, 1 and 5 starting at 0.
class Wizard : public ::testing::TestWithParam<int>
{
protected:
    Wizard()
        : mWizard(nullptr, GetParam())
    {
        mWizard.SetStartId(0);
        // The gap between 1 and 5 matters: it tells apart a wizard that goes to the next
        // registered id from one that merely adds 1.
        for (int id : { 0, 1, 5 }) {
            mPages[id] = new RecordingPage(&mWizard, mLog, QString::number(id));
            mWizard.SetPage(id, mPages[id]);
        }
    }
    // Text that is no number reads as 0, which cannot pass for a real step because steps count
    // from 1.
    int Step(int id) const { return mPages[id]->GetStepIndicator()->text().toInt(); }
    QPushButton* Next() const { return mWizard.Button(ZNonModalWizard::NextButton); }
    QPushButton* Back() const { return mWizard.Button(ZNonModalWizard::BackButton); }

    // The clock and the log stand ahead of the wizard so that they are built before it and
    // destroyed after it; a hook running while the wizard goes down still has a list to write to.
    TestClock mClock;
    QStringList mLog;
    ZNonModalWizard mWizard;
    // Indexed by page id, so slots 2 to 4 stay null and Step may be asked only for 0, 1 or 5.
    RecordingPage* mPages[6] = {};
};

} // namespace

TEST_P(Wizard, NextFollowsTheRegisteredIdsAndFinishesAfterTheLast)
{
    EXPECT_EQ(mPages[1]->NextId(), 5);
    EXPECT_EQ(mPages[5]->NextId(), -1);
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
    EXPECT_EQ(Step(0), 1);
    EXPECT_FALSE(Back()->isEnabled());

    QSignalSpy finished(&mWizard, &ZNonModalWizard::wizardFinished);
    QSignalSpy changed(&mWizard, &ZNonModalWizard::currentIdChanged);
    // Drops whatever was logged while the fixture was built, so that the list below holds this one
    // move.
    mLog.clear();
    mWizard.next();
    // The old page is left before the new one is initialized and entered. Going forward cleans
    // nothing up, so page 0 keeps its state for the way back.
    EXPECT_EQ(mLog, QStringList({ "0 left 1", "1 init", "1 entered 0" }));
    EXPECT_EQ(Step(1), 2);
    mWizard.next();
    EXPECT_EQ(mWizard.GetCurrentId(), 5);
    // The step number is the position in the history and not the id: with 0, 1 and 5 visited, page
    // 5 is step 3.
    EXPECT_EQ(Step(5), 3);
    EXPECT_TRUE(Back()->isEnabled());
    EXPECT_EQ(mWizard.GetHistory(), QList<int>({ 0, 1, 5 }));
    EXPECT_EQ(changed.size(), 2);
    // Page 5 has no next id, so this call finishes instead of moving. The current id stays 5,
    // which is why going back still works afterwards.
    mWizard.next();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(mWizard.GetCurrentId(), 5);

    mLog.clear();
    mWizard.back();
    EXPECT_EQ(mWizard.GetCurrentId(), 1);
    // Going back cleans up the page that is left and enters the earlier one without initializing
    // it again.
    EXPECT_EQ(mLog, QStringList({ "5 left 1", "5 cleanup", "1 entered 5" }));
    EXPECT_EQ(Step(1), 2);
    mWizard.back();
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
    EXPECT_FALSE(Back()->isEnabled());
    mWizard.back();
    EXPECT_EQ(mWizard.GetCurrentId(), 0) << "nothing before the start";
}

TEST_P(Wizard, AnInvalidPageStaysAndTheCommitPageReadsFinish)
{
    QSignalSpy finished(&mWizard, &ZNonModalWizard::wizardFinished);
    // A page that refuses validation stops next() before anything else: no move and no finish.
    mPages[0]->mValid = false;
    mWizard.next();
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
    EXPECT_EQ(finished.size(), 0);

    mPages[0]->mValid = true;
    mPages[1]->mCommit = true;
    mPages[1]->mComplete = false;
    mWizard.next();
    // Page 5 still follows page 1, so the finish text comes from the commit flag and not from
    // being last.
    EXPECT_EQ(Next()->text(), ZNonModalWizard::DefaultButtonText(ZNonModalWizard::FinishText));
    EXPECT_FALSE(Next()->isEnabled());
    mPages[1]->mComplete = true;
    emit mPages[1]->completeChanged();
    EXPECT_TRUE(Next()->isEnabled());

    // A page that is not current changes nothing on the button.
    mPages[5]->mCommit = false;
    // Page 5 is neither commit nor complete here. Had the wizard answered its signal as if it were
    // current, the button would have lost the finish text and been disabled.
    mPages[5]->mComplete = false;
    emit mPages[5]->commitChanged();
    EXPECT_EQ(Next()->text(), ZNonModalWizard::DefaultButtonText(ZNonModalWizard::FinishText));
    EXPECT_TRUE(Next()->isEnabled());
    mWizard.back();
    EXPECT_EQ(Next()->text(), ZNonModalWizard::DefaultButtonText(ZNonModalWizard::NextButton));
}

TEST_P(Wizard, RestartCleansUpTheWayBackAndStartsCountingAgain)
{
    mWizard.next();
    mWizard.next();
    mLog.clear();
    mWizard.restart();
    // The current page is left first, then the history is cleaned up from the newest page to the
    // oldest, the start page included. Only then is page 0 initialized anew and entered, with -1
    // because no page precedes it.
    EXPECT_EQ(
        mLog, QStringList({ "5 left 0", "5 cleanup", "1 cleanup", "0 cleanup", "0 init", "0 entered -1" }));
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
    EXPECT_EQ(mWizard.GetHistory(), QList<int>({ 0 }));
    EXPECT_EQ(Step(0), 1);
    EXPECT_FALSE(Back()->isEnabled());
    mLog.clear();
    // The history holds just page 0 again, so this call has nowhere to go, and the empty log shows
    // that no hook ran.
    mWizard.back();
    EXPECT_TRUE(mLog.isEmpty());
    mWizard.next();
    EXPECT_EQ(Step(1), 2);
}

TEST_P(Wizard, ATakenIdKeepsItsFirstPage)
{
    auto* second = new RecordingPage(&mWizard, mLog, QStringLiteral("other"));
    mWizard.SetPage(1, second);
    EXPECT_EQ(mWizard.Page(1), mPages[1]);
    EXPECT_EQ(mWizard.PageIds(), QList<int>({ 0, 1, 5 }));
    // The refused page is not registered at all: it has no id, and therefore no next id either.
    EXPECT_EQ(mWizard.PageId(second), -1);
    EXPECT_EQ(second->NextId(), -1);
    mWizard.next();
    // The wizard is not shown in this fixture, so isVisible would be false for every page.
    // isVisibleTo asks whether the page would appear once the wizard did.
    EXPECT_FALSE(second->isVisibleTo(&mWizard));
    EXPECT_EQ(mWizard.LastPageId(), 5);
    mLog.clear();
    // Setting the current id again is no switch.
    mWizard.SetStartId(0);
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
}

// The casts match the int parameter of the fixture, which passes it to the wizard as its mode.
INSTANTIATE_TEST_SUITE_P(StackedAndResponsive, Wizard,
    ::testing::Values(int(ZNonModalWizard::StackedMode), int(ZNonModalWizard::ResponsiveMode)));

namespace {

// Three real pages with content in a wizard that is actually shown, because visibility and
// geometry can be checked only then.
class ResponsiveWizard : public ::testing::Test
{
protected:
    ResponsiveWizard()
    {
        mWizard.SetStartId(0);
        for (int id = 0; id < 3; ++id) {
            mPages[id] = new ZResponsiveStepPage(&mWizard);
            mPages[id]->SetTitleText(QStringLiteral("Step prompt number %1").arg(id + 1));
            auto* content = new QLabel(QStringLiteral("Content of step %1").arg(id + 1));
            content->setMinimumHeight(40);
            mPages[id]->SetContentWidget(content);
            mWizard.SetPage(id, mPages[id]);
        }
        mWizard.resize(400, 700);
        mWizard.show();
        Settle();
    }
    // The slide in hand runs to its end on the test clock.
    void Settle()
    {
        // The extra 20 ms carry the clock past the end of the slide. Processing events afterwards
        // delivers pending layout requests, without which the geometry checks could read old
        // positions.
        mClock.AdvanceMs(ZNonModalWizard::SlideMs + ZClockedStep);
        QCoreApplication::processEvents();
    }
    static constexpr int ZClockedStep = 20;

    TestClock mClock;
    ZNonModalWizard mWizard { nullptr, ZNonModalWizard::ResponsiveMode };
    ZResponsiveStepPage* mPages[3] = {};
};

} // namespace

TEST_F(ResponsiveWizard, ANewStepSlidesOpenBelowTheOthersAndBackSlidesItShut)
{
    EXPECT_TRUE(mPages[0]->isVisible());
    EXPECT_FALSE(mPages[1]->isVisible());
    mWizard.next();
    EXPECT_TRUE(mPages[1]->isVisible());
    mClock.AdvanceMs(ZNonModalWizard::SlideMs / 2);
    // The slide works through the maximum height, so half way the limit must still be below the
    // height the step wants. A step that jumped open would fail here.
    EXPECT_LT(mPages[1]->maximumHeight(), mPages[1]->sizeHint().height()) << "half way";
    Settle();
    // Once open, the step has Qt's default maximum height again, so the slide leaves no limit
    // behind.
    EXPECT_EQ(mPages[1]->maximumHeight(), 16777215);
    EXPECT_TRUE(mPages[0]->isVisible()) << "a step left forward stays";
    // QRect's bottom is the last row inside the rectangle, so a step placed directly below has a
    // top one greater.
    EXPECT_GE(mPages[1]->geometry().top(), mPages[0]->geometry().bottom());
    EXPECT_GE(mPages[1]->height(), mPages[1]->sizeHint().height() - 1);

    mWizard.back();
    // The page must stay visible while it shuts and is hidden only at the end, with its limit left
    // at 0.
    EXPECT_TRUE(mPages[1]->isVisible()) << "sliding shut";
    Settle();
    EXPECT_FALSE(mPages[1]->isVisible());
    EXPECT_EQ(mPages[1]->maximumHeight(), 0);
    EXPECT_EQ(mWizard.GetCurrentId(), 0);
}

// A host that gives the wizard less height than its steps take: once the steps scroll, the button bar
// stays whole inside the wizard below them, and the steps keep their order and their own heights.
TEST_F(ResponsiveWizard, ScrolledStepsKeepTheButtonBarInViewBelowThem)
{
    mWizard.ScrollSteps();
    mWizard.next();
    Settle();
    mWizard.next();
    Settle();
    // The contents alone need 3 * 40 = 120 of these 150 pixels, before titles and button bar, so
    // the steps have to scroll.
    mWizard.resize(400, 150);
    QCoreApplication::processEvents();
    QPushButton* next = mWizard.Button(ZNonModalWizard::NextButton);
    const QRect place(next->mapTo(&mWizard, QPoint()), next->size());
    EXPECT_TRUE(mWizard.rect().contains(place))
        << place.top() << ".." << place.bottom() << " of " << mWizard.height();
    // The rectangle test above would miss a button that lies inside the wizard but is clipped by a
    // parent in between; the visible region shows such a cut.
    EXPECT_EQ(next->visibleRegion().boundingRect(), next->rect()) << "the bar is cut off";
    for (int id = 0; id < 3; ++id)
        EXPECT_GE(mPages[id]->height(), mPages[id]->sizeHint().height() - 1) << "step " << id + 1;
    EXPECT_GE(mPages[2]->geometry().top(), mPages[1]->geometry().bottom());
    // The steps below the fold are reached by the area's scroll bar.
    auto* steps = mWizard.findChild<QScrollArea*>(QStringLiteral("WizardStepsArea"));
    ASSERT_NE(steps, nullptr);
    // A maximum above 0 means that the steps are taller than the area showing them.
    EXPECT_GT(steps->verticalScrollBar()->maximum(), 0);
}

// Going back while the step still slides open ends that slide first, so the two never fight.
TEST_F(ResponsiveWizard, BackDuringASlideEndsItFirst)
{
    mWizard.next();
    mClock.AdvanceMs(ZNonModalWizard::SlideMs / 3);
    // No Settle comes before this, so the opening slide has run for only a third of its time.
    mWizard.back();
    Settle();
    EXPECT_FALSE(mPages[1]->isVisible());
    EXPECT_EQ(mPages[1]->maximumHeight(), 0);
    // Opening once more proves that the limit of 0 left by the closing slide is lifted again.
    mWizard.next();
    Settle();
    EXPECT_TRUE(mPages[1]->isVisible());
    EXPECT_EQ(mPages[1]->maximumHeight(), 16777215);
}

TEST_F(ResponsiveWizard, ThreeStepsArePicturedForPeopleToLookAt)
{
    mWizard.next();
    Settle();
    mWizard.next();
    Settle();
    EXPECT_EQ(mPages[2]->GetStepIndicator()->text(), QStringLiteral("3"));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder exists, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ResponsiveWizard.png");
    // Only the saving is checked; how the picture looks is left to whoever opens it.
    ASSERT_TRUE(mWizard.grab().save(path)) << path.toStdString();
}
