#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ExpressionMemento.h"
#include "CrossPlatform/outputs/ParameterDescriptor.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ZExpressionRemovedEventArgs.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
constexpr int ExpressionRowEditorColumns = 5;
constexpr int ExpressionRowChooserColumn = 5;
} // namespace

SignalGeneratorExpressionNumPlaceWidget::SignalGeneratorExpressionNumPlaceWidget(
    SignalGeneratorWidget* panel, const QString& nameKey, int expressionSlot, QWidget* parent)
    : VNExpressionNumPlaceWidget(nameKey, expressionSlot, parent)
    , mPanel(panel)
    , mExpressionSlot(expressionSlot)
{
    VNExpressionMementoManager::Instance()->RegisterHandler(this);
}

SignalGeneratorExpressionNumPlaceWidget::~SignalGeneratorExpressionNumPlaceWidget()
{
    VNExpressionMementoManager::Instance()->UnregisterHandler(this);
}

void SignalGeneratorExpressionNumPlaceWidget::SetupEditor(QWidget* parent, const QString& firstUnit,
    const QString& secondUnit, double factor, const ParameterDescriptor& descriptor, int modeTextId,
    int expressionTextId, QObject* receiver, const char* valueSlot, const char* unitSlot)
{
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    ZNumberPlaceUnitEditor* editor = CreateValueEditor(
        this, parent, grid, 0, 0, ExpressionRowEditorColumns, firstUnit, secondUnit, factor);
    CreateCalcChooserButton(parent, grid, 0, ExpressionRowChooserColumn,
        QStringLiteral("tool_Calculator.ico"), SLOT(SlotSwitchStateUI(bool)),
        SLOT(SlotCreateNewStateExpression()), ZResourceManager::GetString(modeTextId));
    // In the editor's columns, shown in its place while the row follows an expression.
    CalculatorTextEdit* edit = CreateCalculationEdit(this, parent, nullptr, 0, 0, false,
        SLOT(SlotSwitchStateExpEntered(bool, const QString&)), ZResourceManager::GetString(expressionTextId));
    grid->addWidget(edit, 0, 0, 1, ExpressionRowEditorColumns);
    GetValueMonitor()->SetCalculationEdit(edit);
    setLayout(grid);
    if (!editor)
        return;
    editor->SetPlaces(descriptor.mLowestPlace, descriptor.mHighestPlace, descriptor.mTargetPlace, true);
    editor->SetRangeAndValue(descriptor.mMinimum, descriptor.mMaximum, descriptor.mValue);
    if (receiver && valueSlot)
        connect(editor, SIGNAL(ValueChanged(double, int)), receiver, valueSlot);
    if (receiver && unitSlot)
        connect(editor, SIGNAL(UnitChanged(ZNumberPlaceUnitEditor*, int, int)), receiver, unitSlot);
}

void SignalGeneratorExpressionNumPlaceWidget::SetRowVisible(bool visible)
{
    const bool following = IsExpressionState();
    setVisible(visible);
    if (mValueEditor)
        mValueEditor->setVisible(visible && !following);
    if (CalculatorTextEdit* edit = GetCalculationEdit())
        edit->setVisible(visible && following);
    if (ZToolButton* chooser = GetChooserButton())
        chooser->setVisible(visible);
    if (mLabel)
        mLabel->setVisible(visible);
}

bool SignalGeneratorExpressionNumPlaceWidget::IsEditorVisible() const
{
    if (isHidden())
        return false;
    auto* self = const_cast<SignalGeneratorExpressionNumPlaceWidget*>(this);
    if (self->IsExpressionState()) {
        CalculatorTextEdit* edit = GetCalculationEdit();
        return edit && !edit->isHidden();
    }
    return mValueEditor && !mValueEditor->isHidden();
}

void SignalGeneratorExpressionNumPlaceWidget::SetValue(double value)
{
    if (!mValueEditor)
        return;
    const QSignalBlocker quiet(mValueEditor);
    mValueEditor->SetValue(value);
}

bool SignalGeneratorExpressionNumPlaceWidget::HasUserChanges()
{
    return mPanel && mPanel->HasUserChanges();
}

void SignalGeneratorExpressionNumPlaceWidget::AddUserChange()
{
    if (mPanel)
        mPanel->AddUserChange();
}

void SignalGeneratorExpressionNumPlaceWidget::RemoveUserChange()
{
    if (mPanel)
        mPanel->RemoveUserChange();
}

ZCalcParserLib::ICalculationExpressionAccess* SignalGeneratorExpressionNumPlaceWidget::GetExpression(
    VNExpressionValueMonitor* monitor)
{
    return monitor && monitor == GetValueMonitor() ? monitor->GetExpression() : nullptr;
}

void SignalGeneratorExpressionNumPlaceWidget::ApplySingleValue()
{
    VNDataSourceValueMonitor* monitor = GetValueMonitor()->GetSourceMonitor();
    if (mPanel && monitor && monitor->IsConnectedToSingleValue())
        mPanel->ApplyExpressionValue(mExpressionSlot, monitor->GetLastValue());
}

void SignalGeneratorExpressionNumPlaceWidget::ExpressionIdChanged(int expressionSlot, const QUuid& id)
{
    if (!mPanel)
        return;
    mPanel->SetExpressionId(expressionSlot, id);
    ApplySingleValue();
}

void SignalGeneratorExpressionNumPlaceWidget::ExpressionChanged(
    int expressionSlot, ZExpressionChangedEventArgs& args)
{
    if (mPanel)
        mPanel->SetExpressionIdAndUpdate(expressionSlot, GetValueMonitor()->SourceId(), args);
}

void SignalGeneratorExpressionNumPlaceWidget::ExpressionRemoved(int, ZExpressionRemovedEventArgs& args)
{
    const bool wasFollowing = IsExpressionState();
    if (wasFollowing)
        SwitchExpressionState(false, false, false);
    if (args.userAction)
        VNExpressionMementoManager::Instance()->AddMemento(this, args.id, args.scopeId, wasFollowing);
}

QUuid SignalGeneratorExpressionNumPlaceWidget::GetOutputId()
{
    return mPanel ? mPanel->GetOutputEUID() : QUuid();
}

void SignalGeneratorExpressionNumPlaceWidget::OnSourceValueChanged(
    ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
{
    if (!mPanel)
        return;
    mPanel->OnParameterExpressionValue(mExpressionSlot, monitor, args);
    ApplySingleValue();
}

void SignalGeneratorExpressionNumPlaceWidget::SetFixedValueInUse(int expressionSlot, bool fixed)
{
    if (mPanel)
        mPanel->SetUseFixedValue(expressionSlot, fixed);
}

void SignalGeneratorExpressionNumPlaceWidget::RestoreFromMemento(const ExpressionMemento& memento)
{
    SelectExpression(memento.mExpressionId, nullptr, IsExpressionState());
    if (memento.mWasInExpressionState)
        SetExpressionState(true, false, true);
}

void SignalGeneratorExpressionNumPlaceWidget::SlotCalculationEditCancelled()
{
    if (mPanel)
        mPanel->FocusFirstControl();
}

void SignalGeneratorExpressionNumPlaceWidget::SlotSwitchStateUI(bool state)
{
    ZUndoStack::PushOrRun(new UseModeOrExpressionCommand(this, GetValueMonitor(), state));
}

void SignalGeneratorExpressionNumPlaceWidget::SlotCreateNewStateExpression()
{
    OnCreateNewExpression();
}

void SignalGeneratorExpressionNumPlaceWidget::SlotSwitchStateExpEntered(bool modified, const QString& text)
{
    if (modified)
        OnExpressionEntered(text);
    if (mPanel)
        mPanel->FocusFirstControl();
}
