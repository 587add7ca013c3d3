#pragma once
#include "CrossPlatform/calculatorui/window/CustomCalcInfo.h"
#include "calculator/language/CalcFunctionTypes.h"

#include <QPushButton>

// A button of the calculator's pad that announces what it stands for when the mouse enters it: a
// function, a preset calculation or a text with a hint; a plain button announces nothing. Owned by
// the pad's page that holds it. Main thread.
class CalculatorFunctionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CalculatorFunctionButton(QWidget* parent = nullptr);

    // At most one of the three is set.
    void SetFuncType(ZCalcParserLib::FuncType type) { mFuncType = type; }
    void SetCustomFuncType(CustomFunctionTypes::Enum type) { mCustomFuncType = type; }
    void SetHintStringId(unsigned long id) { mHintStringId = int(id); }
    int GetFuncType() const { return mFuncType; }
    int GetCustomFuncType() const { return mCustomFuncType; }
    int GetHintStringId() const { return mHintStringId; }

    static constexpr int NoFuncType = -2;

signals:
    void FuncTypeActivated(ZCalcParserLib::FuncType funcType);
    void CustomFuncTypeActivated(CustomFunctionTypes::Enum customFuncType);
    void HintStringActivated(unsigned long hintStringID);
    void HintStringCleared();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int mFuncType = NoFuncType;
    int mCustomFuncType = CustomFunctionTypes::None;
    int mHintStringId = 0;
};
