/*
 * Drives the curve-fit panel on a scripted fit and checks its texts, buttons, states and undo
 * steps. A test hands a fit to SetCurveFit(), types into the row edits or clicks the panel's
 * buttons, and then reads what reached the fit: initial values, expression, number of terms and
 * how often it was started. In the other direction it changes the fit's fields and calls Notify(),
 * which the panel must follow without losing what was typed. Steps go through the program-wide
 * ZUndoStack, which has to be set up before the panel is used and is destroyed after it.
 */
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/graphtools/CheckBox.h"
#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/CurveFitTitleWidget.h"
#include "CrossPlatform/graphtools/FitResultsWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/NumberOfTermsWidget.h"
#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "CrossPlatform/graphtools/ProgressStatusWidget.h"
#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "CrossPlatform/graphtools/UserDefinedExpressionUndoCmd.h"
#include "CrossPlatform/graphtools/UserDefinedTermWidget.h"
#include "CrossPlatform/graphtools/ZCurveFitChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The panel on a scripted linear fit (y = 2x + 1) with the program's texts and the recording undo
// stack.
class CurveFitEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramLanguage(QStringLiteral("enu"));
        // The stack is reached through a program-wide instance, so it has to exist before a button
        // of the panel pushes a step.
        ZUndoStack::Initialize(true);
        mFit = std::make_unique<ScriptedCurveFit>(1);
        mFit->ScriptLine();
        // The initial values 3.0 and 0.5 differ from the fitted 2 and 1, so a test can tell which
        // of the two a row or a getter gives.
        mFit->mParameters[0].mInitial = 3.0;
        mFit->mParameters[1].mInitial = 0.5;
        mPanel = std::make_unique<VNCurveFitEditor>();
    }
    void TearDown() override
    {
        // The panel goes while its fit still exists, then the undo stack with the steps made for
        // that fit, and the fit last. What is still queued is delivered after that.
        mPanel.reset();
        ZUndoStack::DestroyInstance();
        mFit.reset();
        QCoreApplication::sendPostedEvents();
    }
    // The row is asked for at each call because the panel drops it with the fit. Once a fit has
    // been taken away it is null, so these three helpers need a fit in the panel.
    QPushButton* TryFit() const { return mPanel->GetButtonRow()->GetTryFitButton(); }
    QPushButton* Reset() const { return mPanel->GetButtonRow()->GetResetButton(); }
    QPushButton* Cancel() const { return mPanel->GetButtonRow()->GetCancelButton(); }
    // The index is that of the fit's parameter and is not checked. Adding or removing a term
    // changes the number of edits, so tests ask again instead of keeping the pointer.
    InitialValueTextBox* Edit(int index) const
    {
        return mPanel->GetParameterRows()->GetInitialValueEdits()[index];
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // Tests compare this with a value noted earlier, so that a difference of one means one new
    // step, whatever the stack held before.
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }

    std::unique_ptr<ScriptedCurveFit> mFit;
    std::unique_ptr<VNCurveFitEditor> mPanel;
};

TEST_F(CurveFitEditorTest, AFitShowsItsRowsTheSameFitRebuildsNothingAndNullEmptiesThePanel)
{
    int raised = 0;
    ICurveFitControls* announced = nullptr;
    // Counts the events and keeps the fit last announced. It writes through pointers to the test's
    // own variables, which must be set before the handler is added.
    struct Listener : ZEventHandlerHost
    {
        int* count;
        ICurveFitControls** fit;
        void On(QObject&, ZCurveFitChangedEventArgs& args)
        {
            ++*count;
            *fit = args.mCurveFit;
        }
    } listener;
    listener.count = &raised;
    listener.fit = &announced;
    mPanel->CurveFitChangedEvent.AddHandler(ZTwoArgDelegate(&listener, &Listener::On));

    EXPECT_EQ(mPanel->GetTitleRow()->GetTitleLabel()->text(), Text(18116));
    // Before the first fit the button row exists but is hidden; after a fit is taken away it is
    // null, as checked further down. A reader of the row has to expect both.
    EXPECT_TRUE(mPanel->GetButtonRow()->isHidden());
    mPanel->SetCurveFit(mFit.get());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(announced, mFit.get());
    EXPECT_EQ(mPanel->GetTitleRow()->GetTitleLabel()->text(),
        Text(18118).replace("%1", mFit->mName).replace("%2", mFit->mExpression));
    ASSERT_NE(mPanel->GetParameterRows(), nullptr);
    EXPECT_EQ(mPanel->GetParameterRows()->GetInitialValueEdits().size(), 2);
    EXPECT_EQ(mPanel->GetResultsRow()->GetValueLabels().size(), 3);
    // The terms row exists for fits whose number of terms can change; for a line the pointer stays
    // null.
    EXPECT_EQ(mPanel->GetTermsRow(), nullptr);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitted);
    EXPECT_FALSE(TryFit()->isEnabled());
    EXPECT_TRUE(Reset()->isEnabled());
    EXPECT_FALSE(Cancel()->isEnabled());
    // These are the fitted values 2 and 1, not the initial values 3.0 and 0.5.
    EXPECT_EQ(mPanel->GetParameterValues(), QList<double>({ 2.0, 1.0 }));

    const int rebuilt = mPanel->GetRebuildCount();
    CurveFitTermWidget* rows = mPanel->GetParameterRows();
    // Setting the fit already shown must keep the rows, which could hold a value being typed, and
    // must not announce a change: the counter stays at 1.
    mPanel->SetCurveFit(mFit.get());
    EXPECT_EQ(mPanel->GetRebuildCount(), rebuilt);
    EXPECT_EQ(mPanel->GetParameterRows(), rows);
    EXPECT_EQ(raised, 1);

    // A progress notice that changes no row updates the texts in place.
    mFit->mParameters[0].mValue = 2.5;
    mFit->Notify();
    EXPECT_EQ(mPanel->GetRebuildCount(), rebuilt);
    ZNumberFormatter values = mFit->GetNumberFormatter(0);
    EXPECT_EQ(mPanel->GetParameterRows()->GetValueLabels()[0]->text(), values.FormatValue(2.5));

    mPanel->SetCurveFit(nullptr);
    EXPECT_EQ(mPanel->GetTitleRow()->GetTitleLabel()->text(), Text(18116));
    EXPECT_EQ(mPanel->GetButtonRow(), nullptr);
    EXPECT_EQ(mPanel->GetParameterRows(), nullptr);
    EXPECT_EQ(mPanel->GetSpinner(), nullptr);
    // The panel has to take itself off the fit's listeners, or the fit would go on telling a panel
    // that no longer shows it.
    EXPECT_TRUE(mFit->mListeners.isEmpty());
    mPanel->SetCurveFit(mFit.get());
    EXPECT_NE(mPanel->GetParameterRows(), nullptr);
    EXPECT_NE(mPanel->GetButtonRow(), nullptr);
    // The listener ends with this test body while the panel lives on until TearDown(), so the
    // handler must come off here. A delegate built anew from the same object and method is enough
    // to name it.
    mPanel->CurveFitChangedEvent.RemoveHandler(ZTwoArgDelegate(&listener, &Listener::On));
}

TEST_F(CurveFitEditorTest, CancelShowsTheOldValuesAndTryFitThenAppliesThem)
{
    mPanel->SetCurveFit(mFit.get());
    Edit(0)->setText(QStringLiteral("7"));
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Edited);
    // The typed value waits in mPendingValues. It reaches the fit when Try Fit is clicked, which
    // is why Cancel can still drop it.
    EXPECT_EQ(mPanel->mPendingValues[0], 7.0);
    EXPECT_TRUE(TryFit()->isEnabled());
    EXPECT_TRUE(Cancel()->isEnabled());

    Cancel()->click();
    // The text is read with the program's locale, so the number is compared and not the way it is
    // written.
    EXPECT_EQ(QLocale().toDouble(Edit(0)->text()), 3.0);
    EXPECT_FALSE(Cancel()->isEnabled());
    // After Cancel the row is back at 3.0 and there is nothing more to take back, but Try Fit
    // stays enabled so that the old values can be fitted again.
    EXPECT_TRUE(TryFit()->isEnabled());
    EXPECT_EQ(mPanel->mPendingValues[0], 3.0);

    const int index = UndoIndex();
    TryFit()->click();
    // Applying counts as a step and starts the fit even though the values equal those the fit
    // already had.
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_EQ(mFit->mParameters[0].mInitial, 3.0);
    EXPECT_EQ(mFit->mStarts, 1);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitting);
    EXPECT_EQ(TryFit()->text(), Text(VNCurveFitEditor::StopTextId));

    // An edit then Try Fit applies the value; undo gives the fit its values before and restarts it.
    Edit(1)->setText(QStringLiteral("4"));
    // An edit during a fit turns the button from Stop back to Try Fit. Without that, the next
    // click would halt the fit instead of applying the 4.
    EXPECT_EQ(TryFit()->text(), Text(VNCurveFitEditor::TryFitTextId));
    TryFit()->click();
    EXPECT_EQ(mFit->mParameters[1].mInitial, 4.0);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFit->mParameters[1].mInitial, 0.5);
    EXPECT_EQ(QLocale().toDouble(Edit(1)->text()), 0.5);
    // Three starts: two clicks on Try Fit and one undo.
    EXPECT_EQ(mFit->mStarts, 3);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mFit->mParameters[1].mInitial, 4.0);
}

TEST_F(CurveFitEditorTest, AValueTypedStaysToBeFittedWhenTheFitRefreshesItselfMeanwhile)
{
    mPanel->SetCurveFit(mFit.get());
    Edit(0)->setText(QStringLiteral("7"));
    // The fit runs again on its own, for rows that came, and tells its end.
    mFit->mRunning = true;
    mFit->Notify();
    mFit->mRunning = false;
    mFit->Notify();
    // Neither notice may take the panel out of Edited. As Fitting the button would read Stop, as
    // Fitted it would be disabled, and in both cases the 7 could not be applied.
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Edited);
    EXPECT_EQ(QLocale().toDouble(Edit(0)->text()), 7.0);
    EXPECT_EQ(mPanel->GetStatusLine()->GetLabel()->text(), Text(VNCurveFitEditor::EditedTextId));
    ASSERT_TRUE(TryFit()->isEnabled());
    TryFit()->click();
    EXPECT_EQ(mFit->mParameters[0].mInitial, 7.0);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitting);
}

TEST_F(CurveFitEditorTest, StopHaltsTheFitAndTheButtonsFollowEachState)
{
    // The fit runs before the panel gets it, so the panel must take the Fitting state from the fit
    // and not from a start of its own.
    mFit->mRunning = true;
    mPanel->SetCurveFit(mFit.get());
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitting);
    EXPECT_EQ(TryFit()->text(), Text(VNCurveFitEditor::StopTextId));
    // The same button halts the fit while it reads Stop: the click raises the count of cancels and
    // starts nothing.
    TryFit()->click();
    EXPECT_EQ(mFit->mCancels, 1);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Stopped);
    EXPECT_FALSE(Reset()->isEnabled());
    // The fit's end notice leaves a stopped panel stopped; the next edit enables Reset.
    mFit->Notify();
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Stopped);
    EXPECT_FALSE(Reset()->isEnabled());
    Edit(0)->setText(QStringLiteral("1"));
    EXPECT_TRUE(Reset()->isEnabled());

    // One row per state, with the expected look of the three buttons. Among these states the first
    // button reads Stop for Fitting alone, Reset works in Fitted and Edited, and Cancel works in
    // Edited alone.
    struct Case
    {
        CurveFitEditorState state;
        bool tryFit;
        int label;
        bool reset;
        bool cancel;
    };
    const Case cases[] = {
        { CurveFitEditorState::Fitted, false, VNCurveFitEditor::TryFitTextId, true, false },
        { CurveFitEditorState::Edited, true, VNCurveFitEditor::TryFitTextId, true, true },
        { CurveFitEditorState::Fitting, true, VNCurveFitEditor::StopTextId, false, false },
        { CurveFitEditorState::Stopped, true, VNCurveFitEditor::TryFitTextId, false, false },
        { CurveFitEditorState::InvalidExpression, false, VNCurveFitEditor::TryFitTextId, false, false },
    };
    for (const Case& c : cases) {
        // Puts the panel straight into the state, so that each row is checked without playing
        // through the clicks that lead there.
        mPanel->SetState(c.state);
        mPanel->ApplyState();
        const int state = int(c.state);
        EXPECT_EQ(TryFit()->isEnabled(), c.tryFit) << state;
        EXPECT_EQ(TryFit()->text(), Text(c.label)) << state;
        EXPECT_EQ(Reset()->isEnabled(), c.reset) << state;
        EXPECT_EQ(Cancel()->isEnabled(), c.cancel) << state;
    }
}

TEST_F(CurveFitEditorTest, AddingAndRemovingATermAreUndoStepsThatRestartTheFit)
{
    // Type and limits are set before the panel gets the fit, since the terms row and its two
    // buttons are made from them. With limits of 1 and 3, two terms leave room for one step each
    // way.
    mFit->mType = 3;
    mFit->mMinimumTerms = 1;
    mFit->mMaximumTerms = 3;
    mFit->SetCountOfTerms(2);
    mPanel->SetCurveFit(mFit.get());
    ASSERT_NE(mPanel->GetTermsRow(), nullptr);
    // The scripted fit has one parameter more than it has terms: two terms give three edits, three
    // terms give four.
    EXPECT_EQ(mPanel->GetParameterRows()->GetInitialValueEdits().size(), 3);

    const int index = UndoIndex();
    mPanel->GetTermsRow()->GetAddButton()->click();
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_EQ(mFit->mTerms, 3);
    EXPECT_EQ(mPanel->GetParameterRows()->GetInitialValueEdits().size(), 4);
    // Three terms are the maximum, so adding is disabled; further down, one term is the minimum
    // and removing is disabled.
    EXPECT_FALSE(mPanel->GetTermsRow()->GetAddButton()->isEnabled());
    EXPECT_EQ(mFit->mStarts, 1);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitting);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFit->mTerms, 2);
    // Undo also has to rebuild the rows, or an edit would remain for a parameter the fit no longer
    // has.
    EXPECT_EQ(mPanel->GetParameterRows()->GetInitialValueEdits().size(), 3);
    EXPECT_EQ(mFit->mStarts, 2);

    mPanel->GetTermsRow()->GetRemoveButton()->click();
    EXPECT_EQ(mFit->mTerms, 1);
    EXPECT_FALSE(mPanel->GetTermsRow()->GetRemoveButton()->isEnabled());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFit->mTerms, 2);
}

// The program in German, whatever the system's own locale: the rows show and take the decimal comma,
// an unfinished value keeps Try Fit disabled, and Cancel and undo show the values with the comma again.
TEST_F(CurveFitEditorTest, InGermanTheRowsTakeAndShowTheDecimalComma)
{
    // The language is changed before the panel gets the fit, because the rows are filled at that
    // moment.
    UseProgramLanguage(QStringLiteral("dex"));
    mFit->mParameters[0].mInitial = 2.5;
    mPanel->SetCurveFit(mFit.get());
    EXPECT_EQ(Edit(0)->text(), QStringLiteral("2,5"));
    // A text to type, whether it makes a complete number, and that number. The value of an
    // incomplete text is not compared.
    struct Typed
    {
        const char* mText;
        bool mValid;
        double mValue;
    };
    // "-" and the empty text are steps on the way to a number: the edit has to allow them, but
    // they must keep Try Fit disabled.
    const Typed typed[] = { { "2764,6", true, 2764.6 }, { "-", false, 0.0 }, { "-0,25", true, -0.25 },
        { "1,5E-3", true, 1.5e-3 }, { "", false, 0.0 } };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.mText);
        Edit(1)->clear();
        Edit(1)->setFocus();
        // Typed key by key, not set at once, so the edit must let each beginning pass: for
        // "1,5E-3" these are "1", "1,", "1,5", "1,5E" and "1,5E-". A refused key would show as a
        // shorter text.
        QTest::keyClicks(Edit(1), QString::fromUtf8(t.mText));
        EXPECT_EQ(Edit(1)->text(), QString::fromUtf8(t.mText)) << "the edit refused a key";
        EXPECT_EQ(TryFit()->isEnabled(), t.mValid);
        if (t.mValid)
            EXPECT_DOUBLE_EQ(mPanel->mPendingValues[1], t.mValue);
    }
    Edit(1)->clear();
    QTest::keyClicks(Edit(1), QStringLiteral("2764,6"));
    TryFit()->click();
    EXPECT_DOUBLE_EQ(mFit->mParameters[1].mInitial, 2764.6);
    // Undone, the row shows the value before with the comma; redone, the typed one.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Edit(0)->text(), QStringLiteral("2,5"));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("2764,6"));
    // Cancel puts back what the row held before the edits, with the comma.
    QTest::keyClicks(Edit(0), QStringLiteral("9"));
    Cancel()->click();
    EXPECT_EQ(Edit(0)->text(), QStringLiteral("2,5"));
    // The language holds for the whole program, so it is set back for what runs after this test.
    UseProgramLanguage(QStringLiteral("enu"));
}

TEST_F(CurveFitEditorTest, AFitDestroyedWhileShownEmptiesThePanelAndItsCommandsDoNothing)
{
    mPanel->SetCurveFit(mFit.get());
    Edit(0)->setText(QStringLiteral("5"));
    // Leaves a step on the undo stack that was made for this fit, so that undo and redo below have
    // something to run once the fit is gone.
    TryFit()->click();
    ASSERT_TRUE(ZUndoStack::Instance()->CanUndo());
    // The panel still shows the fit when it is deleted. It has to drop the pointer and the rows
    // during the deletion, without a turn of the event loop.
    mFit.reset();
    EXPECT_EQ(mPanel->GetCurveFit(), nullptr);
    EXPECT_EQ(mPanel->GetParameterRows(), nullptr);
    EXPECT_EQ(mPanel->GetStatusLine(), nullptr);
    EXPECT_EQ(mPanel->GetTitleRow()->GetTitleLabel()->text(), Text(18116));
    // The command whose fit went touches nothing.
    ZUndoStack::Instance()->Undo();
    // No check follows these two calls: a step that still reached for its fit would use freed
    // memory here.
    ZUndoStack::Instance()->Redo();

    // A later fit gets a new status line.
    mFit = std::make_unique<ScriptedCurveFit>(1);
    mFit->ScriptLine();
    mPanel->SetCurveFit(mFit.get());
    EXPECT_NE(mPanel->GetStatusLine(), nullptr);
}

TEST_F(CurveFitEditorTest, TheSpinnerFollowsOnlyTheFitShown)
{
    mFit->mRunning = true;
    mPanel->SetCurveFit(mFit.get());
    ASSERT_NE(mPanel->GetSpinner(), nullptr);
    // Leaving a running fit stops and deletes its spinner at once.
    mPanel->SetCurveFit(nullptr);
    EXPECT_EQ(mPanel->GetSpinner(), nullptr);
    mFit->mRunning = false;
    // The panel was empty in between, so this counts as a new fit and brings a new spinner.
    mPanel->SetCurveFit(mFit.get());
    ASSERT_NE(mPanel->GetSpinner(), nullptr);
    // A fit that is not running: the spinner posts the status text and ends.
    const QDeadlineTimer deadline(2000);
    // Turns the event loop in slices of up to 10 ms. The deadline ends the loop after two seconds,
    // so a spinner that does not stop makes the test fail instead of hang.
    while (!mPanel->GetSpinner()->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(mPanel->GetSpinner()->isFinished());
    // The thread can finish before its last text has been delivered, so one more turn is needed
    // before the label is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(mPanel->GetStatusLine()->GetLabel()->text(), mFit->GetStatusName());
}

// A user-defined fit y = A*x + B whose calculator refuses "y = A*x +".
std::unique_ptr<ScriptedCurveFit> MakeUserFit()
{
    // Type 16 gets the expression row in the panel. ScriptLine() comes first because the name and
    // the expression set afterwards are to replace its own.
    auto fit = std::make_unique<ScriptedCurveFit>(16);
    fit->ScriptLine();
    fit->mName = QStringLiteral("User Defined");
    fit->mExpression = QStringLiteral("y = A*x + B");
    fit->mRefusedExpressions << QStringLiteral("y = A*x +");
    return fit;
}

TEST_F(CurveFitEditorTest, AUserExpressionIsOneUndoStepAndARefusedOneShowsInRedAndChangesNothing)
{
    std::unique_ptr<ScriptedCurveFit> user = MakeUserFit();
    mPanel->SetCurveFit(user.get());
    UserDefinedTermWidget* row = mPanel->GetExpressionRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(mPanel->GetTermsRow(), nullptr);
    EXPECT_EQ(row->GetEdit()->toPlainText(), QStringLiteral("y = A*x + B"));
    // The three counts are noted before the refused text is applied, so that each can be shown to
    // stay as it was.
    const int index = UndoIndex();
    const int starts = user->mStarts;
    const int rebuilt = mPanel->GetRebuildCount();

    row->GetEdit()->setPlainText(QStringLiteral("y = A*x +"));
    row->GetApplyButton()->click();
    EXPECT_EQ(UndoIndex(), index) << "a refused expression leaves no step";
    EXPECT_EQ(user->mExpression, QStringLiteral("y = A*x + B")) << "the fit keeps its expression";
    EXPECT_EQ(user->mStarts, starts);
    EXPECT_EQ(mPanel->GetRebuildCount(), rebuilt);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::InvalidExpression);
    EXPECT_FALSE(TryFit()->isEnabled());
    EXPECT_EQ(TryFit()->text(), Text(18125));
    EXPECT_FALSE(Reset()->isEnabled());
    EXPECT_FALSE(Cancel()->isEnabled());
    QLabel* status = mPanel->GetStatusLine()->GetLabel();
    EXPECT_EQ(status->text(), GetExpressionStateMessage(user->mRefusedState));
    // Two empty texts would also have been equal above, so the message must be shown to say
    // something.
    EXPECT_FALSE(status->text().isEmpty());
    // The error's red, darkened on a light panel until it reads.
    const QColor refused = status->palette().color(QPalette::Active, QPalette::WindowText);
    // The exact shade depends on the panel's palette, so the test asks for a clear lead of red
    // instead: 160 red with 60 green passes, a grey with equal parts does not.
    EXPECT_GT(refused.red(), 2 * refused.green()) << refused.name().toStdString();
    EXPECT_EQ(row->GetEdit()->toPlainText(), QStringLiteral("y = A*x +")) << "the text stays to be mended";

    // Enter applies without the panel re-reading the fit; the apply button re-reads it.
    row->GetEdit()->setPlainText(QStringLiteral("y = A*x^2 + B"));
    QTest::keyClick(row->GetEdit(), Qt::Key_Return);
    // The stack grows by one from the index noted before the refused text, so the first accepted
    // text is the first new step.
    EXPECT_EQ(UndoIndex(), index + 1);
    EXPECT_EQ(user->mExpression, QStringLiteral("y = A*x^2 + B"));
    EXPECT_EQ(user->mStarts, starts + 1);
    EXPECT_EQ(mPanel->GetState(), CurveFitEditorState::Fitting);
    EXPECT_TRUE(TryFit()->isEnabled());
    EXPECT_EQ(TryFit()->text(), Text(18126));
    row->GetEdit()->setPlainText(QStringLiteral("y = A*x^3 + B"));
    row->GetApplyButton()->click();
    EXPECT_EQ(UndoIndex(), index + 2);
    // The apply button makes the panel read the fit again, which is how the new expression also
    // gets into the title.
    EXPECT_GT(mPanel->GetRebuildCount(), rebuilt);
    EXPECT_EQ(mPanel->GetTitleRow()->GetTitleLabel()->text(),
        Text(18118).replace("%1", user->mName).replace("%2", QStringLiteral("y = A*x^3 + B")));

    // Undo gives the fit and the edit the text applied before, skipping the refused one.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(user->mExpression, QStringLiteral("y = A*x^2 + B"));
    EXPECT_EQ(row->GetEdit()->toPlainText(), QStringLiteral("y = A*x^2 + B"));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(user->mExpression, QStringLiteral("y = A*x + B"));
    EXPECT_EQ(row->GetEdit()->toPlainText(), QStringLiteral("y = A*x + B"));
    // Two texts applied and two undone make four; the refused text started nothing.
    EXPECT_EQ(user->mStarts, starts + 4) << "each apply and undo restarts the fit";
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(user->mExpression, QStringLiteral("y = A*x^2 + B"));

    // The fit destroyed: the row goes with it and the steps left touch nothing.
    user.reset();
    EXPECT_EQ(mPanel->GetExpressionRow(), nullptr);
    // One step is done and one undone at this point, so both calls have a step to run whose fit no
    // longer exists.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();

    // Without a fit a step is named and does nothing.
    UserDefinedExpressionUndoCmd orphan(nullptr, nullptr, QStringLiteral("y = x"), QString(), mPanel.get());
    EXPECT_EQ(orphan.text(), Text(11868));
    orphan.redo();
    orphan.undo();
}

TEST_F(CurveFitEditorTest, AnotherFitTypeHasNoExpressionRowAndARenameRewritesTheExpression)
{
    std::unique_ptr<ScriptedCurveFit> user = MakeUserFit();
    mPanel->SetCurveFit(user.get());
    ASSERT_NE(mPanel->GetExpressionRow(), nullptr);
    // The expression is changed in the fit itself, as a rename of its variables would, and the
    // panel is told by its own call instead of Notify().
    user->mExpression = QStringLiteral("v = A*t + B");
    mPanel->CurveFitVariableNamesChanged(user.get());
    EXPECT_EQ(mPanel->GetExpressionRow()->GetEdit()->toPlainText(), user->mExpression);

    mPanel->SetCurveFit(mFit.get());
    EXPECT_EQ(mPanel->GetExpressionRow(), nullptr);
    mPanel->SetCurveFit(user.get());
    ASSERT_NE(mPanel->GetExpressionRow(), nullptr);
    // The row was dropped for the linear fit, so the one made now must be tied to the fit shown
    // again; applying a text would otherwise go to no fit or to a wrong one.
    EXPECT_EQ(mPanel->GetExpressionRow()->GetFit(), user.get());
    // The user-defined fit is local to this test, so the panel lets go of it before it is
    // destroyed.
    mPanel->SetCurveFit(nullptr);
}

TEST_F(CurveFitEditorTest, ThePropertiesButtonShowsWhatTheFitCollectsOverThePanel)
{
    // Without a workspace nothing shows, and nothing breaks.
    mPanel->SetCurveFit(mFit.get());
    mPanel->GetTitleRow()->GetPropertiesButton()->click();
    // The fit is asked for its adapters even without a workspace; just the showing is left out.
    EXPECT_EQ(mFit->mAdapterCollections, 1);

    // Making the workspace is enough for the panel to find it, as the dialog recorded below shows.
    TrackingWorkspace workspace;
    QObject adapter;
    // The second half of the pair comes out in the dialog's flags: false is expected there as 0.
    mFit->mAdapters << qMakePair(&adapter, false);
    mPanel->GetTitleRow()->GetPropertiesButton()->click();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mWidget, mPanel.get());
    ASSERT_EQ(workspace.mPropertyDialogs[0].mObjects.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects[0], &adapter);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mFlags, QList<int>({ 0 }));

    // An empty panel has no fit to ask.
    mPanel->SetCurveFit(nullptr);
    // Called directly with no fit in the panel. The count of dialogs stays at 1, so neither an
    // empty dialog nor the adapters of the former fit are shown.
    mPanel->SlotOpenCurveFitProperties();
    EXPECT_EQ(workspace.mPropertyDialogs.size(), 1);
}

} // namespace
