#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/xml/ISavable.h"

class CalculatorWidget;
class ICalculatorEditServices;
class ICalculatorRows;

// The calculator page tool: the calculator window under the tool's title. Shared by every page and owned
// by the page tool manager; the palette of the shown page adopts it. It saves which of the window's parts
// are shown as the element "Calculator" of the manager's section. Main thread only.
class CalculatorTool : public WorkbookPageTool, public ISavable
{
    Q_OBJECT

public:
    static const char* const ElementName;
    // The attribute of each window component, in the component's order.
    static const char* const ComponentAttributes[];

    explicit CalculatorTool(QWidget* parent = nullptr);
    ~CalculatorTool() override;

    void InitializeFrame() override;
    void ResetTool() override { ResetWindow(); }
    // After a new experiment was made or one was opened: the window binds to its calculations again.
    void OnExperimentReplaced() override;
    void ResetWindow();
    void SetVisibilityButtonHidden(bool hidden);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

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
