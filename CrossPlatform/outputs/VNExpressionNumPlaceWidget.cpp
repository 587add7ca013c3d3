#include "CrossPlatform/outputs/VNExpressionNumPlaceWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGridLayout>
#include <QIcon>

namespace {
const char* const NumberMoveLeftIcon = "signalGenerator_MoveTargetDigitLeft.ico";
const char* const NumberMoveRightIcon = "signalGenerator_MoveTargetDigitRight.ico";
} // namespace

VNExpressionNumPlaceWidget::VNExpressionNumPlaceWidget(
    const QString& nameSpace, int parameterId, QWidget* parent)
    : VNExpressionWidget(nameSpace, parameterId, parent)
{
}

VNExpressionNumPlaceWidget::~VNExpressionNumPlaceWidget() = default;

ZNumberPlaceUnitEditor* VNExpressionNumPlaceWidget::CreateValueEditor(
    VNExpressionNumPlaceWidget* numberWidget, QWidget* parent, QGridLayout* layout, int row, int column,
    int columnSpan, const QString& firstUnit, const QString& secondUnit, double factor)
{
    QStringList units { firstUnit };
    if (secondUnit != firstUnit || factor != 1.0)
        units << secondUnit;
    auto* editor = new ZNumberPlaceUnitEditor(parent, units, factor,
        QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(NumberMoveLeftIcon))),
        QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(NumberMoveRightIcon))), false, false);
    if (numberWidget)
        numberWidget->mValueEditor = editor;
    editor->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (layout)
        layout->addWidget(editor, row, column, 1, columnSpan);
    return editor;
}

void VNExpressionNumPlaceWidget::ShowExpressionControls(bool on)
{
    if (mValueEditor)
        mValueEditor->setVisible(!on);
    if (CalculatorTextEdit* edit = GetCalculationEdit())
        edit->setVisible(on);
}

void VNExpressionNumPlaceWidget::SetExpressionState(bool on, bool flag, bool startMonitor)
{
    SwitchExpressionState(on, flag, startMonitor);
    SetFixedValueInUse(GetParameterId(), !on);
    if (on)
        ExpressionIdChanged(GetParameterId(), FollowedSourceId());
}

void VNExpressionNumPlaceWidget::UseExpression(const QUuid& id, bool flag, bool startMonitor)
{
    VNExpressionWidget::UseExpression(id, flag, startMonitor);
    ExpressionIdChanged(GetParameterId(), id);
}

QToolButton* VNExpressionNumPlaceWidget::CreateCalcChooserButton(QWidget* parent, QGridLayout* layout,
    int row, int column, const QString& iconName, const char* toggleSlot, const char* newSlot,
    const QString& toolTip)
{
    ZToolButton* button
        = BuildCalcChooserButton(parent, layout, row, column, iconName, toggleSlot, newSlot, toolTip);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return button;
}
