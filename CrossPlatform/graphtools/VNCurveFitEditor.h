#pragma once
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QString>
#include <QWidget>

class CurveFitButtonWidget;
class CurveFitTermWidget;
class CurveFitTitleWidget;
class FitResultsWidget;
class NumberOfTermsWidget;
class ProgressSpinThread;
class ProgressStatusWidget;
class UserDefinedTermWidget;
class QColor;
class QGridLayout;
class QMouseEvent;
class ZCurveFitChangedEventArgs;
class ZCurveFitNumberFormatterChangedEventArgs;

// The buttons of the curve-fit editor follow its state.
enum class CurveFitEditorState { Initial, Fitted, Edited, Fitting, Stopped, InvalidExpression };

// The panel in which the user edits one curve fit term by term: title, number of terms, each
// parameter's initial value and lock, the fitted values, the results and the status, with Try Fit
// (Stop while fitting), Reset and Cancel. Every change of the fit is an undo step. The panel holds no
// fit: it follows the fit given as one of its listeners, and empties itself when the fit goes. A
// spinner thread animates the status line while the fit runs; it is stopped and deleted whenever the
// panel leaves a fit. Main thread only.
class VNCurveFitEditor : public QWidget,
                         public ICurveFitEditor,
                         public ICurveFitListener,
                         public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int DefaultTitleTextId = 18116;
    static constexpr int StopTextId = 18126;
    static constexpr int TryFitTextId = 18125;
    static constexpr int EditedTextId = 18128;

    explicit VNCurveFitEditor(QWidget* parent = nullptr);
    ~VNCurveFitEditor() override;

    // ICurveFitEditor
    void SetCurveFit(ICurveFitControls* fit) override;
    void RemoveCurveFit(ICurveFitControls* fit) override;
    QList<double> GetParameterValues() const override;

    // ICurveFitListener: the fit's progress and completion, and its going away.
    void CurveFitChanged(ICurveFitControls* fit) override;
    void CurveFitGoingAway(ICurveFitControls* fit) override;
    // A rename of the fit's variable rewrites a user expression.
    void CurveFitVariableNamesChanged(ICurveFitControls* fit) override;
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }

    ICurveFitControls* GetCurveFit() const { return mFit; }
    // The expression row shows the fit's expression again, the cursor staying where it was.
    void UserExpressionChanged();

    // Operations of the rows and the undo commands.
    void RebuildPanel(bool clearStatus);
    void TakeParameterSnapshot();
    void UpdateTitle();
    void SetStatusText(const QString& text);
    void SetStatusText(const QString& text, const QColor& colour);
    void ShowParameterValue(int index, double value, bool locked);
    void StartProgressSpinner();
    void ApplyState();
    void SetState(CurveFitEditorState state) { mState = state; }
    CurveFitEditorState GetState() const { return mState; }
    // The state Fitting with its buttons, as every restart of the fit leaves the panel.
    void EnterFitting();
    void EnableCancel();
    // A row's edit: a value the validator did not accept keeps Try Fit disabled until it does.
    void InitialValueEdited(int index, bool valid, double value);
    void LockEdited(int index, bool locked);

    QList<double> mPendingValues;
    QList<bool> mPendingLocks;
    QList<double> mBackupValues;
    QList<bool> mBackupLocks;

    // The rows, for the commands and tests; each may be null.
    CurveFitTitleWidget* GetTitleRow() const { return mTitle; }
    NumberOfTermsWidget* GetTermsRow() const { return mTerms; }
    UserDefinedTermWidget* GetExpressionRow() const { return mExpression; }
    CurveFitTermWidget* GetParameterRows() const { return mParameters; }
    FitResultsWidget* GetResultsRow() const { return mResults; }
    ProgressStatusWidget* GetStatusLine() const { return mStatus; }
    CurveFitButtonWidget* GetButtonRow() const { return mButtons; }
    ProgressSpinThread* GetSpinner() const { return mSpinner; }
    // How often the rows below the title were built: a notice that changes no row builds none.
    int GetRebuildCount() const { return mRebuildCount; }

    // Raised with each new fit given (not with null).
    ZEvent<QObject&, ZCurveFitChangedEventArgs&> CurveFitChangedEvent;

signals:
    void ResetButtonClicked();

public slots:
    void SlotUpdateFitButtonClicked();
    void SlotResetButtonClicked();
    void SlotCancelButtonClicked();
    void SlotUpdateProgressLabel(const QString& progressLabelText);
    void SlotProgressDoneUpdateText();
    void SlotAddParameterButtonClicked();
    void SlotRemoveParameterButtonClicked();
    void SlotEvaluateUserExpression();
    void SlotOpenCurveFitProperties();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ClearPanel();
    void LeaveFit();
    void StopSpinner();
    void NewSpinner();
    void EnsureStatusLine();
    void EnsureButtonRow();
    void OnNumberFormatterChanged(ZCurveFitNumberFormatterChangedEventArgs& args);
    template <typename Widget> void Remove(Widget*& widget);
    // The fit's description the rows show: a notice that changes none of it rebuilds nothing.
    QString RowsSignature() const;

    ICurveFitControls* mFit = nullptr;
    QGridLayout* mLayout;
    CurveFitTitleWidget* mTitle = nullptr;
    NumberOfTermsWidget* mTerms = nullptr;
    UserDefinedTermWidget* mExpression = nullptr;
    CurveFitTermWidget* mParameters = nullptr;
    FitResultsWidget* mResults = nullptr;
    ProgressStatusWidget* mStatus = nullptr;
    CurveFitButtonWidget* mButtons = nullptr;
    ProgressSpinThread* mSpinner = nullptr;
    CurveFitEditorState mState = CurveFitEditorState::Initial;
    QString mDefaultTitle;
    QList<int> mInvalidEdits;
    QString mRowsSignature;
    int mRebuildCount = 0;
};
