#pragma once
#include <QFrame>

class QLabel;
#include <QMimeData>
class QRect;
class QToolButton;
class ZMathMLWidget;

// The strip beside the calculator's expression editor: a feedback line, the calculation drawn as a
// formula, the degrees and radians pair, the timer-mode toggle and the model-range and options buttons.
// It keeps no calculator state: the window pushes the buttons' states in, and every user action leaves
// as a signal. Owned by the calculator window (object name "CalcExpressionFrame"); its parts are its Qt
// children. Main thread.
class CalculatorExpressionFrame : public QFrame
{
    Q_OBJECT

public:
    static constexpr int ExpressionViewHeight = 50;

    explicit CalculatorExpressionFrame(QWidget* parent = nullptr);

    // Text and tool tip of the feedback line.
    void SetFeedbackText(const QString& text);
    bool SetExpressionContent(const QString& mathml);
    // Raises no signal.
    void SetButtonStates(bool useDegrees, bool timerMode);
    void SetExpressionViewVisible(bool show);
    void SetAngleModeVisible(bool show);
    void SetTimerModeButtonVisible(bool show);
    // Hiding hides the model-range button too; showing shows it only with includeModelRange.
    void SetPropertiesButtonsVisible(bool show, bool includeModelRange);
    // The model-range button shows only while the options button does.
    void SetModelRangeButtonVisible(bool isModelRange);
    bool IsExpressionViewVisible() const;
    bool IsAngleModeVisible() const;
    bool IsTimerModeButtonVisible() const;
    bool IsOptionsButtonVisible() const;
    // The geometry of the first shown of the degrees, timer-mode, model-range and options buttons; false,
    // out untouched, when none is shown.
    bool GetFirstVisibleButtonRect(QRect& out) const;
    // Hiding also hides the model-range button; showing leaves it as it is.
    void SetAllComponentsVisible(bool show);
    int GetFeedbackWidth() const;
    void SetFeedbackWidth(int width);

signals:
    void EditModelRangeProperties();
    void EditCalculationProperties();
    void MMLDragStarted(int row, QMimeData* data);
    void AngleModeChanged(bool useDegrees);
    void TimerModeChanged(bool state);
    // A click into the formula's box: the box looks like the place to type.
    void ExpressionViewClicked();

public slots:
    void OnDegreesButtonChanged(bool checked);
    void OnRadiansButtonChanged(bool checked);
    void OnTimerModeChanged(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* mFeedbackLabel = nullptr;
    ZMathMLWidget* mExpressionView = nullptr;
    QToolButton* mDegreesButton = nullptr;
    QToolButton* mRadiansButton = nullptr;
    QToolButton* mTimerModeButton = nullptr;
    QToolButton* mModelRangeButton = nullptr;
    QToolButton* mOptionsButton = nullptr;
};
