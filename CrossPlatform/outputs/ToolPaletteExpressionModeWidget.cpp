/*
 * Puts mode buttons, an automatic check box, a calculator chooser and a calculation edit in one
 * row and connects them to the tool that owns them. Clicks become undo commands, while ApplyMode,
 * SetAutoMode and the expression callbacks pass the resulting state to mToolOwner. The owner may
 * be null: forwarding then does nothing, and the slots take the former mode from the controls.
 * From constructor to destructor the widget is registered with the memento manager, which can
 * restore a removed expression.
 */
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ExpressionMemento.h"
#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"
#include "CrossPlatform/outputs/SetOutputModeCommand.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ZExpressionRemovedEventArgs.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

#include <QAbstractButton>
#include <QGridLayout>

namespace {
constexpr int PaletteModeChooserTip = 16052;
constexpr int PaletteModeEditTip = 16056;
// These codes go to SetOutputModeCommand as the kind of change: 0 and 1 for a mode button, 2 and 3
// for the automatic check box.
constexpr int PaletteClickedOn = 0;
constexpr int PaletteClickedOff = 1;
constexpr int PaletteAutoChecked = 2;
constexpr int PaletteAutoUnchecked = 3;
} // namespace

ToolPaletteExpressionModeWidget::ToolPaletteExpressionModeWidget(IToolPaletteExpressionWidgetOwner* toolOwner,
    Korvel::IOutput* output, const QString& nameSpace, int parameterId, QWidget* parent, bool groupParented)
    : VNExpressionModeWidget(nameSpace, parameterId, parent)
    , mToolOwner(toolOwner)
{
    auto* layout = new QGridLayout();
    auto* group = new QButtonGroup(groupParented ? static_cast<QObject*>(parent) : nullptr);
    CreateModeControls(this, this, group, layout, 0);
    // The clicked signals of the group and the check box come from clicks and not from setChecked,
    // so code can update the controls without creating an undo command.
    connect(
        group, &QButtonGroup::idClicked, this, &ToolPaletteExpressionModeWidget::SlotChangeApplySettingsMode);
    connect(GetAutoCheckBox(), &QCheckBox::clicked, this, &ToolPaletteExpressionModeWidget::SlotAutoClicked);
    CreateCalcChooserButton(this, layout, 0, 4, QStringLiteral("tool_Calculator.ico"),
        SLOT(SlotSwitchStateUI(bool)), SLOT(SlotCreateNewStateExpression()),
        ZResourceManager::GetString(PaletteModeChooserTip));
    GetValueMonitor()->SetCalculationEdit(CreateCalculationEdit(this, this, layout, 0, 0, false,
        SLOT(SlotSwitchStateExpEntered(bool, const QString&)),
        ZResourceManager::GetString(PaletteModeEditTip)));
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    VNExpressionMementoManager::Instance()->RegisterHandler(this);
    // Only the id is kept, so the widget does not depend on how long the output object lives.
    if (output)
        mOutputId = output->GetEUID();
}

ToolPaletteExpressionModeWidget::~ToolPaletteExpressionModeWidget()
{
    // The manager was given this pointer in the constructor and must not keep it past this point.
    VNExpressionMementoManager::Instance()->UnregisterHandler(this);
}

bool ToolPaletteExpressionModeWidget::IsAutoMode() const
{
    return GetAutoCheckBox() && GetAutoCheckBox()->isChecked();
}

// A monitor connected to a single value does not count, only one that follows a running source.
bool ToolPaletteExpressionModeWidget::FollowsMeasurementSource() const
{
    VNDataSourceValueMonitor* monitor = GetValueMonitor()->GetSourceMonitor();
    return monitor && monitor->IsConnected() && !monitor->IsConnectedToSingleValue();
}

void ToolPaletteExpressionModeWidget::SetExpressionControlsEnabled(bool on)
{
    if (CalculatorTextEdit* edit = GetCalculationEdit())
        edit->setEnabled(on);
    if (ZToolButton* button = GetChooserButton())
        button->setEnabled(on);
}

bool ToolPaletteExpressionModeWidget::SetModeButtonsEnabled(bool on)
{
    QButtonGroup* group = GetModeButtons();
    if (!group)
        return false;
    for (QAbstractButton* button : group->buttons())
        button->setEnabled(on);
    return true;
}

// Button id 1 is on and id 0 is off. This only changes what is shown and does not tell the owner.
bool ToolPaletteExpressionModeWidget::ShowOutputState(bool on)
{
    if (QButtonGroup* group = GetModeButtons()) {
        if (QAbstractButton* button = group->button(on ? 1 : 0))
            button->setChecked(true);
    }
    return true;
}

// Acts only while the automatic box is checked and the mode is 2 or 5. Mode 2 with on true checks
// button 1, while mode 1 returns false and leaves the buttons alone.
bool ToolPaletteExpressionModeWidget::ShowAutoModeState(int mode, bool on)
{
    if (!IsAutoMode() || (mode != 2 && mode != 5))
        return false;
    return ShowOutputState(on);
}

bool ToolPaletteExpressionModeWidget::HasUserChanges()
{
    return mToolOwner && mToolOwner->HasUserChanges();
}

void ToolPaletteExpressionModeWidget::AddUserChange()
{
    if (mToolOwner)
        mToolOwner->AddUserChange();
}

void ToolPaletteExpressionModeWidget::RemoveUserChange()
{
    if (mToolOwner)
        mToolOwner->RemoveUserChange();
}

void ToolPaletteExpressionModeWidget::ExpressionIdChanged(int parameterId, const QUuid& id)
{
    if (mToolOwner)
        mToolOwner->SetExpressionId(parameterId, id);
}

void ToolPaletteExpressionModeWidget::ExpressionChanged(int parameterId, ZExpressionChangedEventArgs& args)
{
    // The id comes from the value monitor, and the arguments are passed on unchanged.
    if (mToolOwner)
        mToolOwner->SetExpressionIdAndUpdate(parameterId, GetValueMonitor()->SourceId(), args);
}

void ToolPaletteExpressionModeWidget::ExpressionRemoved(int, ZExpressionRemovedEventArgs& args)
{
    // Read before the expression state is switched off, because the memento must say whether to
    // switch it on again.
    const bool wasOn = IsExpressionState();
    if (wasOn)
        SetExpressionState(false, false, false);
    // A memento is kept only for a removal by the user.
    if (args.userAction)
        VNExpressionMementoManager::Instance()->AddMemento(this, args.id, args.scopeId, wasOn);
}

QString ToolPaletteExpressionModeWidget::GetParameterName()
{
    return mToolOwner ? mToolOwner->GetToolTitle() : QString();
}

QString ToolPaletteExpressionModeWidget::GetModeName()
{
    return GetParameterName();
}

void ToolPaletteExpressionModeWidget::OnSourceValueChanged(
    ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
{
    if (mToolOwner)
        mToolOwner->OnSwitchExpressionValue(monitor, args);
}

bool ToolPaletteExpressionModeWidget::ApplyMode(int mode, int change)
{
    // The result tells whether the buttons could show the mode; the owner is given the mode in
    // either case.
    const bool shown = SetModeButtons(mode);
    if (mToolOwner)
        mToolOwner->SetOutputMode(mode, change, false);
    return shown;
}

bool ToolPaletteExpressionModeWidget::SetAutoMode(bool on, int change)
{
    QCheckBox* automatic = GetAutoCheckBox();
    if (!automatic)
        return false;
    // The box is set before GetMode is read, so the owner hears of the mode only after the control
    // has changed.
    automatic->setChecked(on);
    if (mToolOwner)
        mToolOwner->SetOutputMode(GetMode(), change, false);
    return true;
}

void ToolPaletteExpressionModeWidget::ApplyParameterMode(int, int mode, int change)
{
    if (mToolOwner)
        mToolOwner->SetOutputMode(mode, change, false);
}

void ToolPaletteExpressionModeWidget::ExpressionStateChanged(bool on, int change)
{
    if (mToolOwner)
        mToolOwner->SetSwitchExpressionUsed(on, change);
}

// Selects the expression in the present state first and then switches the state on if it was on at
// the removal, so there is an expression to use by then.
void ToolPaletteExpressionModeWidget::RestoreFromMemento(const ExpressionMemento& memento)
{
    SelectExpression(memento.mExpressionId, nullptr, IsExpressionState());
    if (memento.mWasInExpressionState)
        SetExpressionState(true, false, true);
}

void ToolPaletteExpressionModeWidget::SlotCalculationEditCancelled()
{
    if (mToolOwner)
        mToolOwner->FocusFirstControl();
}

void ToolPaletteExpressionModeWidget::SlotChangeApplySettingsMode(int id)
{
    // The clicked button is already checked when this runs, so the former mode has to come from
    // the owner, while GetMode below supplies the new one.
    const int previous = mToolOwner ? mToolOwner->GetOutputMode() : GetMode();
    // Switching off is never refused. If the owner refuses to switch on, the buttons go back to
    // the former mode and no command enters the history.
    if (id != 0 && mToolOwner && !mToolOwner->CanSwitchOn()) {
        SetModeButtons(previous);
        return;
    }
    ZUndoStack::PushOrRun(new SetOutputModeCommand(
        this, previous, GetMode(), id == 0 ? PaletteClickedOff : PaletteClickedOn, true));
}

void ToolPaletteExpressionModeWidget::SlotAutoClicked(bool clicked)
{
    // As with the mode buttons, the box has already changed by now, so the owner is asked for the
    // former mode.
    const int previous = mToolOwner ? mToolOwner->GetOutputMode() : GetMode();
    ZUndoStack::PushOrRun(new SetOutputModeCommand(
        this, previous, GetMode(), clicked ? PaletteAutoChecked : PaletteAutoUnchecked, true));
}

void ToolPaletteExpressionModeWidget::SlotSwitchStateUI(bool state)
{
    ZUndoStack::PushOrRun(new UseModeOrExpressionCommand(this, GetValueMonitor(), state));
}

void ToolPaletteExpressionModeWidget::SlotCreateNewStateExpression()
{
    OnCreateNewExpression();
}

// An unmodified text is not entered again, but the focus returns to the tool's first control in
// both cases.
void ToolPaletteExpressionModeWidget::SlotSwitchStateExpEntered(bool modified, const QString& text)
{
    if (modified)
        OnExpressionEntered(text);
    if (mToolOwner)
        mToolOwner->FocusFirstControl();
}
