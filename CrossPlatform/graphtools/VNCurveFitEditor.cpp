/*
 * Runs the panel in which a curve fit is watched, edited and started again. SetCurveFit joins a
 * fit as its listener, RebuildPanel lays out the rows for it, and each later change comes back
 * through CurveFitChanged. Typed values and locks collect in the pending lists beside a backup for
 * Cancel, and reach the fit through commands given to the undo stack. mState decides what the
 * buttons offer, while a spinner thread feeds the status line through queued signals. The fit is
 * not owned: it has to be left, or announce that it goes away, before its pointer dies.
 */
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/graphtools/AddParameterUndoCommand.h"
#include "CrossPlatform/graphtools/CheckBox.h"
#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/CurveFitTitleWidget.h"
#include "CrossPlatform/graphtools/FitResultsWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/NumberOfTermsWidget.h"
#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "CrossPlatform/graphtools/ProgressStatusWidget.h"
#include "CrossPlatform/graphtools/RemoveParameterUndoCommand.h"
#include "CrossPlatform/graphtools/ResetCurveFitUndoCommand.h"
#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "CrossPlatform/graphtools/TryFitUndoCommand.h"
#include "CrossPlatform/graphtools/UserDefinedTermWidget.h"
#include "CrossPlatform/graphtools/ZCurveFitChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int EditorTitleRow = 0;
// Two widgets share this row, the number of terms and the user's expression. They do not meet,
// because RebuildPanel removes the terms widget when the fit is user defined.
constexpr int EditorTermsRow = 1;
constexpr int EditorParameterRow = 2;
constexpr int EditorResultsRow = 3;
constexpr int EditorStatusRow = 4;
constexpr int EditorButtonRow = 5;
constexpr int EditorTitleTextId = 18118;
constexpr int EditorUserDefinedFitType = 16;
constexpr int EditorRowSpacing = 15;

} // namespace

// The values are given in the class; these definitions give the constants storage, which C++
// before C++17 needs as soon as one is bound to a reference.
constexpr int VNCurveFitEditor::DefaultTitleTextId;
constexpr int VNCurveFitEditor::StopTextId;
constexpr int VNCurveFitEditor::TryFitTextId;
constexpr int VNCurveFitEditor::EditedTextId;

// An editor without a fit has the title with its default text, an empty status line and a hidden
// button row. The other rows come with SetCurveFit.
VNCurveFitEditor::VNCurveFitEditor(QWidget* parent)
    : QWidget(parent)
    , mLayout(new QGridLayout())
    , mDefaultTitle(ZResourceManager::GetString(DefaultTitleTextId))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(EditorRowSpacing);
    mTitle = new CurveFitTitleWidget(mDefaultTitle, this);
    mTitle->setObjectName(QStringLiteral("CurveFitTitleWidget"));
    connect(mTitle, &CurveFitTitleWidget::SignalCurveFitPropertiesBtnClicked, this,
        &VNCurveFitEditor::SlotOpenCurveFitProperties);
    mLayout->addWidget(mTitle, EditorTitleRow, 0);
    EnsureStatusLine();
    EnsureButtonRow();
    setLayout(mLayout);
}

VNCurveFitEditor::~VNCurveFitEditor()
{
    // The fit holds this editor as a listener and event handler, so it must be left before the
    // editor is gone. The spinner is joined next, while the members its slots use still exist.
    LeaveFit();
    StopSpinner();
}

// Joining and leaving a fit

void VNCurveFitEditor::SetCurveFit(ICurveFitControls* fit)
{
    // Setting the same fit again changes nothing, so values typed and not yet fitted survive it.
    if (fit == mFit)
        return;
    // This comes before mFit is replaced, because LeaveFit unsubscribes from the fit that mFit
    // still points to.
    LeaveFit();
    // A spinner that followed the fit left is stopped with it.
    StopSpinner();
    mFit = fit;
    // RebuildPanel takes a new snapshot only when the number of parameters differs from the
    // pending list. If the old and the new fit both had three, 3 would equal 3 and the old fit's
    // values would stay, so the lists are emptied first.
    mPendingValues.clear();
    mPendingLocks.clear();
    mBackupValues.clear();
    mBackupLocks.clear();
    mInvalidEdits.clear();
    if (!mFit) {
        ClearPanel();
        return;
    }
    // The status line is missing if the last fit was destroyed, since CurveFitGoingAway removes
    // it.
    EnsureStatusLine();
    mFit->NumberFormatterChanged.AddHandler(
        ZOneArgDelegate(this, &VNCurveFitEditor::OnNumberFormatterChanged));
    mFit->AddFitListener(this);
    ZCurveFitChangedEventArgs changed(mFit);
    CurveFitChangedEvent.Raise(*this, changed);
    UpdateTitle();
    if (mFit->GetFitType() == EditorUserDefinedFitType) {
        if (!mExpression) {
            mExpression = new UserDefinedTermWidget(this, mFit);
            connect(mExpression, &UserDefinedTermWidget::EvaluateUserExpressionChanged, this,
                &VNCurveFitEditor::SlotEvaluateUserExpression);
            mLayout->addWidget(mExpression, EditorTermsRow, 0);
        }
        mExpression->show();
    }
    // An empty signature matches no fit, which forces new rows even when the new fit has the same
    // type, expression and counts as the last one. The old rows were made for another fit object.
    mRowsSignature.clear();
    RebuildPanel(true);
    NewSpinner();
    // The status is set after RebuildPanel, whose argument true has just cleared it.
    SetStatusText(mFit->GetStatusName());
    mSpinner->start(QThread::InheritPriority);
    // A running fit counts as Fitting even if it also reports a cancel; the cancel is asked about
    // only when nothing runs.
    mState = mFit->IsFitRunning()
        ? CurveFitEditorState::Fitting
        : (mFit->IsFitCanceled() ? CurveFitEditorState::Stopped : CurveFitEditorState::Fitted);
    ApplyState();
    updateGeometry();
}

// Undoes the subscriptions of SetCurveFit and forgets the fit. A second call finds no fit and does
// nothing, so the destructor can call it in any state.
void VNCurveFitEditor::LeaveFit()
{
    if (!mFit)
        return;
    mFit->NumberFormatterChanged.RemoveHandler(
        ZOneArgDelegate(this, &VNCurveFitEditor::OnNumberFormatterChanged));
    mFit->RemoveFitListener(this);
    mFit = nullptr;
    // The expression row is bound to the fit it was made for, which may go without telling it.
    Remove(mExpression);
}

// Lets go of a fit that still exists, so it can unsubscribe in the normal way. A fit other than
// the one shown is ignored.
void VNCurveFitEditor::RemoveCurveFit(ICurveFitControls* fit)
{
    if (!fit || fit != mFit)
        return;
    LeaveFit();
    mPendingValues.clear();
    mPendingLocks.clear();
    mBackupValues.clear();
    mBackupLocks.clear();
    StopSpinner();
    ClearPanel();
}

// These are the results of the fit, not the values typed into the rows. Without a fit the list is
// empty.
QList<double> VNCurveFitEditor::GetParameterValues() const
{
    QList<double> values;
    if (!mFit)
        return values;
    for (int index = 0; index < mFit->GetCountOfShownParameters(); ++index)
        values.append(mFit->GetParameterResult(index));
    return values;
}

void VNCurveFitEditor::CurveFitGoingAway(ICurveFitControls* fit)
{
    if (fit != mFit)
        return;
    // The fit is being destroyed: nothing of it is asked or told any more.
    mFit = nullptr;
    // The spinner was made with a pointer to this fit. Joining the thread before returning ensures
    // that it no longer runs when the fit is gone.
    StopSpinner();
    ClearPanel();
    Remove(mExpression);
    Remove(mStatus);
}

void VNCurveFitEditor::CurveFitVariableNamesChanged(ICurveFitControls* fit)
{
    if (fit == mFit)
        UserExpressionChanged();
}

void VNCurveFitEditor::UserExpressionChanged()
{
    if (!mFit || mFit->GetFitType() != EditorUserDefinedFitType || !mExpression || !mExpression->GetFit())
        return;
    CalculatorTextEdit* edit = mExpression->GetEdit();
    // Showing the expression anew moves the cursor, so its position is kept and set again. The
    // character count includes the closing paragraph mark, hence the minus one: with the cursor at
    // 12 and a new text of 5 characters the count is 6, and the cursor lands at 5, the end of the
    // text.
    const int position = edit->textCursor().position();
    mExpression->ShowExpression(mFit->GetExpression());
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(std::min(position, edit->document()->characterCount() - 1));
    edit->setTextCursor(cursor);
}

// Brings title, rows, status and buttons in line with the fit. Running fits get a new spinner,
// finished ones go to Fitted, and unfitted edits are kept as long as the rows themselves were
// kept.
void VNCurveFitEditor::CurveFitChanged(ICurveFitControls* fit)
{
    if (!mFit || fit != mFit)
        return;
    UpdateTitle();
    // RebuildPanel raises this count only when it makes new rows. An equal count afterwards proves
    // that the edit boxes, and what was typed in them, are still there.
    const int rebuilds = mRebuildCount;
    RebuildPanel(true);
    // A fit that refreshes itself on its rows keeps what was typed and not yet fitted, in its rows
    // and to be fitted by Try Fit.
    if (mState == CurveFitEditorState::Edited && rebuilds == mRebuildCount) {
        SetStatusText(ZResourceManager::GetString(EditedTextId));
        ApplyState();
        return;
    }
    SetStatusText(mFit->GetStatusName());
    if (!mFit->IsFitRunning()) {
        // A fit the user stopped stays in Stopped when its last change arrives, so Try Fit remains
        // enabled; in Fitted it would be disabled.
        if (mState != CurveFitEditorState::Stopped) {
            mState = CurveFitEditorState::Fitted;
            ApplyState();
        }
        return;
    }
    mState = CurveFitEditorState::Fitting;
    ApplyState();
    StopSpinner();
    NewSpinner();
    SetStatusText(mFit->GetStatusName());
    mSpinner->start(QThread::InheritPriority);
}

void VNCurveFitEditor::OnNumberFormatterChanged(ZCurveFitNumberFormatterChangedEventArgs&)
{
    // Without a signature RebuildPanel makes the rows anew instead of refreshing their texts. The
    // argument false keeps the status text as it is.
    mRowsSignature.clear();
    RebuildPanel(false);
}

// The rows

template <typename Widget> void VNCurveFitEditor::Remove(Widget*& widget)
{
    // The member is null before the widget is deleted, so code that runs during the deletion
    // cannot reach it through the member. An empty member is left alone.
    Widget* going = std::exchange(widget, nullptr);
    if (!going)
        return;
    mLayout->removeWidget(going);
    delete going;
}

// Sums up what the layout of the rows depends on. A fit of type 16 with expression a*x, one shown
// parameter, three results and no terms gives 16|a*x|1|3|0. Values are left out on purpose: new
// figures alone must not cost the user the rows. It needs a fit.
QString VNCurveFitEditor::RowsSignature() const
{
    QStringList parts { QString::number(mFit->GetFitType()), mFit->GetExpression(),
        QString::number(mFit->GetCountOfShownParameters()), QString::number(mFit->GetCountOfResults()),
        QString::number(mFit->GetCountOfTerms()) };
    return parts.join(QLatin1Char('|'));
}

// Brings the rows up to date by the cheaper of two ways: with an unchanged signature only the
// labels get new texts, otherwise the parameter and result widgets are replaced. Either way the
// panel is complete and visible at the end.
void VNCurveFitEditor::RebuildPanel(bool clearStatus)
{
    if (!mFit)
        return;
    // After a parameter is added, 4 against 3 pending values calls for a new snapshot. With equal
    // counts the pending values stay, and with them what was typed.
    if (mFit->GetCountOfShownParameters() != mPendingValues.size())
        TakeParameterSnapshot();
    if (mFit->HasVariableTermCount() && mFit->GetFitType() != EditorUserDefinedFitType) {
        if (mTerms) {
            mTerms->Refresh(mFit);
        } else {
            mTerms = new NumberOfTermsWidget(mFit, this);
            connect(mTerms, &NumberOfTermsWidget::AddParamSignal, this,
                &VNCurveFitEditor::SlotAddParameterButtonClicked);
            connect(mTerms, &NumberOfTermsWidget::RemoveParamSignal, this,
                &VNCurveFitEditor::SlotRemoveParameterButtonClicked);
            mLayout->addWidget(mTerms, EditorTermsRow, 0);
        }
    } else {
        Remove(mTerms);
    }
    const QString signature = RowsSignature();
    if (mParameters && mResults && signature == mRowsSignature) {
        // The same rows: only their texts follow the fit, and what the user typed stays.
        ZNumberFormatter valueFormat = mFit->GetNumberFormatter(0);
        ZNumberFormatter uncertaintyFormat = mFit->GetNumberFormatter(1);
        const QList<QLabel*>& values = mParameters->GetValueLabels();
        const QList<QLabel*>& uncertainties = mParameters->GetUncertaintyLabels();
        for (int index = 0; index < values.size(); ++index) {
            SelectableCurveFitLabel::SetElidedValue(
                values[index], valueFormat.FormatValue(mFit->GetParameterResult(index)));
            const double error = mFit->GetParameterUncertainty(index);
            // An uncertainty that is infinite or not a number leaves its label empty.
            SelectableCurveFitLabel::SetElidedValue(uncertainties[index],
                std::isfinite(error) ? ZResourceManager::GetString(18134).replace(
                    QLatin1String("%1"), uncertaintyFormat.FormatValue(error))
                                     : QString());
        }
        const QList<QLabel*>& results = mResults->GetValueLabels();
        const bool linear = mFit->GetFitType() == 1 || mFit->GetFitType() == 21;
        for (int index = 0; index < results.size(); ++index) {
            // For a linear fit the first result has a number format of its own: three results use
            // formats 2, 3 and 3, while other fits use 3 throughout.
            ZNumberFormatter format = mFit->GetNumberFormatter(index == 0 && linear ? 2 : 3);
            SelectableCurveFitLabel::SetElidedValue(
                results[index], format.FormatValue(mFit->GetResultValue(index)));
        }
    } else {
        mRowsSignature = signature;
        ++mRebuildCount;
        Remove(mParameters);
        mParameters = new CurveFitTermWidget(this, mFit, this);
        mParameters->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        mParameters->hide();
        // Qt drops this connection when the widget is deleted, so replacing the rows does not pile
        // up receivers.
        connect(this, &VNCurveFitEditor::ResetButtonClicked, mParameters,
            &CurveFitTermWidget::SlotResetButtonClicked);
        mLayout->addWidget(mParameters, EditorParameterRow, 0);
        Remove(mResults);
        mResults = new FitResultsWidget(mFit, this);
        mResults->hide();
        mLayout->addWidget(mResults, EditorResultsRow, 0);
        // The list holds row indices of the edit boxes just deleted; kept, they would block Try
        // Fit for rows that hold no rejected text.
        mInvalidEdits.clear();
    }
    if (clearStatus)
        SetStatusText(QString());
    // ClearPanel deletes the button row, so it may have to be made again before it is shown below.
    EnsureButtonRow();
    mParameters->show();
    mResults->show();
    mButtons->show();
}

// Reads the initial values and locks from the fit into the pending lists and copies them to the
// backup. Edits change only the pending lists, so the backup stays what Cancel returns to.
void VNCurveFitEditor::TakeParameterSnapshot()
{
    mPendingValues.clear();
    mPendingLocks.clear();
    if (mFit) {
        for (int index = 0; index < mFit->GetCountOfShownParameters(); ++index) {
            mPendingValues.append(mFit->GetParameterInitialValue(index));
            mPendingLocks.append(mFit->IsParameterLocked(index));
        }
    }
    mBackupValues = mPendingValues;
    mBackupLocks = mPendingLocks;
}

// Empties the panel down to the title, the status line and a hidden expression row. It asks
// nothing of the fit, so it can also run while the fit is being destroyed.
void VNCurveFitEditor::ClearPanel()
{
    if (mTitle)
        mTitle->GetTitleLabel()->setText(mDefaultTitle);
    Remove(mTerms);
    Remove(mParameters);
    Remove(mResults);
    Remove(mButtons);
    if (mExpression)
        mExpression->hide();
    mRowsSignature.clear();
    if (mStatus)
        SetStatusText(QString());
}

void VNCurveFitEditor::UpdateTitle()
{
    if (!mFit || !mTitle)
        return;
    mTitle->GetTitleLabel()->setText(ZResourceManager::GetString(EditorTitleTextId)
                                         .replace(QLatin1String("%1"), mFit->GetFitName())
                                         .replace(QLatin1String("%2"), mFit->GetExpression()));
}

void VNCurveFitEditor::SetStatusText(const QString& text)
{
    SetStatusText(text, Qt::white);
}

void VNCurveFitEditor::SetStatusText(const QString& text, const QColor& colour)
{
    if (mStatus)
        mStatus->SetText(text, colour);
}

void VNCurveFitEditor::EnsureStatusLine()
{
    if (mStatus)
        return;
    mStatus = new ProgressStatusWidget(this);
    mStatus->setObjectName(QStringLiteral("ProgressStatusWidget"));
    mLayout->addWidget(mStatus, EditorStatusRow, 0);
}

void VNCurveFitEditor::EnsureButtonRow()
{
    // The early return also keeps the three buttons from being connected twice, which would run
    // each slot twice for one click.
    if (mButtons)
        return;
    mButtons = new CurveFitButtonWidget(this);
    mButtons->setObjectName(QStringLiteral("CurveFitButtonsFrame"));
    mButtons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mButtons->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connect(
        mButtons, &CurveFitButtonWidget::ResetButtonClicked, this, &VNCurveFitEditor::SlotResetButtonClicked);
    connect(mButtons, &CurveFitButtonWidget::TryFitButtonClicked, this,
        &VNCurveFitEditor::SlotUpdateFitButtonClicked);
    connect(mButtons, &CurveFitButtonWidget::CancelButtonClicked, this,
        &VNCurveFitEditor::SlotCancelButtonClicked);
    mButtons->hide();
    mLayout->addWidget(mButtons, EditorButtonRow, 0);
}

// Puts a value and a lock into a row from outside. An index without a row changes no widget, and a
// missing parameter widget ends the call at once.
void VNCurveFitEditor::ShowParameterValue(int index, double value, bool locked)
{
    if (!mParameters)
        return;
    const QList<InitialValueTextBox*>& edits = mParameters->GetInitialValueEdits();
    const QList<CheckBox*>& locks = mParameters->GetLockBoxes();
    mParameters->BlockRowSignals(true);
    const bool row = index >= 0 && index < edits.size();
    if (row)
        edits[index]->setText(CurveFitTermWidget::TypedText(value));
    mParameters->BlockRowSignals(false);
    if (row && index < locks.size())
        locks[index]->setChecked(locked);
    // The row now shows a real number, so an earlier rejected text there no longer holds Try Fit
    // back.
    mInvalidEdits.removeAll(index);
}

// The spinner

void VNCurveFitEditor::StopSpinner()
{
    // Deleting the thread stops and joins it.
    delete std::exchange(mSpinner, nullptr);
}

// Replaces the spinner but does not start it; the caller does that. The connections are queued
// because the signals come from the other thread, while the slots touch widgets and have to run in
// the editor's.
void VNCurveFitEditor::NewSpinner()
{
    StopSpinner();
    mSpinner = new ProgressSpinThread(mFit, false);
    connect(mSpinner, &ProgressSpinThread::ProgressSpinChanged, this,
        &VNCurveFitEditor::SlotUpdateProgressLabel, Qt::QueuedConnection);
    connect(mSpinner, &ProgressSpinThread::ProgressSpinDone, this,
        &VNCurveFitEditor::SlotProgressDoneUpdateText, Qt::QueuedConnection);
}

void VNCurveFitEditor::StartProgressSpinner()
{
    if (!mFit || !mFit->IsFitRunning())
        return;
    NewSpinner();
    mSpinner->start(QThread::InheritPriority);
}

void VNCurveFitEditor::SlotUpdateProgressLabel(const QString& progressLabelText)
{
    SetStatusText(progressLabelText);
}

void VNCurveFitEditor::SlotProgressDoneUpdateText()
{
    // The signal is queued and may arrive after the fit has been left, hence the check.
    SetStatusText(mFit ? mFit->GetStatusName() : QString());
}

// The state and the buttons

void VNCurveFitEditor::ApplyState()
{
    // Without a button row mState still holds, and the next call that finds buttons shows it.
    if (!mButtons)
        return;
    QPushButton* tryFit = mButtons->GetTryFitButton();
    QPushButton* reset = mButtons->GetResetButton();
    QPushButton* cancel = mButtons->GetCancelButton();
    const QString tryText = ZResourceManager::GetString(TryFitTextId);
    switch (mState) {
    case CurveFitEditorState::Initial:
        return;
    case CurveFitEditorState::Fitted:
        tryFit->setEnabled(false);
        tryFit->setText(tryText);
        reset->setEnabled(true);
        cancel->setEnabled(false);
        return;
    case CurveFitEditorState::Edited:
        // A value the validator did not accept yet is no value to fit from.
        tryFit->setEnabled(mInvalidEdits.isEmpty());
        tryFit->setText(tryText);
        reset->setEnabled(true);
        cancel->setEnabled(true);
        return;
    case CurveFitEditorState::Fitting:
        tryFit->setEnabled(true);
        // While a fit runs, the Try Fit button serves as the stop button.
        // SlotUpdateFitButtonClicked tells the two roles apart by this text, so both places must
        // use the same resource.
        tryFit->setText(ZResourceManager::GetString(StopTextId));
        reset->setEnabled(false);
        cancel->setEnabled(false);
        return;
    case CurveFitEditorState::Stopped:
        tryFit->setEnabled(true);
        tryFit->setText(tryText);
        reset->setEnabled(false);
        cancel->setEnabled(false);
        return;
    case CurveFitEditorState::InvalidExpression:
        tryFit->setEnabled(false);
        tryFit->setText(tryText);
        reset->setEnabled(false);
        cancel->setEnabled(false);
        return;
    }
}

void VNCurveFitEditor::EnterFitting()
{
    mState = CurveFitEditorState::Fitting;
    ApplyState();
}

void VNCurveFitEditor::EnableCancel()
{
    if (mButtons)
        mButtons->GetCancelButton()->setEnabled(true);
}

// Records one edit of an initial value. A rejected text marks its row and leaves the pending value
// at the last accepted one. If row 1 is rejected the list holds 1 and ApplyState disables Try Fit;
// once row 1 is accepted the list is empty and the button comes back.
void VNCurveFitEditor::InitialValueEdited(int index, bool valid, double value)
{
    if (valid) {
        mInvalidEdits.removeAll(index);
        if (index >= 0 && index < mPendingValues.size())
            mPendingValues[index] = value;
    } else if (!mInvalidEdits.contains(index)) {
        mInvalidEdits.append(index);
    }
    SetStatusText(ZResourceManager::GetString(EditedTextId));
    mState = CurveFitEditorState::Edited;
    ApplyState();
}

void VNCurveFitEditor::LockEdited(int index, bool locked)
{
    // The lock is only noted here; the fit itself is not touched by the edit.
    if (index >= 0 && index < mPendingLocks.size())
        mPendingLocks[index] = locked;
    SetStatusText(ZResourceManager::GetString(EditedTextId));
    mState = CurveFitEditorState::Edited;
    ApplyState();
}

// The buttons' slots

void VNCurveFitEditor::SlotUpdateFitButtonClicked()
{
    if (!mButtons)
        return;
    if (mButtons->GetTryFitButton()->text() == ZResourceManager::GetString(StopTextId)) {
        // The fit may have ended between the last change and this click, so only a running one is
        // cancelled. The state becomes Stopped in both cases.
        if (mFit && mFit->IsFitRunning())
            mFit->CancelFit();
        mState = CurveFitEditorState::Stopped;
        ApplyState();
        return;
    }
    if (!mFit || !mInvalidEdits.isEmpty())
        return;
    SetStatusText(QString());
    // When nothing was typed since the last try, the pending lists may be older than the fit, so
    // its present initial values and locks are read again. After an edit they must stay, as they
    // hold what the user wants fitted.
    if (!mParameters || mParameters->IsAwaitingFirstEdit() || mPendingValues.isEmpty())
        TakeParameterSnapshot();
    ZUndoStack::PushOrRun(new TryFitUndoCommand(this, mFit));
    // The member is tested again because a RebuildPanel or ClearPanel during the push can replace
    // or remove the rows.
    if (mParameters)
        mParameters->SetAwaitingFirstEdit(true);
}

void VNCurveFitEditor::SlotResetButtonClicked()
{
    if (mFit && !mFit->IsFitRunning())
        ZUndoStack::PushOrRun(new ResetCurveFitUndoCommand(this, mFit));
}

void VNCurveFitEditor::SlotCancelButtonClicked()
{
    if (!mParameters)
        return;
    const QList<InitialValueTextBox*>& edits = mParameters->GetInitialValueEdits();
    const QList<CheckBox*>& locks = mParameters->GetLockBoxes();
    mParameters->BlockRowSignals(true);
    // The loop follows the backup and checks each other list by its own length, since the rows and
    // lists need not be equally long. With a backup of 3 and only 2 edit boxes, the third value
    // still goes into the pending list.
    for (int index = 0; index < mBackupValues.size(); ++index) {
        if (index < edits.size())
            edits[index]->setText(CurveFitTermWidget::TypedText(mBackupValues[index]));
        if (index < locks.size() && index < mBackupLocks.size())
            locks[index]->setChecked(mBackupLocks[index]);
        if (index < mPendingValues.size())
            mPendingValues[index] = mBackupValues[index];
        if (index < mPendingLocks.size() && index < mBackupLocks.size())
            mPendingLocks[index] = mBackupLocks[index];
    }
    mParameters->BlockRowSignals(false);
    mInvalidEdits.clear();
    if (mButtons)
        mButtons->GetCancelButton()->setEnabled(false);
    mParameters->SetAwaitingFirstEdit(true);
}

void VNCurveFitEditor::SlotAddParameterButtonClicked()
{
    // The command goes through the undo stack, so the step can be taken back. A fit with a fixed
    // number of terms is left alone.
    if (mFit && mFit->HasVariableTermCount())
        ZUndoStack::PushOrRun(new AddParameterUndoCommand(this, mFit));
}

void VNCurveFitEditor::SlotRemoveParameterButtonClicked()
{
    if (mFit && mFit->HasVariableTermCount())
        ZUndoStack::PushOrRun(new RemoveParameterUndoCommand(this, mFit));
}

void VNCurveFitEditor::SlotEvaluateUserExpression()
{
    if (!mFit || !mExpression || !IsUsableExpressionState(mFit->GetUserExpressionState()))
        return;
    // The expression is part of the signature, so a changed one brings new rows, while an
    // unchanged one only refreshes the figures. The status text is kept.
    RebuildPanel(false);
    UpdateTitle();
}

void VNCurveFitEditor::SlotOpenCurveFitProperties()
{
    if (!mFit)
        return;
    QList<QPair<QObject*, bool>> adapters;
    // The fit gathers the objects for the dialog, so the editor need not know which of them have
    // properties to show.
    mFit->CollectPropertyAdapters(adapters);
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        qInfo().noquote() << "VNCurveFitEditor: no workspace to show the fit's properties";
        return;
    }
    QList<QPair<QObject*, int>> objects;
    for (const auto& entry : qAsConst(adapters))
        objects.append(qMakePair(entry.first, entry.second ? 1 : 0));
    workspace->ShowWidgetPropertyDialog(this, objects, rect(), QUuid());
}

void VNCurveFitEditor::mousePressEvent(QMouseEvent* event)
{
    // A left click on the panel takes the focus for the editor itself, and so away from an edit
    // box that had it. The base class still gets the event.
    if (event && event->button() == Qt::LeftButton)
        setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}
