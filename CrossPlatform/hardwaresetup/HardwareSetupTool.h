#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QPointer>

#include <memory>

class BLEScanRequest;
class ExperimentSetupBLEScanner;
class ExperimentSetupView;
class FirmwareUpgradeManager;
class OrvikFirmwareUpgradeRequestEventArgs;
class OrvikFirmwareUpgradeStatusEventArgs;
class QAction;
class QMovie;
class QPushButton;

namespace ZData {
class DataCollectionEventArgs;
class IRepository;
} // namespace ZData

// The page tool of the experiment's hardware set-up: a tool bar to add a sensor or instrument, to
// choose the interface and to scan for wireless sensors over the set-up view. It holds one request
// on the shared wireless scan while it is shown and scanning (the scan button is checked exactly
// then), lets it go when hidden, and rests its buttons while data are collected and its scan around
// firmware upgrades. One per process, kept by the page tool manager. Main thread only.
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
    void StartScanning();
    void StopScanning();
    ExperimentSetupView* GetExperimentSetupView() const { return mExperimentSetupView; }

public slots:
    void SlotSensorOrInstrumentChanged();
    void SlotInterfaceChanged();
    void SlotAddSensorOrInstrument();
    void SlotChooseInterface();
    void SlotAddInterface();
    void SlotWirelessDeviceSelected(QAction* action);
    void SlotScanningClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SubscribeToRepository();
    void Subscribe(bool subscribe);
    bool IsCollecting() const;
    bool IsScanChecked() const;
    void OnDataCollectionStarted(ZData::IRepository& sender, ZData::DataCollectionEventArgs& args);
    void OnDataCollectionStopped(ZData::IRepository& sender, ZData::DataCollectionEventArgs& args);
    void OnFirmwareUpgradeRequest(
        FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeRequestEventArgs& args);
    void OnFirmwareUpgradeStatus(FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeStatusEventArgs& args);
    void OnScanRefresh(ExperimentSetupBLEScanner& scanner);
    void OnScanTimeout(ExperimentSetupBLEScanner& scanner);

    ExperimentSetupView* mExperimentSetupView = nullptr;

    QPushButton* mAddSensorButton = nullptr;
    QPushButton* mChooseInterfaceButton = nullptr;
    QLabel* mScanningLabel = nullptr;
    QLabel* mScanningMovieLabel = nullptr;
    QMovie* mScanningMovie = nullptr;
    QPushButton* mScanButton = nullptr;
    QFrame* mToolBar = nullptr;
    // The scanner the tool subscribed to, and its one request on it.
    QPointer<ExperimentSetupBLEScanner> mScanner;
    std::unique_ptr<BLEScanRequest> mScanRequest;
    bool mCollecting = false;
    // From an upgrade's start to its end, failure or cancel.
    bool mUpgrading = false;
};
