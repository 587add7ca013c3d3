#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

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

    // The rows of the calculator window; null until the window registers them.
    ICalculatorRows* GetCalculatorRows() const { return mRows; }
    void SetCalculatorRows(ICalculatorRows* rows) { mRows = rows; }

private:
    ICalculatorRows* mRows = nullptr;
};
