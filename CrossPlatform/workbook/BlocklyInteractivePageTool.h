#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QMap>
#include <QUuid>

#include <vector>

class IAccessoryToolWidget;
class IOutputToolWidget;
class QBoxLayout;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}

// A page tool that a program of the code tool may drive. While the code tool holds blocks a notice is
// shown, and a recording collapses and disables the sections so that only the program drives the
// hardware; its stop brings them back as they were. Main thread only.
class BlocklyInteractivePageTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    // The code-control states.
    enum ControlState {
        Undetermined = -1,
        Free = 0,
        Controlled = 1,
        // Control began while a recording ran: its stop only moves to Controlled.
        ControlledDuringRecording = 2,
        // Control ended while a recording that collapsed the sections still runs.
        EndedDuringRecording = 3
    };

    explicit BlocklyInteractivePageTool(QWidget* parent);
    ~BlocklyInteractivePageTool() override;

    virtual void CreateDisabledLabel(QBoxLayout* layout);
    virtual void SetCodeControlled(bool controlled, bool reapply);
    virtual bool IsCodeControlled() const { return mCodeControlled; }
    virtual void EnableAllSections() = 0;
    virtual void DisableSections(bool disabled, bool saveStates) = 0;
    virtual void RestoreSections() = 0;
    virtual bool GetOutputWidgets(std::vector<IOutputToolWidget*>& widgets) = 0;
    virtual bool GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>& widgets) = 0;
    virtual void AttachEvents();
    virtual void DetachEvents();
    virtual void OnRecordingModeChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);

    void SetControlState(int state);
    int GetControlState() const { return mControlState; }
    QLabel* GetDisabledLabel() const { return mDisabledLabel; }

    // Continuous, manual and pre-start recordings collect; fast monitoring does not.
    static bool IsCollectingMode(int recordingMode);

protected:
    void NotifyControlStateChanged(int oldState, int newState);
    bool IsCollecting() const;

    bool mCodeControlled = false;
    int mControlState = Free;
    QLabel* mDisabledLabel = nullptr;
    QMap<QUuid, bool> mSavedExpandedStates;

private:
    // The recording mode of the last change seen; the controller is asked as well.
    int mRecordingMode = 0;
};
