/*
 * Declares a panel whose state lies in a map of settings by sensor EUID, with the controls as the
 * view of one entry. User changes enter through the slots; the Apply and Set methods carry out a
 * change and keep its echo from making another command. Hub and experiment events come in through
 * the private On handlers, which can change settings, lock controls or start the delayed stop.
 */
#pragma once
#include "CrossPlatform/sensortools/GMCounterSettings.h"
#include "CrossPlatform/sensortools/SensorToolWidget.h"

#include <QMap>

#include <memory>

class QCheckBox;
class QLabel;
class ScrollBabel;
class ZTimer;
class ZTimerElapsedEventArgs;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class InterfaceEventArgs;
class InterfaceStateChangedEventArgs;
} // namespace Korvel

// The body of the Geiger counter tool: for the selected counter it shows and changes the tube-voltage
// profile, the voltages, the beeper and the two ways a recording ends by itself, each change an undo
// step, and sends them to the counter. A recording locks the profile, the sweep and the stop options.
// Main thread only.
class GeigerCounterWidget : public SensorToolWidget
{
    Q_OBJECT

public:
    // The hub is searched by this id, and the tool compares added and removed sensors with it
    // before it shows or hides the panel.
    static constexpr int CounterSensorId = 2079;
    // The values are passed as the plain int "which", so GetScroller and ApplyVoltage must agree
    // with these numbers.
    enum Voltage { FixedVoltage = 0, InitialVoltage = 1, FinalVoltage = 2 };

    explicit GeigerCounterWidget(QWidget* parent);
    // Must be defined where ZTimer is a complete type, because the unique_ptr deletes the timer
    // there.
    ~GeigerCounterWidget() override;

    GMCounterSettings& GetSettings(const QUuid& euid);
    bool HasSettings(const QUuid& euid) const { return mSettings.contains(euid); }
    // Empties the map only; the controls keep what they show and the counters get no message.
    void ClearSettings() { mSettings.clear(); }
    int GetCurrentProfile() const { return mCurrentProfile; }

    // The beeper state is a separate argument because it may come from the counter itself and
    // differ from the stored flag.
    void ShowSensorSettings(const QUuid& euid, bool beepsOn);
    void SetProfileControls(const QUuid& euid, int profile);
    void ApplyProfile(const QUuid& euid, int profile);
    // With updateScroller false the value is stored and sent, but the scroller is left alone.
    void ApplyVoltage(const QUuid& euid, int which, double volts, bool updateScroller);
    void ApplyBeeps(const QUuid& euid, bool on);
    void ApplyRecordOnce(const QUuid& euid, bool on);
    // For the commands: box changes made while updating make no command.
    void SetStopBoxChecked(bool on);
    void SetRecordOnceBoxChecked(bool on);
    void SetRecordOnceBoxEnabled(bool on);
    void ResetForWorkspace();

    void Save(QDomElement& element) const;
    void Load(const QDomElement& element);

    QCheckBox* GetBeepsBox() const { return mBeepsBox; }
    QCheckBox* GetRecordOnceBox() const { return mRecordOnceBox; }
    QCheckBox* GetStopBox() const { return mStopBox; }
    QToolButton* GetProfileButton() const { return mProfileButton; }
    QMenu* GetProfileMenu() const { return mProfileMenu; }
    ScrollBabel* GetScroller(int which) const;
    QLabel* GetDescriptionLabel() const { return mDescriptionLabel; }
    bool IsStopPending() const { return mStopPending; }

public slots:
    void SlotEnableBeepsStateChanged(int state);
    void SlotRecordOnceStateChanged(int state);
    void SlotProfileSelected(QAction* action);
    void SlotManualValueChanged(double value);
    void SlotInitialValueChanged(double value);
    void SlotFinalValueChanged(double value);
    void SlotStateChanged(int state);

protected:
    void OnSensorAdded(const QUuid& euid) override;
    void OnSensorConnected(const QUuid& euid) override;
    void OnSensorChosen(const QUuid& euid) override;

private:
    class Updating;

    void BuildControls();
    void SelectIfOther(const QUuid& euid);
    void ShowProfileTexts(int profile);
    void SendProfilePair(const QUuid& euid);
    void PushVoltageCommand(int which, double value);
    void ReadItem(const QDomElement& item);
    void OnInterfaceEvent(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& arguments);
    void OnInterfaceStateChanged(Korvel::IKorvel& hub, Korvel::InterfaceStateChangedEventArgs& arguments);
    void OnControlStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& arguments);
    void OnStopTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    std::unique_ptr<ZTimer> mStopTimer;
    // True from the first event that asks for a stop until the timer fires.
    bool mStopPending = false;
    // The profile the controls show; it is also set when the selected sensor has no entry in the
    // map.
    int mCurrentProfile = 0;
    QCheckBox* mBeepsBox = nullptr;
    QCheckBox* mRecordOnceBox = nullptr;
    QToolButton* mProfileButton = nullptr;
    QMenu* mProfileMenu = nullptr;
    ScrollBabel* mFixedScroller = nullptr;
    ScrollBabel* mInitialScroller = nullptr;
    ScrollBabel* mFinalScroller = nullptr;
    QCheckBox* mStopBox = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    // Entries outlast a disconnected counter, so its settings are there when it returns.
    QMap<QUuid, GMCounterSettings> mSettings;
    // Set and restored only by Updating.
    bool mUpdating = false;
};
