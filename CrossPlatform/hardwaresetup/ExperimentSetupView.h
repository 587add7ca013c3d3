#pragma once
#include <QFrame>

class DisplacementSensorWidget;
class HardwareSetupMainWidget;
class InstructionTextLabel;
class QVBoxLayout;
class VNHardwareSetupDisplayWidget;

// The body of the hardware setup tool: the instruction text, the blocks of the interfaces with the
// absent sensors below them, and at the foot the wireless devices that can be connected. It passes
// the tool's requests on to these children and has no logic of its own. Children go with it through
// Qt parenting. Main thread.
class ExperimentSetupView : public QFrame
{
    Q_OBJECT

public:
    explicit ExperimentSetupView(QWidget* parent);
    ~ExperimentSetupView() override;

    void ScanningStarted();
    void ScanningStopped();
    void RefreshWirelessSensors();
    // The application reports a changed interface.
    void RefreshHardware();
    // The experiment closed.
    void Reset();

    InstructionTextLabel* GetInstructionLabel() const { return mInstructionLabel; }
    HardwareSetupMainWidget* GetMainWidget() const { return mMainWidget; }
    InstructionTextLabel* GetDisplacedInstructionLabel() const { return mDisplacedInstructionLabel; }
    DisplacementSensorWidget* GetDisplacementWidget() const { return mDisplacementWidget; }
    VNHardwareSetupDisplayWidget* GetDisplayWidget() const { return mDisplayWidget; }

public slots:
    void SlotShowText(bool showText);
    void SlotExitInstance();

private:
    QVBoxLayout* mLayout = nullptr;
    InstructionTextLabel* mInstructionLabel = nullptr;
    HardwareSetupMainWidget* mMainWidget = nullptr;
    InstructionTextLabel* mDisplacedInstructionLabel = nullptr;
    DisplacementSensorWidget* mDisplacementWidget = nullptr;
    VNHardwareSetupDisplayWidget* mDisplayWidget = nullptr;
    bool mExitInstance = false;
};
