/*
 * Binds one numeric parameter of a tool to either a typed number or a followed calculation. Clicks
 * on the chooser button become undoable commands, while news from the value monitor passes through
 * the ICalculationOwner overrides to the tool. The tool pointer may be null, and the forwards then
 * do nothing. SetUpControls has to run before the number edit can be shown or set. Deletion and
 * restoring of the calculation meet in ExpressionRemoved and RestoreFromMemento, with the memento
 * manager keeping the state between them.
 */
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ExpressionMemento.h"
#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"
#include "CrossPlatform/outputs/ToolPaletteAlternateControls.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ZExpressionRemovedEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QGridLayout>
#include <QLabel>

ToolPaletteExpressionNumPlaceWidget::ToolPaletteExpressionNumPlaceWidget(
    IToolPaletteExpressionWidgetOwner* toolOwner, Korvel::IOutput* output, const QString& nameSpace,
    int parameterId, QWidget* parent)
    : VNExpressionNumPlaceWidget(nameSpace, parameterId, parent)
    , mToolOwner(toolOwner)
{
    // Without an output the id stays null, and commands made for this widget then hold no output
    // use.
    if (output)
        mOutputId = output->GetEUID();
    VNExpressionMementoManager::Instance()->RegisterHandler(this);
}

ToolPaletteExpressionNumPlaceWidget::~ToolPaletteExpressionNumPlaceWidget()
{
    // Mementos point back to this widget by raw pointer, so they have to be dropped before it
    // goes.
    VNExpressionMementoManager::Instance()->UnregisterHandler(this);
}

void ToolPaletteExpressionNumPlaceWidget::SetUpControls(ToolPaletteExpressionNumPlaceWidget* widget,
    QWidget* parent, int columns, const QString& labelText, bool clampToRange, double minimum, double maximum,
    double value, const QString& chooserToolTip, const QString& editToolTip, QObject* receiver,
    const char* valueSlot)
{
    if (!widget)
        return;
    auto* layout = new QGridLayout();
    auto* edit = new ZNumberEdit(ZNumberEdit::ScientificRealKind, 0.0, parent);
    edit->mClampToRange = clampToRange;
    // The range is in place before the value is set.
    edit->SetRange(minimum, maximum);
    edit->SetValue(value);
    auto* label = new QLabel(labelText, parent);
    label->setObjectName(QStringLiteral("GenericToolPaletteToolButton"));
    // With columns = 4 the number edit spans columns 1 and 2, the label takes 3 and the chooser
    // button 4.
    layout->addWidget(edit, 0, 1, 1, qMax(1, columns - 2));
    layout->addWidget(label, 0, columns - 1);
    widget->mAlternateControls = std::make_unique<ToolPaletteAlternateControls>(edit, label);
    // Qt emits textEdited for the user's typing only, so SetValue, here or in SetFixedValue, does
    // not come back through this slot.
    connect(edit, &QLineEdit::textEdited, widget->mAlternateControls.get(),
        &ToolPaletteAlternateControls::SlotNumberEditTextEdited);
    widget->CreateCalcChooserButton(parent, layout, 0, columns, QStringLiteral("tool_Calculator.ico"),
        SLOT(SlotSwitchStateUI(bool)), SLOT(SlotCreateNewStateExpression()), chooserToolTip);
    widget->GetValueMonitor()->SetCalculationEdit(CreateCalculationEdit(widget, parent, layout, 0, 0, false,
        SLOT(SlotSwitchStateExpEntered(bool, const QString&)), editToolTip));
    layout->setContentsMargins(0, 0, 0, 0);
    // Setting the layout makes this widget the parent of the controls in it, whatever parent they
    // were built with.
    widget->setLayout(layout);
    if (receiver && valueSlot)
        connect(widget->mAlternateControls.get(), SIGNAL(ValueChanged(double, int)), receiver, valueSlot);
}

void ToolPaletteExpressionNumPlaceWidget::SetFixedValue(double value)
{
    if (ZNumberEdit* edit = mAlternateControls ? mAlternateControls->GetNumberEdit() : nullptr)
        edit->SetValue(value);
}

void ToolPaletteExpressionNumPlaceWidget::ShowExpressionControls(bool on)
{
    // The two sides swap: the number edit with its label shows exactly when the calculator edit
    // does not. Either may not exist yet, hence the checks.
    if (mAlternateControls)
        mAlternateControls->SetVisible(!on);
    if (CalculatorTextEdit* edit = GetCalculationEdit())
        edit->setVisible(on);
}

bool ToolPaletteExpressionNumPlaceWidget::HasUserChanges()
{
    return mToolOwner && mToolOwner->HasUserChanges();
}

void ToolPaletteExpressionNumPlaceWidget::AddUserChange()
{
    if (mToolOwner)
        mToolOwner->AddUserChange();
}

void ToolPaletteExpressionNumPlaceWidget::RemoveUserChange()
{
    if (mToolOwner)
        mToolOwner->RemoveUserChange();
}

void ToolPaletteExpressionNumPlaceWidget::ApplySingleValue()
{
    // A source that is not a single value, such as a measurement, has no one number to apply; it
    // reaches the tool through OnValueExpressionData alone.
    VNDataSourceValueMonitor* monitor = GetValueMonitor()->GetSourceMonitor();
    if (mToolOwner && monitor && monitor->IsConnectedToSingleValue())
        mToolOwner->ApplyExpressionValue(GetParameterId(), monitor->GetLastValue());
}

void ToolPaletteExpressionNumPlaceWidget::ExpressionIdChanged(int parameterId, const QUuid& id)
{
    if (!mToolOwner)
        return;
    // The tool learns the new id first, then gets the value that belongs to it.
    mToolOwner->SetExpressionId(parameterId, id);
    ApplySingleValue();
}

void ToolPaletteExpressionNumPlaceWidget::ExpressionChanged(
    int parameterId, ZExpressionChangedEventArgs& args)
{
    if (mToolOwner)
        mToolOwner->SetExpressionIdAndUpdate(parameterId, GetValueMonitor()->SourceId(), args);
}

void ToolPaletteExpressionNumPlaceWidget::ExpressionRemoved(
    int parameterId, ZExpressionRemovedEventArgs& args)
{
    // Read before the switch below, which would otherwise make the memento record the state as
    // off.
    const bool wasOn = IsExpressionState();
    if (wasOn)
        SwitchExpressionState(false, false, false);
    // Only a deletion by the user leaves a memento; after other removals a later restore does not
    // tie this parameter again.
    if (args.userAction)
        VNExpressionMementoManager::Instance()->AddMemento(this, args.id, args.scopeId, wasOn);
    if (mToolOwner)
        mToolOwner->CheckValueMode(parameterId, args.id);
}

QString ToolPaletteExpressionNumPlaceWidget::GetParameterName()
{
    return mToolOwner ? mToolOwner->GetToolTitle() : QString();
}

void ToolPaletteExpressionNumPlaceWidget::OnSourceValueChanged(
    ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
{
    if (!mToolOwner)
        return;
    mToolOwner->OnValueExpressionData(GetParameterId(), monitor, args);
    ApplySingleValue();
}

void ToolPaletteExpressionNumPlaceWidget::SetFixedValueInUse(int parameterId, bool inUse)
{
    if (mToolOwner)
        mToolOwner->SetUseFixedValue(parameterId, inUse);
}

void ToolPaletteExpressionNumPlaceWidget::RestoreFromMemento(const ExpressionMemento& memento)
{
    // The expression is selected first so that the state has something to follow when it is
    // switched on. A parameter that showed its fixed number at deletion gets the expression back
    // but stays on the number.
    SelectExpression(memento.mExpressionId, nullptr, IsExpressionState());
    if (memento.mWasInExpressionState)
        SetExpressionState(true, false, true);
}

void ToolPaletteExpressionNumPlaceWidget::SlotCalculationEditCancelled()
{
    if (mToolOwner)
        mToolOwner->FocusFirstControl();
}

void ToolPaletteExpressionNumPlaceWidget::SlotSwitchStateUI(bool state)
{
    // The state is changed by the command's redo, not here, so that the click can be undone.
    ZUndoStack::PushOrRun(new UseModeOrExpressionCommand(this, GetValueMonitor(), state));
}

void ToolPaletteExpressionNumPlaceWidget::SlotCreateNewStateExpression()
{
    OnCreateNewExpression();
}

void ToolPaletteExpressionNumPlaceWidget::SlotSwitchStateExpEntered(bool modified, const QString& text)
{
    // Leaving the edit with unchanged text creates or changes no expression; only the focus moves
    // on.
    if (modified)
        OnExpressionEntered(text);
    if (mToolOwner)
        mToolOwner->FocusFirstControl();
}
