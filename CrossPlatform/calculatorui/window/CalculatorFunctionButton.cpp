/*
 * Turns the mouse entering and leaving a pad button into signals: entering announces at most one
 * thing, and leaving clears the hint whatever was announced.
 */
#include "CrossPlatform/calculatorui/window/CalculatorFunctionButton.h"

CalculatorFunctionButton::CalculatorFunctionButton(QWidget* parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

void CalculatorFunctionButton::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    // The first field set wins: function, preset, then hint. NoFuncType is -2, so function type 0
    // still counts as set.
    if (mFuncType != NoFuncType)
        emit FuncTypeActivated(static_cast<ZCalcParserLib::FuncType>(mFuncType));
    else if (mCustomFuncType != CustomFunctionTypes::None)
        emit CustomFuncTypeActivated(static_cast<CustomFunctionTypes::Enum>(mCustomFuncType));
    else if (mHintStringId != 0)
        emit HintStringActivated(static_cast<unsigned long>(mHintStringId));
}

void CalculatorFunctionButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit HintStringCleared();
}
