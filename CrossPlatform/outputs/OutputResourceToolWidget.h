#pragma once
#include "CrossPlatform/pages/VNFrame.h"

class WorkbookPageTool;
class ZDataSourceValueMonitor;
namespace Korvel {
class IOutput;
}

// Whether the experiment controller's state is one of collecting (1, 2 and 4).
bool IsCollectingState(int state);
// Whether the experiment controller collects now.
bool IsCollecting();

// The base of the panels inside an output page tool: each stands for one output of the hardware,
// which several pages may show, and tells the page tool manager the state it puts the output in
// (1 off, 2 automatic and idle, 3 running, 4 on; 3 and 4 outrank 1 and 2), so that two panels never
// drive one output at once. When its page becomes current the panel refreshes its claim and drives
// its output by its mode; when the page is left it lets go of its claim without giving it up. The
// subclasses supply the output, the settings and the subscriptions. Main thread only.
class OutputResourceToolWidget : public VNFrame
{
public:
    // The modes of the mode member.
    enum Mode { OffMode = 0, OnMode = 1, AutoMode = 2, ExpressionMode = 3, AutoOffMode = 5, AutoOnMode = 6 };
    // The claim codes.
    enum Claim { OffClaim = 1, AutoIdleClaim = 2, RunningClaim = 3, OnClaim = 4 };

    OutputResourceToolWidget(Korvel::IOutput* output, WorkbookPageTool* tool, QWidget* parent);
    ~OutputResourceToolWidget() override;

    virtual Korvel::IOutput* GetOutput() const { return mOutput; }
    virtual QWidget* GetPanelWidget() { return this; }
    // The page tool that holds the panel, as the claim table records it.
    virtual QWidget* GetTool() const;
    virtual WorkbookPageTool* GetPageTool() const { return mTool; }
    virtual void ReleaseTool() { mTool = nullptr; }
    virtual bool UsesAuto() const { return false; }
    // This panel is the recorded claimant, with a code above 0.
    virtual bool IsControlling() const;
    // Another panel holds the output running or on.
    virtual bool IsBlockedByOtherOwner() const;
    virtual bool ReportOutputState(int code, int reason);
    virtual void RefreshOutputClaim();
    virtual void ReleaseOutputClaim();
    virtual bool HasStartCondition() const { return false; }
    virtual bool StartTriggered() const { return false; }
    // Whether the panel wants to hear of the end of a generation even when its state stays
    // generating; the cart panels answer with their own switch.
    virtual bool IsEndNotificationWanted() const { return false; }
    virtual void ApplySettingsToOutput() { }
    // Whether the output follows expressions of measurements; told, the output's flag is set so.
    virtual bool UpdateZeroOnStart(bool) { return false; }
    // The value monitor of the activation expression, or null.
    virtual ZDataSourceValueMonitor* ActivationMonitor() const { return nullptr; }
    virtual void SubscribeExperimentControl() { }
    virtual void UnsubscribeExperimentControl() { }

    // The page tool that holds the widget.
    WorkbookPageTool* GetToolWidget() const { return mTool; }
    bool IsActive() const { return mActive; }
    int GetOutputMode() const { return mMode; }

    // False when another widget holds the output with a stronger claim.
    bool SetOutputState(int state, bool flag);
    // The registered state (0 when none); true when this widget is the one that registered it.
    bool GetOutputState(int& state) const;

protected:
    void SetOutputModeMember(int mode) { mMode = mode; }
    // Whether the experiment controller collects; a test's panel answers for it.
    virtual bool IsCollectingNow() const { return IsCollecting(); }

private:
    // The output's on mode: 0 off, 1 on, 2 automatic.
    void SetOnMode(int mode);

    Korvel::IOutput* mOutput;
    WorkbookPageTool* mTool;
    bool mActive = false;
    int mMode = OffMode;
};
