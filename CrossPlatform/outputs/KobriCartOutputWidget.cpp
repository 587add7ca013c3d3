/*
 * Builds the controls of a cart output panel and carries a value from them to the output. The
 * slider and the number editor both end in SlotOnThrustChanged, which stores the value, sends it
 * if the panel is controlling the output, and records an undo command. SetParameterValue sets the
 * same state without recording. Sent values pass through SendValue, whether they come from the
 * stored number or from an expression. The condition widgets are copied into the start and stop
 * conditions whenever they change. Handlers set their flags before telling the output, because the
 * later calls read them.
 */
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"

#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerCommand.h"
#include "CrossPlatform/outputs/SetToolPaletteParameterValueCommand.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteAlternateControls.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int AdvancedOptionsText = 13132;
constexpr int AdvancedOptionsUndoText = 13133;
constexpr int ConditionNoteText = 13148;
constexpr int StatusText = 13151;
constexpr int BlockedStatusText = 13152;
constexpr int CartMargin = 2;
// Columns count from 0: the label takes column 0, the editor spans the 6 columns 1 to 6, and the
// slider spans all 7, hence the + 1 there.
constexpr int LastCartColumn = 6;
constexpr int UseAutoQuietReason = -3;
constexpr int UseAutoConditionReason = -1;
// ApplySettingsToOutput uses an expression's value only if its data source reports this type.
constexpr int CalculationSourceType = 101;

QLabel* CartLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("KobriFanLabel"));
    return label;
}
} // namespace

// Only members and condition handlers are set up here. The controls need the subclass's texts,
// which are pure virtual and can't be called while this constructor runs.
KobriCartOutputWidget::KobriCartOutputWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent)
    : OutputResourceToolWidget(output, tool, parent)
    , mBoundOutput(output)
    , mCartTool(tool)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFrameShape(QFrame::StyledPanel);
    mStartCondition.SetActive(false);
    mStopCondition.SetActive(false);
    if (!mBoundOutput)
        return;
    // An output that is already enabled keeps its present value; only a disabled one is preset to
    // StartValue.
    if (!mBoundOutput->IsEnabled())
        mBoundOutput->SetDCVoltage(StartValue);
    using T = KobriCartOutputWidget;
    mStartCondition.ConditionTriggered.AddHandler(ZTwoArgDelegate(this, &T::OnStartConditionEvent));
    mStopCondition.ConditionTriggered.AddHandler(ZTwoArgDelegate(this, &T::OnStopConditionEvent));
    mDelayTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &T::OnDelayTimerElapsed));
}

// The order matters: the experiment events are cut off first, then the output is switched off
// while mBoundOutput is still set, and only then is the pointer cleared. The conditions, the timer
// and the stream watch end last, and by then SendValue can no longer reach the output.
KobriCartOutputWidget::~KobriCartOutputWidget()
{
    UnsubscribeExperimentControl();
    // Only a panel that holds its place switches off: another page's claim stays as it is.
    if (mBoundOutput && IsActive())
        SetOutputMode(OffMode, -2, false);
    mBoundOutput = nullptr;
    mStartCondition.EndWatching();
    mStopCondition.EndWatching();
    mDelayTimer.Stop();
    StopWatchingStream();
}

// Must run before the controls are used; until then their pointers are null, which is why many
// methods here test them.
void KobriCartOutputWidget::BuildControls()
{
    auto* valueFrame = new QFrame(this);
    valueFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* grid = new QGridLayout(valueFrame);
    grid->setContentsMargins(CartMargin, CartMargin, CartMargin, CartMargin);
    grid->setSpacing(CartMargin);
    QLabel* valueLabel = CartLabel(ValueLabelText(), valueFrame);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(valueLabel, 0, 0);
    mNumberEditor = new ToolPaletteExpressionNumPlaceWidget(
        this, mBoundOutput, ExpressionBaseName(), ValueExpressionSlot, valueFrame);
    ToolPaletteExpressionNumPlaceWidget::SetUpControls(mNumberEditor, mNumberEditor, LastCartColumn,
        QString(), false, Minimum, Maximum, StartValue, ValueUnitText(), ValueToolTipText(), this,
        SLOT(SlotOnThrustChanged(double, int)));
    grid->addWidget(mNumberEditor, 0, 1, 1, LastCartColumn);
    mSlider = new ZSlider(Qt::Horizontal, valueFrame);
    mSlider->setObjectName(QStringLiteral("KobriFanThrustSlider"));
    mSlider->setRange(int(Minimum), int(Maximum));
    // Set before the signals are connected, so the initial position neither counts as a user
    // change nor creates an undo step.
    mSlider->setValue(int(StartValue));
    connect(mSlider, &QSlider::valueChanged, this, &KobriCartOutputWidget::SlotThrustSliderValueChanged);
    connect(mSlider, &QSlider::sliderReleased, this, &KobriCartOutputWidget::SlotSliderReleased);
    grid->addWidget(mSlider, 1, 0, 1, LastCartColumn + 1);
    QLabel* low = CartLabel(QString::number(int(Minimum)), valueFrame);
    low->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(low, 2, 0);
    QLabel* high = CartLabel(QString::number(int(Maximum)), valueFrame);
    high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(high, 2, LastCartColumn);

    mAdvancedFrame = new QFrame(this);
    mAdvancedFrame->setObjectName(QStringLiteral("KFAdvancedOptionsFrame"));
    auto* advanced = new QVBoxLayout(mAdvancedFrame);
    advanced->setContentsMargins(CartMargin, CartMargin, CartMargin, CartMargin);
    advanced->setSpacing(CartMargin);
    mStartWidget = new StartStopConditionWidget(true, false, this, mAdvancedFrame);
    mStopWidget = new StartStopConditionWidget(false, false, this, mAdvancedFrame);
    QLabel* note = CartLabel(ZResourceManager::GetString(ConditionNoteText), mAdvancedFrame);
    note->setWordWrap(true);
    advanced->addWidget(mStartWidget);
    advanced->addWidget(mStopWidget);
    advanced->addWidget(note);
    connect(mStartWidget, &StartStopConditionWidget::ConditionChanged, this,
        &KobriCartOutputWidget::SlotOnStartConditionChanged);
    connect(mStopWidget, &StartStopConditionWidget::ConditionChanged, this,
        &KobriCartOutputWidget::SlotOnStopConditionChanged);

    mAdvancedButton = new ZToolButtonController(mAdvancedFrame, false, this);
    mAdvancedButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mAdvancedButton->SetToggleConnection(false);
    mAdvancedButton->setText(ZResourceManager::GetString(AdvancedOptionsText));
    mAdvancedButton->setObjectName(QStringLiteral("SGWidgetButtonController"));
    connect(mAdvancedButton, &QToolButton::toggled, this,
        &KobriCartOutputWidget::SlotAdvancedOptionsButtonToggled);
    mAdvancedFrame->hide();

    mModeWidget = new ToolPaletteExpressionModeWidget(
        this, mBoundOutput, QStringLiteral("GenSwitchExp"), ActivationExpressionSlot, this, true);
    mModeWidget->SetAutoMode(mUseAuto, UseAutoQuietReason);
    mStatusLabel = CartLabel(ZResourceManager::GetString(StatusText), this);
    mStatusLabel->setWordWrap(true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(CartMargin, CartMargin, CartMargin, CartMargin);
    main->setSpacing(CartMargin);
    main->addWidget(valueFrame);
    main->addWidget(mAdvancedButton);
    main->addWidget(mAdvancedFrame);
    main->addSpacing(5);
    main->addWidget(mModeWidget);
    main->addWidget(mStatusLabel);
    // No ConditionChanged has arrived yet, so the widgets' initial settings are copied into both
    // conditions by hand. mUseAuto is normally still false at this point, which keeps the first
    // call from touching the output's mode.
    SlotOnStartConditionChanged();
    SlotOnStopConditionChanged();
}

QWidget* KobriCartOutputWidget::GetTool() const
{
    return mCartTool;
}

void KobriCartOutputWidget::ReleaseTool()
{
    mCartTool = nullptr;
    OutputResourceToolWidget::ReleaseTool();
}

bool KobriCartOutputWidget::HasStartCondition() const
{
    return mStartWidget && mStartWidget->HoldsCondition();
}

void KobriCartOutputWidget::GetOwnerId(QUuid& id, int& kind) const
{
    id = GetOutputEUID();
    kind = OwnerKind();
}

QUuid KobriCartOutputWidget::GetOwnerId(int& kind)
{
    kind = OwnerKind();
    return GetOutputEUID();
}

QUuid KobriCartOutputWidget::GetOutputEUID() const
{
    return mBoundOutput ? mBoundOutput->GetEUID() : QUuid();
}

// Swaps the pointer only, unless apply is set. A null output is allowed: SendValue then does
// nothing and GetOutputEUID gives a null id.
void KobriCartOutputWidget::BindOutput(Korvel::IOutput* output, bool apply)
{
    mBoundOutput = output;
    if (apply && output)
        ApplySettingsToOutput();
}

// Sends nothing while another page drives the output, so that page's value isn't overwritten.
void KobriCartOutputWidget::ReapplySettings()
{
    if (!IsBlockedByOtherOwner())
        ApplySettingsToOutput();
}

void KobriCartOutputWidget::SetOutputAvailable(bool available)
{
    if (mModeWidget)
        mModeWidget->SetModeButtonsEnabled(available);
}

void KobriCartOutputWidget::FocusFirstControl()
{
    if (mSlider)
        mSlider->setFocus(Qt::OtherFocusReason);
}

void KobriCartOutputWidget::SendValue(double value)
{
    // A value outside the range, not a number included, never reaches the cart.
    if (mBoundOutput && std::isfinite(value))
        mBoundOutput->SetDCVoltage(qBound(Minimum, value, Maximum));
}

// The expression wins only if it is in use, has an id, its source is found and is a calculation,
// and a usable value has arrived. If one of these fails, the fixed value mValue is sent. An
// expression value that is usable but not finite sends nothing; there is no second fall back to
// mValue.
void KobriCartOutputWidget::ApplySettingsToOutput()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = mUseValueExpression && repository && !mValueExpressionId.isNull()
        ? repository->FindDataSource(mValueExpressionId)
        : nullptr;
    // The expression's last value, when there is one; a value that is no number never goes out.
    if (source && source->GetSourceType() == CalculationSourceType && mExpressionValue.IsUsable())
        SendValue(mExpressionValue.GetValue());
    else
        SendValue(mValue);
}

void KobriCartOutputWidget::SetSliderValue(double value)
{
    if (!mSlider || !std::isfinite(value))
        return;
    // Without the blocker the slider would report its whole-number position back, and
    // SlotThrustSliderValueChanged would overwrite the editor and the stored value: a typed 42.7
    // would become 42.
    const QSignalBlocker blocker(mSlider);
    // The cast cuts toward zero, so 42.7 shows as 42 and -42.7 as -42. mValue keeps the fraction.
    mSlider->setValue(int(value));
}

// Common end of typed and slider input. Values out of range or not finite are dropped here, not
// clamped as in SendValue.
void KobriCartOutputWidget::SlotOnThrustChanged(double value, int inputType)
{
    if (!std::isfinite(value) || value < Minimum || value > Maximum)
        return;
    // Merging input comes from the slider itself, which already stands at the value.
    if (inputType != SetToolPaletteParameterValueCommand::MergingInputType)
        SetSliderValue(value);
    // A repeated value ends here, so it adds no undo step and sends nothing.
    if (value == mValue)
        return;
    // SlotSliderReleased clears mSliderDrag, so the first slider change after a release asks for a
    // new undo step and the following ones ask to merge. After a release at 60, a drag over 50 to
    // 40 sends merge as false for 50 and true for 40.
    const bool merge = inputType == SetToolPaletteParameterValueCommand::MergingInputType && mSliderDrag;
    mSliderDrag = true;
    // Built before mValue changes, because the command takes mValue as the value to go back to.
    auto* command = new SetToolPaletteParameterValueCommand(this, mBoundOutput, ValueCommandId(),
        ValueParameter, ValueLabelText(), mValue, value, inputType, merge);
    mValue = value;
    if (IsControlling())
        SendValue(value);
    ZUndoStack::PushOrRun(command);
}

// The editor is brought in line first; the position then takes the same path as typed input,
// marked as mergeable.
void KobriCartOutputWidget::SlotThrustSliderValueChanged(int position)
{
    if (mNumberEditor)
        mNumberEditor->SetFixedValue(position);
    SlotOnThrustChanged(position, SetToolPaletteParameterValueCommand::MergingInputType);
}

void KobriCartOutputWidget::SlotSliderReleased()
{
    mSliderDrag = false;
}

// Sets a value without creating an undo command, so it can be used to carry out undo and redo. The
// previous value is ignored, and a value out of range changes nothing.
void KobriCartOutputWidget::SetParameterValue(int parameter, double, double value)
{
    if (parameter != ValueParameter || !std::isfinite(value) || value < Minimum || value > Maximum)
        return;
    SetSliderValue(value);
    if (mNumberEditor)
        mNumberEditor->SetFixedValue(value);
    mValue = value;
    if (IsControlling())
        SendValue(value);
}

void KobriCartOutputWidget::SetSubPanelExpanded(int, bool expanded)
{
    if (!mAdvancedButton)
        return;
    // Recording is off while the button toggles, so the toggled slot adds no undo step for a
    // change made by code. The earlier setting is restored instead of true, which keeps nested
    // calls silent.
    const bool recorded = mRecordUndo;
    mRecordUndo = false;
    mAdvancedButton->SetExpanded(expanded);
    mRecordUndo = recorded;
}

void KobriCartOutputWidget::SlotAdvancedOptionsButtonToggled(bool expanded)
{
    if (mRecordUndo)
        ZUndoStack::PushOrRun(new ExpandCollapseToolButtonControllerCommand(
            this, mBoundOutput, ZResourceManager::GetString(AdvancedOptionsUndoText), 0, expanded));
    const bool recorded = mRecordUndo;
    mRecordUndo = false;
    {
        // Keeps SetExpanded from raising toggled again and re-entering this slot.
        const QSignalBlocker blocker(mAdvancedButton);
        mAdvancedButton->SetExpanded(expanded);
    }
    mRecordUndo = recorded;
}

void KobriCartOutputWidget::SlotOnStartConditionChanged()
{
    if (!mStartWidget)
        return;
    mStartWidget->WriteToCondition(mStartCondition);
    // Follows the AutoOffMode case of SetOutputMode: with a start condition the output waits in
    // mode 0, without one in mode 2. Changing the condition while the panel idles in automatic
    // mode must therefore switch between the two.
    if (mUseAuto && mBoundOutput && !IsBlockedByOtherOwner() && GetOutputMode() == AutoOffMode)
        mBoundOutput->SetMode(mStartWidget->HoldsCondition() ? 0 : 2);
}

void KobriCartOutputWidget::SlotOnStopConditionChanged()
{
    if (mStopWidget)
        mStopWidget->WriteToCondition(mStopCondition);
}

// Changes the flag and the mode widget only. The output's own mode is left to SetOutputMode, which
// also sets mUseAuto from the mode it is given.
void KobriCartOutputWidget::SetUsesAuto(bool use)
{
    mUseAuto = use;
    if (mModeWidget)
        mModeWidget->SetAutoMode(use, UseAutoConditionReason);
}

void KobriCartOutputWidget::SetSwitchExpressionUsed(bool on, int)
{
    // During a collection the condition widgets keep their enabled state, but the flag below is
    // still recorded.
    if (!IsCollectingNow()) {
        for (StartStopConditionWidget* widget : { mStartWidget, mStopWidget }) {
            if (widget)
                widget->SetControlsEnabled(!on);
        }
    }
    mSwitchExpressionUsed = on;
}

// An id for a slot other than these two is ignored.
void KobriCartOutputWidget::SetExpressionId(int slot, const QUuid& id)
{
    if (slot == ActivationExpressionSlot)
        mActivationExpressionId = id;
    else if (slot == ValueExpressionSlot)
        mValueExpressionId = id;
}

void KobriCartOutputWidget::SetExpressionIdAndUpdate(
    int slot, const QUuid& sourceId, ZExpressionChangedEventArgs&)
{
    // The id has to be stored first, as UpdateZeroOnStart checks whether the value expression has
    // one.
    SetExpressionId(slot, sourceId);
    UpdateZeroOnStart(true);
}

// Falls back to the fixed value once the editor has left its expression state; while it is still
// in that state nothing changes.
void KobriCartOutputWidget::CheckValueMode(int slot, const QUuid&)
{
    if (slot == ValueExpressionSlot && mNumberEditor && !mNumberEditor->IsExpressionState())
        SetUseFixedValue(ValueExpressionSlot, true);
}

void KobriCartOutputWidget::SetUseFixedValue(int slot, bool fixed)
{
    if (slot != ValueExpressionSlot)
        return;
    mUseValueExpression = !fixed;
    // The output may still hold the expression's last value, so the stored number is sent again on
    // the way back to a fixed value.
    if (fixed && IsControlling())
        SendValue(mValue);
    // The slider can only set a fixed number, so it is hidden while an expression gives the value.
    if (mSlider)
        mSlider->setVisible(fixed);
    UpdateZeroOnStart(true);
}

void KobriCartOutputWidget::ShowStatus()
{
    if (mStatusLabel)
        mStatusLabel->setText(
            ZResourceManager::GetString(IsBlockedByOtherOwner() ? BlockedStatusText : StatusText));
}
