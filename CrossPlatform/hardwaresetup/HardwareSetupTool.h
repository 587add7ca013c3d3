#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

class QAction;
class QMovie;
class QPushButton;

namespace ZData {
class DataCollectionEventArgs;
class IRepository;
} // namespace ZData

// The page tool of the experiment's hardware set-up: a tool bar to add a sensor or instrument, to
// choose the interface and to scan for wireless sensors, whose buttons rest while data are collected.
// One per process, kept by the page tool manager. Main thread only.
class HardwareSetupTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    explicit HardwareSetupTool(QWidget* parent);
    ~HardwareSetupTool() override;

    void InitializeFrame() override;
    void ResetTool() override;
    // The experiment was closed.
    void Reset();
    // The repository of a new experiment: its collection events are followed again.
    void ReconnectToExperiment();
    // The least width that shows the whole tool bar: its buttons, the animation, 20 pixels and the
    // scanning text.
    int GetToolBarWidth() const;

public slots:
    void SlotSensorOrInstrumentChanged();
    void SlotInterfaceChanged();
    void SlotAddSensorOrInstrument();
    void SlotChooseInterface();
    void SlotAddInterface();
    void SlotWirelessDeviceSelected(QAction* action);

private:
    void SubscribeToRepository();
    void OnDataCollectionStarted(ZData::IRepository& sender, ZData::DataCollectionEventArgs& args);
    void OnDataCollectionStopped(ZData::IRepository& sender, ZData::DataCollectionEventArgs& args);

    QPushButton* mAddSensorButton = nullptr;
    QPushButton* mChooseInterfaceButton = nullptr;
    QLabel* mScanningLabel = nullptr;
    QLabel* mScanningMovieLabel = nullptr;
    QMovie* mScanningMovie = nullptr;
    QPushButton* mScanButton = nullptr;
    QFrame* mToolBar = nullptr;
};
