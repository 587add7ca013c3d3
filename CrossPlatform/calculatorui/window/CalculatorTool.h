#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

class CalculatorWidget;
class ICalculatorEditServices;
class ICalculatorRows;

// The calculator page tool: the calculator window with its button and display switches. Shared by every page
// and owned by the page tool manager; the palette of the shown page adopts it. Its children "Calculator" of
// the manager's section are kept until its panel exists. Main thread only.
class CalculatorTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    CalculatorTool();
    ~CalculatorTool() override;

    // The calculator window, made with the tool.
    CalculatorWidget* GetCalculatorWidget() const { return mWindow; }
    // The window of the page tool manager's calculator tool, for the expression editors' commands; null
    // without the manager.
    static ICalculatorEditServices* FindWindowServices();

    // The rows the workbook's entry tiles fill: the window's unless a test put others in.
    ICalculatorRows* GetCalculatorRows() const { return mRows; }
    void SetCalculatorRows(ICalculatorRows* rows) { mRows = rows; }

private:
    CalculatorWidget* mWindow = nullptr;
    ICalculatorRows* mRows = nullptr;
};
