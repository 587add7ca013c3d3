#pragma once
class CalculatorButtons;
class CalculatorExpressionFrame;
class CalculatorTableView;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ZToolButton;

namespace Ui {

// The calculator window's form: the tool row, the calculation table and the expression frame in one
// container, the insert buttons, the button pad and the hint line. The window replaces most texts at
// set-up and connects the parts itself.
class CalculatorTool
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* CalcContainerFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* CalcMainToolsFrame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    ZToolButton* AddCalc = nullptr;
    ZToolButton* DelCalc = nullptr;
    ZToolButton* AcceptCalc = nullptr;
    ZToolButton* MoveCalcUp = nullptr;
    ZToolButton* MoveCalcDown = nullptr;
    CalculatorTableView* CalcEntryWidget = nullptr;
    CalculatorExpressionFrame* CalcExpressionFrame = nullptr;
    QFrame* CalcMenuToolsFrame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    ZToolButton* InsertMeasurement = nullptr;
    ZToolButton* InsertSuper = nullptr;
    ZToolButton* InsertSub = nullptr;
    ZToolButton* InsertLCGreek = nullptr;
    ZToolButton* InsertUCGreek = nullptr;
    CalculatorButtons* CalcFunctionFrame = nullptr;
    QLabel* CalcHintLabel = nullptr;

    void setupUi(QFrame* window);
    void retranslateUi(QFrame* window);
};

} // namespace Ui
