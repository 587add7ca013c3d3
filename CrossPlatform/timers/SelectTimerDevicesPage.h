#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QVector>

#include <memory>

class QButtonGroup;
class QFrame;
struct TimerRef;
namespace Korvel {
class ChannelSwappedEventArgs;
class IKorvel;
class IMeasurement;
class MeasurementAddedEventArgs;
class MeasurementEventArgs;
class MeasurementRemovedEventArgs;
class ProbeEventArgs;
class SensorEventArgs;
} // namespace Korvel

// Page 1 of the timer set-up wizard: a check list of the timing inputs of the digital interfaces, from
// which the user picks the inputs of a new timer; an input another timer reads says so. Inputs on two
// interfaces are refused with an information box (texts 17034, 17035). It follows the hub: devices
// plugged in and pulled out, timers added and removed. The wizard owns the page; the page owns its
// button group, its list frame the boxes. Main thread.
class SelectTimerDevicesPage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~SelectTimerDevicesPage() override;

    void InitializePage() override;
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    bool IsComplete() const override;
    bool ValidatePage() override;
    int NextId() const override;
    // The list is as wide as the prompt above it, less a scroll bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void RefreshDeviceList(bool determineSelectedTimer);
    // The flags of the shown boxes, in order; the number checked.
    int CollectCheckStates(QVector<bool>& mask) const;
    QFrame* GetListFrame() const { return mListFrame; }
    QButtonGroup* GetCheckBoxes() const { return mBoxes.get(); }

public slots:
    void UpdateSetupHelper(bool determineSelectedTimer = true);
    void OnDeviceStateChanged(int state);

private:
    void Subscribe(bool subscribe);
    // A new pre-configured timer whose catalog timer is not chosen yet.
    bool IsChoosingNone() const;
    void Refresh(bool determineSelectedTimer = true);
    void SwitchAwayFromTimer(const TimerRef& gone);
    static bool IsOfCustomTimers(Korvel::IMeasurement* measurement);
    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnProbeChanged(Korvel::IKorvel& hub, Korvel::ProbeEventArgs& args);
    void OnMeasurementAvailable(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);
    void OnMeasurementAdded(Korvel::IKorvel& hub, Korvel::MeasurementAddedEventArgs& args);
    void OnMeasurementRemoved(Korvel::IKorvel& hub, Korvel::MeasurementRemovedEventArgs& args);
    void OnMeasurementReleased(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);
    void OnMeasurementGone(Korvel::IMeasurement* measurement);
    void OnChannelSwapped(Korvel::IKorvel& hub, Korvel::ChannelSwappedEventArgs& args);
    void FillDeviceList();
    void EnsureCheckBoxes(int count);
    void UpdatePrompt();

    QFrame* mListFrame = nullptr;
    std::unique_ptr<QButtonGroup> mBoxes;
    int32_t mCheckedCount = 0;
};
