/*
 * Stacks a feedback label, a formula view and a row of buttons, and reports the user's clicks as
 * signals. The owner pushes texts, MathML and button states in through the setters; the frame
 * keeps no copy beyond its widgets. The setters call setChecked while the handlers listen to
 * clicked, which setChecked doesn't raise, so setting a state isn't echoed as a change. The
 * visibility queries read each widget's own hidden flag and so hold even while the frame is off
 * screen.
 */
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {

// A tool button with a caption, or with a picture when the caption is empty; a missing picture leaves
// the button without one.
ZToolButton* NewFrameButton(
    QWidget* parent, const QString& caption, const QString& picture, int tip, bool checkable)
{
    auto* button = new ZToolButton(parent);
    if (!caption.isEmpty())
        button->setText(caption);
    else
        button->setIcon(QIcon(ZResourceManager::GetImagePath(picture)));
    button->setToolTip(ZResourceManager::GetString(tip));
    button->setCheckable(checkable);
    return button;
}

} // namespace

CalculatorExpressionFrame::CalculatorExpressionFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CalcExpressionFrame"));
    mFeedbackLabel = new QLabel(this);
    mFeedbackLabel->setObjectName(QStringLiteral("CalcFeedback"));
    // Messages quote the expression the user typed.
    mFeedbackLabel->setTextFormat(Qt::PlainText);
    mFeedbackLabel->setWordWrap(true);
    mFeedbackLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    mDegreesButton = NewFrameButton(this, ZResourceManager::GetString(15028), QString(), 15032, true);
    // Degrees is the starting mode. The two angle buttons have no button group; their click
    // handlers and SetButtonStates keep them opposite.
    mDegreesButton->setChecked(true);
    mRadiansButton = NewFrameButton(this, ZResourceManager::GetString(15029), QString(), 15033, true);
    mTimerModeButton
        = NewFrameButton(this, QString(), QStringLiteral("calculator_TimerMode.ico"), 15034, true);
    mModelRangeButton
        = NewFrameButton(this, QString(), QStringLiteral("calculator_EditModelRange.ico"), 15020, false);
    mOptionsButton = NewFrameButton(this, QString(), QStringLiteral("general_Options.ico"), 15019, false);
    connect(mDegreesButton, &QToolButton::clicked, this, &CalculatorExpressionFrame::OnDegreesButtonChanged);
    connect(mRadiansButton, &QToolButton::clicked, this, &CalculatorExpressionFrame::OnRadiansButtonChanged);
    connect(mTimerModeButton, &QToolButton::clicked, this, &CalculatorExpressionFrame::OnTimerModeChanged);
    connect(
        mModelRangeButton, &QToolButton::clicked, this, &CalculatorExpressionFrame::EditModelRangeProperties);
    connect(
        mOptionsButton, &QToolButton::clicked, this, &CalculatorExpressionFrame::EditCalculationProperties);

    mExpressionView = new ZMathMLWidget(this);
    mExpressionView->setObjectName(QStringLiteral("CalcMathML"));
    mExpressionView->SetAutoFit(true);
    mExpressionView->SetBasePointSize(12);
    mExpressionView->SetPlainPlacement(false);
    mExpressionView->setFrameShape(QFrame::Box);
    // Equal minimum and maximum fix the view's height; resizeEvent uses the same constant.
    mExpressionView->setMinimumHeight(ExpressionViewHeight);
    mExpressionView->setMaximumHeight(ExpressionViewHeight);
    connect(
        mExpressionView, &ZMathMLWidget::MMLDragStarted, this, &CalculatorExpressionFrame::MMLDragStarted);
    // Lets eventFilter see the view's mouse releases and turn them into ExpressionViewClicked.
    mExpressionView->installEventFilter(this);
    mExpressionView->setCursor(Qt::IBeamCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(mFeedbackLabel);
    layout->addSpacing(1);
    layout->addWidget(mExpressionView);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->setSpacing(1);
    buttons->addWidget(mDegreesButton);
    buttons->addWidget(mRadiansButton);
    buttons->addWidget(mTimerModeButton);
    buttons->addStretch();
    buttons->addWidget(mModelRangeButton);
    buttons->addWidget(mOptionsButton);
    layout->addLayout(buttons);
}

void CalculatorExpressionFrame::SetFeedbackText(const QString& text)
{
    mFeedbackLabel->setText(text);
    mFeedbackLabel->setToolTip(text);
}

bool CalculatorExpressionFrame::SetExpressionContent(const QString& mathml)
{
    return mExpressionView->SetFormula(mathml);
}

void CalculatorExpressionFrame::SetButtonStates(bool useDegrees, bool timerMode)
{
    mDegreesButton->setChecked(useDegrees);
    mRadiansButton->setChecked(!useDegrees);
    mTimerModeButton->setChecked(timerMode);
}

void CalculatorExpressionFrame::SetExpressionViewVisible(bool show)
{
    mExpressionView->setVisible(show);
}

void CalculatorExpressionFrame::SetAngleModeVisible(bool show)
{
    mDegreesButton->setVisible(show);
    mRadiansButton->setVisible(show);
}

void CalculatorExpressionFrame::SetTimerModeButtonVisible(bool show)
{
    mTimerModeButton->setVisible(show);
}

// The model range button needs both flags, so it isn't shown here without the options button.
void CalculatorExpressionFrame::SetPropertiesButtonsVisible(bool show, bool includeModelRange)
{
    mOptionsButton->setVisible(show);
    mModelRangeButton->setVisible(show && includeModelRange);
}

void CalculatorExpressionFrame::SetModelRangeButtonVisible(bool isModelRange)
{
    // Does nothing when the button is already in the state asked for. Otherwise it appears only
    // beside a shown options button: asked to show while options is hidden, it stays hidden.
    if (!mModelRangeButton->isHidden() == isModelRange)
        return;
    mModelRangeButton->setVisible(isModelRange && !mOptionsButton->isHidden());
}

bool CalculatorExpressionFrame::IsExpressionViewVisible() const
{
    return !mExpressionView->isHidden();
}

bool CalculatorExpressionFrame::IsAngleModeVisible() const
{
    return !mDegreesButton->isHidden() && !mRadiansButton->isHidden();
}

bool CalculatorExpressionFrame::IsTimerModeButtonVisible() const
{
    return !mTimerModeButton->isHidden();
}

bool CalculatorExpressionFrame::IsOptionsButtonVisible() const
{
    return !mOptionsButton->isHidden();
}

bool CalculatorExpressionFrame::GetFirstVisibleButtonRect(QRect& out) const
{
    // Follows the row's order from the left. The radians button is left out because
    // SetAngleModeVisible shows and hides it together with the degrees button. The rectangle is in
    // the frame's coordinates, and out is untouched when the result is false.
    for (const QToolButton* button :
        { mDegreesButton, mTimerModeButton, mModelRangeButton, mOptionsButton }) {
        if (!button->isHidden()) {
            out = button->geometry();
            return true;
        }
    }
    return false;
}

// Hiding takes the model range button along, but showing leaves it as it was;
// SetModelRangeButtonVisible or SetPropertiesButtonsVisible brings it back.
void CalculatorExpressionFrame::SetAllComponentsVisible(bool show)
{
    SetExpressionViewVisible(show);
    SetAngleModeVisible(show);
    SetTimerModeButtonVisible(show);
    mOptionsButton->setVisible(show);
    if (!show)
        mModelRangeButton->hide();
}

int CalculatorExpressionFrame::GetFeedbackWidth() const
{
    return mFeedbackLabel->width();
}

void CalculatorExpressionFrame::SetFeedbackWidth(int width)
{
    // A width of 200 makes the label 197 wide and keeps its height. The label is also in the
    // layout, which sets its size again on its next pass.
    mFeedbackLabel->resize(width - 3, mFeedbackLabel->height());
}

// Clicking the checked button unchecks it, so the mode then flips to radians: checked is false,
// radians becomes checked and AngleModeChanged(false) goes out. The signal's argument is true for
// degrees.
void CalculatorExpressionFrame::OnDegreesButtonChanged(bool checked)
{
    mRadiansButton->setChecked(!checked);
    emit AngleModeChanged(checked);
}

void CalculatorExpressionFrame::OnRadiansButtonChanged(bool checked)
{
    mDegreesButton->setChecked(!checked);
    // Inverted because the signal speaks of degrees: switching radians on emits false.
    emit AngleModeChanged(!checked);
}

void CalculatorExpressionFrame::OnTimerModeChanged(bool checked)
{
    emit TimerModeChanged(checked);
}

void CalculatorExpressionFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Gives the view the frame's full new width, without the layout's margins, at its fixed
    // height.
    mExpressionView->resize(event->size().width(), ExpressionViewHeight);
}

bool CalculatorExpressionFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A release that ends a drag of the formula never reaches the box: the drag's loop takes it.
    if (watched == mExpressionView && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit ExpressionViewClicked();
    // The signal doesn't consume the event: the base filter returns false, so the view still
    // handles the release itself.
    return QFrame::eventFilter(watched, event);
}
