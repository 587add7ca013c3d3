/*
 * Checks a progress dialog whose one bar is shared by nested ranges of steps. Each range divides
 * the part of the bar that one step of the range around it covers, and the tracker keeps these
 * parts and the progress made in two lists, Units and Accumulated. Calls come as Start, then
 * BeginStep, AdvanceStep and EndStep for each range, inner ranges closed first; the end of the
 * outermost one runs the bar to 100 and closes the dialog. Time comes from a test clock, so the
 * tests can count the waits of the moving bar exactly. The last test takes the same path through
 * the workspace and its free functions.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A tracker over a window of its own, on the test clock: every 5 ms step of the bar costs 5 ms of
// test time and none of real time. Start lets the work last until the dialog shows, since a hidden
// dialog's bar takes no steps.
class ProgressHarness
{
public:
    QProgressDialog* Start(bool cancellable = true)
    {
        QProgressDialog* dialog = StartHidden(cancellable);
        // The dialog appears by the clock alone, so this replaces half a second of waiting.
        mClock.AdvanceMs(ZNestedProgressDialog::ShowDelayMs);
        EXPECT_TRUE(dialog->isVisible());
        return dialog;
    }
    QProgressDialog* StartHidden(bool cancellable = true)
    {
        return mTracker.Start(cancellable, QStringLiteral("Opening"), QStringLiteral("Cancel"), &mWindow);
    }
    // -1 when there is no dialog, which no bar value can be mistaken for.
    int Value() { return mTracker.Dialog() ? mTracker.Dialog()->value() : -1; }
    // Test time that the call took, in milliseconds.
    qint64 TimeOf(const std::function<void()>& call)
    {
        const qint64 before = mClock.NowMs();
        call();
        return mClock.NowMs() - before;
    }

    // Members are destroyed in reverse order: the tracker goes first, while the window its dialog
    // belongs to and the clock still exist. Keep this order.
    TestClock mClock;
    QWidget mWindow;
    ZNestedProgressDialog mTracker;
};

struct ProgressCase
{
    // Shown as the trace of a failing case, so it states the expected result.
    const char* mName;
    std::function<void(ProgressHarness&)> mRun;
};

} // namespace

TEST(ZNestedProgressDialog, EdgeCases)
{
    const ProgressCase cases[] = {
        { "a range of 4 moves the bar by 25, 25 values 5 ms apart; its end finishes the dialog",
            [](ProgressHarness& h) {
                h.Start();
                ProgressSteps steps(4);
                h.mTracker.BeginStep(&steps);
                for (int i = 1; i <= 4; ++i) {
                    EXPECT_EQ(h.TimeOf([&] { h.mTracker.AdvanceStep(&steps); }), 25 * 5) << i;
                    EXPECT_EQ(h.Value(), 25 * i);
                }
                // The spy has to be attached before EndStep, which destroys the dialog; its count
                // can still be read afterwards.
                QSignalSpy accepted(h.mTracker.Dialog(), &QDialog::accepted);
                EXPECT_EQ(h.TimeOf([&] { h.mTracker.EndStep(&steps); }), 0) << "100 set again";
                EXPECT_EQ(accepted.count(), 1);
                EXPECT_EQ(h.mTracker.Dialog(), nullptr);
                EXPECT_TRUE(h.mTracker.Units().isEmpty());
            } },
        { "a range of 3 moves the bar to 33, 66 and 100",
            [](ProgressHarness& h) {
                h.Start();
                ProgressSteps steps(3);
                h.mTracker.BeginStep(&steps);
                QList<int> values;
                for (int i = 0; i < 3; ++i) {
                    h.mTracker.AdvanceStep(&steps);
                    values << h.Value();
                }
                // Each step is worth 33.33. The bar shows the whole part, 66.67 as 66, but the
                // fractions are kept: adding 33 three times would end at 99.
                EXPECT_EQ(values, QList<int>({ 33, 66, 100 }));
            } },
        { "a range of 5 nested in the first of 2 steps moves the bar to 50; the outer step then stays",
            [](ProgressHarness& h) {
                h.Start();
                ProgressSteps outer(2);
                ProgressSteps inner(5);
                h.mTracker.BeginStep(&outer);
                // The 100 is the whole bar and 50 what one of the two outer steps is worth. The
                // inner range of 5 then adds 50 / 5 = 10.
                EXPECT_EQ(h.mTracker.Units(), QList<double>({ 100, 50 }));
                h.mTracker.BeginStep(&inner);
                EXPECT_EQ(h.mTracker.Units(), QList<double>({ 100, 50, 10 }));
                for (int i = 1; i <= 5; ++i) {
                    h.mTracker.AdvanceStep(&inner);
                    EXPECT_EQ(h.Value(), 10 * i);
                }
                h.mTracker.EndStep(&inner);
                EXPECT_EQ(h.mTracker.Units(), QList<double>({ 100, 50 }));
                // The inner range has already filled this step, 5 * 10 = 50, so the outer advance
                // only confirms the value.
                EXPECT_EQ(h.TimeOf([&] { h.mTracker.AdvanceStep(&outer); }), 0)
                    << "50 set again, nothing more";
                EXPECT_EQ(h.Value(), 50);
                EXPECT_EQ(h.mTracker.Accumulated(), QList<double>({ 50 }));
                h.mTracker.AdvanceStep(&outer);
                EXPECT_EQ(h.Value(), 100);
            } },
        { "a nested range that did 3 of its 5 steps leaves the rest of the step to the outer one",
            [](ProgressHarness& h) {
                h.Start();
                ProgressSteps outer(2);
                ProgressSteps inner(5);
                h.mTracker.BeginStep(&outer);
                h.mTracker.BeginStep(&inner);
                for (int i = 0; i < 3; ++i)
                    h.mTracker.AdvanceStep(&inner);
                h.mTracker.EndStep(&inner);
                EXPECT_EQ(h.Value(), 30);
                // The outer step ends at its own boundary, 1 * 50, whatever the inner range
                // managed. Adding 50 to the 30 reached would give 80.
                h.mTracker.AdvanceStep(&outer);
                EXPECT_EQ(h.Value(), 50);
            } },
        { "a range of 0 moves nothing, and as the outermost its end still runs to 100 and finishes",
            [](ProgressHarness& h) {
                h.Start();
                // A range without steps must not be divided by; it simply adds nothing to the bar.
                ProgressSteps none(0);
                h.mTracker.BeginStep(&none);
                EXPECT_EQ(h.TimeOf([&] { h.mTracker.AdvanceStep(&none); }), 0);
                EXPECT_EQ(h.Value(), 0);
                QSignalSpy accepted(h.mTracker.Dialog(), &QDialog::accepted);
                EXPECT_EQ(h.TimeOf([&] { h.mTracker.EndStep(&none); }), 100 * 5);
                EXPECT_EQ(accepted.count(), 1);
                EXPECT_EQ(h.mTracker.Dialog(), nullptr);
            } },
        { "Start while a dialog shows returns it and adds no second maximum",
            [](ProgressHarness& h) {
                QProgressDialog* first = h.Start();
                // A second 100 in Units would mean that the running operation had been started
                // over inside itself.
                EXPECT_EQ(h.Start(false), first);
                EXPECT_EQ(h.mTracker.Units(), QList<double>({ 100 }));
            } },
        { "Cancel makes the next step throw; after Stop a new Start makes a fresh dialog",
            [](ProgressHarness& h) {
                // The QPointer turns null when the dialog is destroyed, which shows below that
                // Stop does not leave it for later.
                QPointer<QProgressDialog> first = h.Start();
                ProgressSteps steps(4);
                h.mTracker.BeginStep(&steps);
                h.mTracker.AdvanceStep(&steps);
                first->cancel();
                // The exception is caught inside the timed call so that TimeOf can still read the
                // clock. A time of 0 means the cancel is noticed before the first wait.
                EXPECT_EQ(
                    h.TimeOf([&] { EXPECT_THROW(h.mTracker.AdvanceStep(&steps), ProgressCancelException); }),
                    0)
                    << "the first value set throws";
                // The range was left open by the exception; Stop clears it along with the dialog,
                // so the Units of the new start hold nothing but the 100.
                h.mTracker.Stop();
                EXPECT_TRUE(first.isNull());
                QProgressDialog* second = h.Start();
                ASSERT_NE(second, nullptr);
                EXPECT_FALSE(second->wasCanceled());
                EXPECT_EQ(h.mTracker.Units(), QList<double>({ 100 }));
            } },
        { "the outermost end right after a nested end finishes the dialog",
            [](ProgressHarness& h) {
                h.Start();
                ProgressSteps outer(3);
                ProgressSteps inner(2);
                h.mTracker.BeginStep(&outer);
                h.mTracker.AdvanceStep(&outer);
                h.mTracker.BeginStep(&inner);
                h.mTracker.AdvanceStep(&inner);
                h.mTracker.AdvanceStep(&inner);
                // The outer step gave 33.33 and the inner range fills the second one with 2 *
                // 16.67, which makes 66.67, shown as 66.
                EXPECT_EQ(h.Value(), 66);
                h.mTracker.EndStep(&inner);
                // The outer range counted only one of its three steps, yet its end covers the
                // remaining 34 values, 170 ms.
                EXPECT_EQ(h.TimeOf([&] { h.mTracker.EndStep(&outer); }), (100 - 66) * 5);
                EXPECT_EQ(h.mTracker.Dialog(), nullptr);
                EXPECT_TRUE(h.mTracker.Units().isEmpty());
                EXPECT_TRUE(h.mTracker.Accumulated().isEmpty());
            } },
        { "without a dialog every range operation does nothing",
            [](ProgressHarness& h) {
                // Code that reports progress may run with no dialog open, so these calls must
                // neither fail nor leave entries behind for a later Start.
                ProgressSteps steps(2);
                h.mTracker.BeginStep(&steps);
                h.mTracker.AdvanceStep(&steps);
                h.mTracker.EndStep(&steps);
                EXPECT_TRUE(h.mTracker.Units().isEmpty());
                EXPECT_TRUE(h.mTracker.Accumulated().isEmpty());
            } },
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new harness for each case, so neither clock time nor open ranges carry over.
        ProgressHarness harness;
        c.mRun(harness);
    }
}

TEST(ZNestedProgressDialog, TheDialogShowsAfterHalfASecondOfTheProgramsTime)
{
    ProgressHarness h;
    QProgressDialog* dialog = h.StartHidden();
    // One millisecond short of the delay, and then exactly on it: the limit itself counts as
    // reached.
    h.mClock.AdvanceMs(499);
    EXPECT_FALSE(dialog->isVisible());
    h.mClock.AdvanceMs(1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), &h.mWindow);
}

TEST(ZNestedProgressDialog, TheBarTakesNoStepsWhileTheDialogIsHidden)
{
    // An open shorter than the show delay is not slowed by a bar nobody sees.
    ProgressHarness h;
    QProgressDialog* dialog = h.StartHidden();
    ProgressSteps steps(4);
    h.mTracker.BeginStep(&steps);
    // The value jumps from 0 to 25 at once, without the 125 ms that a visible bar would take.
    EXPECT_EQ(h.TimeOf([&] { h.mTracker.AdvanceStep(&steps); }), 0);
    EXPECT_EQ(h.Value(), 25);
    EXPECT_FALSE(dialog->isVisible());

    // Once the work has lasted, the dialog shows and the rest of the bar moves in steps.
    h.mClock.AdvanceMs(ZNestedProgressDialog::ShowDelayMs);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(h.TimeOf([&] { h.mTracker.AdvanceStep(&steps); }), 25 * 5);
    EXPECT_EQ(h.Value(), 50);
    // Ends the first run with its range still open; the next start below gets a new dialog that is
    // hidden again.
    h.mTracker.Stop();

    // A whole open under the show delay: no sleeping at all, the dialog finished and gone.
    h.StartHidden();
    ProgressSteps outer(10);
    // The time covers the final EndStep too, which may not wait either while the dialog is hidden.
    EXPECT_EQ(h.TimeOf([&] {
        h.mTracker.BeginStep(&outer);
        for (int i = 0; i < 10; ++i)
            h.mTracker.AdvanceStep(&outer);
        h.mTracker.EndStep(&outer);
    }),
        0);
    EXPECT_EQ(h.mTracker.Dialog(), nullptr);
}

TEST(ZNestedProgressDialog, AShownOpenSleepsOneStepPerBarValue)
{
    // Ten steps of four nested steps each: every value from 1 to 100 is shown once, 5 ms apart.
    ProgressHarness h;
    h.Start();
    // An outer step is worth 10 and a nested one 2.5, so the first round shows 2, 5, 7 and 10: 2 +
    // 3 + 2 + 3 values, 50 ms. The advance of the outer range then finds its value already set and
    // costs nothing, and so does the final end at 100.
    EXPECT_EQ(h.TimeOf([&] {
        ProgressSteps outer(10);
        h.mTracker.BeginStep(&outer);
        for (int i = 0; i < 10; ++i) {
            ProgressSteps nested(4);
            h.mTracker.BeginStep(&nested);
            for (int j = 0; j < 4; ++j)
                h.mTracker.AdvanceStep(&nested);
            h.mTracker.EndStep(&nested);
            h.mTracker.AdvanceStep(&outer);
        }
        h.mTracker.EndStep(&outer);
    }),
        100 * 5);
    EXPECT_EQ(h.mTracker.Dialog(), nullptr);
}

TEST(ZNestedProgressDialog, AFinishingEndRuns100StepsOfTestTimeInMillisecondsOfRealTime)
{
    ProgressHarness h;
    h.Start();
    ProgressSteps none(0);
    h.mTracker.BeginStep(&none);
    // A second, real clock beside the test clock, to show that the waits are only counted and not
    // slept.
    QElapsedTimer real;
    real.start();
    EXPECT_EQ(h.TimeOf([&] { h.mTracker.EndStep(&none); }), 500);
    // Sleeping for real would take 500 ms.
    EXPECT_LT(real.elapsed(), 500);
}

TEST(ZNestedProgressDialog, AParentThatGoesTakesTheDialogAndItsRangesWithIt)
{
    TestClock clock;
    ZNestedProgressDialog tracker;
    // On the heap because it is deleted in mid-operation, taking the dialog, its child, with it.
    auto* window = new QWidget;
    tracker.Start(true, QString(), QString(), window);
    ProgressSteps steps(2);
    tracker.BeginStep(&steps);
    delete window;
    EXPECT_EQ(tracker.Dialog(), nullptr);
    // The range is still open for its caller, who knows nothing of the closed window. Both calls
    // must do nothing rather than reach for the destroyed dialog.
    tracker.AdvanceStep(&steps);
    tracker.EndStep(&steps);
    QWidget next;
    tracker.Start(true, QString(), QString(), &next);
    // Had the entries of the old range stayed, the list would start with its 100 and 50.
    EXPECT_EQ(tracker.Units(), QList<double>({ 100 }));
}

TEST(ProgressOperations, TheDocumentsCallsReachTheWorkspacesTrackerAndDialog)
{
    TestClock clock;
    TrackingWorkspace workspace;
    IWorkspace* current = GetCurrentWorkspace();
    // Creating the workspace made it the current one. The free functions below take no workspace,
    // so they depend on this.
    ASSERT_EQ(current, &workspace);
    // Opening an archive as the document does: three outer steps, the unpacking of two files nested in
    // the first of three inner steps.
    current->ShowProgress(true, QStringLiteral("Opening"), QString());
    QPointer<QProgressDialog> dialog = workspace.Tracker().Dialog();
    ASSERT_TRUE(dialog);
    ProgressSteps outer(3);
    BeginProgressSteps(outer);
    AdvanceProgressStep(outer);
    // One of three steps, 33.33, shown as 33.
    EXPECT_EQ(dialog->value(), 33);
    ProgressSteps inner(3);
    BeginProgressSteps(inner);
    ProgressSteps files(2);
    BeginProgressSteps(files);
    AdvanceProgressStep(files);
    AdvanceProgressStep(files);
    EndProgressSteps(files);
    // An inner step is worth 33.33 / 3 = 11.11, and the two files fill the first of them: 33.33 +
    // 11.11 = 44.44.
    EXPECT_EQ(dialog->value(), 44);
    // The first of these advances closes the step that the files have already filled and leaves
    // the bar at 44; the other two move it to 55 and 66.
    for (int i = 0; i < 3; ++i)
        AdvanceProgressStep(inner);
    EndProgressSteps(inner);
    EXPECT_EQ(dialog->value(), 66);
    // Again the first advance only closes the step filled by the inner range; the second brings
    // the bar from 66 to 100.
    AdvanceProgressStep(outer);
    AdvanceProgressStep(outer);
    EXPECT_EQ(dialog->value(), 100);
    // The count of finished steps is kept in the caller's own object, not in the tracker.
    EXPECT_EQ(outer.mStepsDone, 3);
    EndProgressSteps(outer);
    EXPECT_TRUE(dialog.isNull());
    // Commands call this whether or not the dialog is still open; with no dialog left it must not
    // count as another hiding.
    current->HideProgress();
    EXPECT_EQ(workspace.mShownCount, 1);
    EXPECT_EQ(workspace.mHiddenCount, 0) << "the outermost range had closed it";

    // A cancel ends the operation at its next step; the command that started it hides the progress.
    current->ShowProgress(true, QString(), QString());
    ProgressSteps steps(4);
    BeginProgressSteps(steps);
    workspace.Tracker().Dialog()->cancel();
    // The exception passes through the free function up to the caller, leaving the range open and
    // the dialog in place.
    EXPECT_THROW(AdvanceProgressStep(steps), ProgressCancelException);
    current->HideProgress();
    EXPECT_EQ(workspace.Tracker().Dialog(), nullptr);
    // This time a dialog was still there to hide, so the count rises.
    EXPECT_EQ(workspace.mHiddenCount, 1);
}
