#pragma once
#include "CrossPlatform/pages/VNFrame.h"

class WorkbookPageTool;
namespace Korvel {
class IOutput;
}

// The base of the output widgets inside an output page tool: it stands for one output of the
// hardware and tells the page tool manager the state it puts the output in (0 to 4; above 2 the
// output generates), so that two widgets never drive one output at once. Main thread only.
class OutputResourceToolWidget : public VNFrame
{
public:
    OutputResourceToolWidget(Korvel::IOutput* output, WorkbookPageTool* tool, QWidget* parent);
    ~OutputResourceToolWidget() override;

    Korvel::IOutput* GetOutput() const { return mOutput; }
    // The page tool that holds the widget.
    WorkbookPageTool* GetToolWidget() const { return mTool; }
    // Whether the widget wants to hear of the end of a generation even when its state stays
    // generating; the cart widgets answer with their own switch.
    virtual bool IsEndNotificationWanted() const { return false; }

    // False when another widget holds the output with a stronger claim.
    bool SetOutputState(int state, bool flag);
    // The registered state (0 when none); true when this widget is the one that registered it.
    bool GetOutputState(int& state) const;

private:
    Korvel::IOutput* mOutput;
    WorkbookPageTool* mTool;
};
