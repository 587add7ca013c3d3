#pragma once
#include "CrossPlatform/timers/TimerConstant.h"
#include "CrossPlatform/timers/TimerInput.h"
#include "CrossPlatform/timers/TimerSetupWizardState.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVector>

class TimerSettingsChanges;
namespace ZData {
class IDataSource;
}
namespace Korvel {
class IDigitalInterface;
class IMeasurement;
class IKorvel;
} // namespace Korvel

// The model behind the timer set-up wizard: the timing inputs of the digital interface and those chosen
// for a timer, the timers of the hardware set-up, the catalog timers valid for the chosen inputs and the
// one chosen, its constants and measurement visibility, the custom sequence being designed and the gate
// order of a UK timer. It creates the timer when the creation command runs and applies edits of an
// existing timer as undo commands. The wizard owns it; it owns none of the hardware objects it points
// to and re-reads its lists when the wizard reports hardware changes. It subscribes to no event. Main
// thread.
class TimerSetupHelper : public TimerSetupWizardState, public ZEventHandlerHost
{
public:
    // Catalog ids with a fixed role in the set-up.
    static constexpr int32_t PhotogateId = TimerInput::PhotogateId;
    static constexpr int32_t PlainTimingId = 21022;
    static constexpr int32_t TimingPadId = 22133;
    static constexpr int32_t NoTimerId = 21000;
    static constexpr int32_t UnlistedTimerId = 21017;
    static constexpr int32_t LaunchTimerId = 21019;
    static constexpr int32_t PhotogateGroup = 16;
    static constexpr int32_t NoGateOrder = 32;
    // How ApplyConstants and ApplyMeasurementVisibility write a difference.
    enum ApplyMode { SetDirectly = 0, PushCommands = 1, RecordChanges = 2 };

    TimerSetupHelper() = default;
    ~TimerSetupHelper() override = default;
    TimerSetupHelper(const TimerSetupHelper&) = delete;
    TimerSetupHelper& operator=(const TimerSetupHelper&) = delete;

    // Life cycle and state.
    void Reset(bool full) override;
    void ResetSetup(bool full);
    void SetCurrentTimer(const TimerRef& timer);
    // Replaces the current timer only.
    void AssignCurrentTimer(const TimerRef& timer);
    void SetState(TimerSetupState state) { mState = state; }
    TimerSetupState GetState() const { return mState; }
    const TimerRef& GetCurrentTimer() const { return mCurrentTimer; }
    bool IsNewTimer() const;
    bool IsCustomTimerState() const;
    bool IsPreconfiguredState() const;
    bool IsEditingExistingTimer() const;
    bool IsCurrentTimerMissing() const;
    bool IsCurrentTimerSensor(Korvel::ISensor* sensor) const;
    bool IsCurrentCustomTimerMeasurement(Korvel::IMeasurement* measurement) const;
    bool IsTimerSelected(int index) const;
    void SetTimerChosen(bool chosen) { mTimerChosen = chosen; }
    bool IsTimerChosen() const { return mTimerChosen; }

    // Inputs.
    void RefreshDevices(bool rebuildChosen);
    void RebuildChosenDevices(bool skipUsed);
    bool ChooseDevices(
        bool findTimers, int selectedCount, const QVector<bool>& selected, bool& sameInterface);
    int GetDeviceCount() const { return mDevices.size(); }
    bool GetDeviceName(int index, QString& name) const;
    bool GetDeviceId(int index, int& id) const;
    void GetDeviceStates(QVector<bool>& chosen, QVector<bool>& free) const;
    bool IsChannelChosen(Korvel::IInterfaceChannel* channel) const;
    bool IsInputUsedByOtherTimer(const TimerInput& input) const;
    bool IsChosenInputUsedElsewhere() const;
    bool GetChosenChannels(QVector<Korvel::IInterfaceChannel*>& channels) const;
    const QVector<TimerInput>& GetChosenDevices() const { return mChosenDevices; }
    int CountValidTimersFor(const QVector<bool>& selected) const;

    // Existing timers.
    void RefreshTimers(bool keepCurrent);
    bool FindConflictingTimers(QStringList& names);
    int GetTimerCount() const { return mTimers.size(); }
    TimerRef GetTimer(int index) const;
    int IndexOfCurrentTimer() const;
    bool IsTimerListed(const TimerRef& timer) const;
    TimerRef FindTimerByName(const QString& name) const;
    TimerRef GetFirstTimer(bool skipPlainTiming) const;
    int GetTimerId(int index) const;
    bool GetTimerDisplayName(int index, QString& name) const;
    int GetListedTimerCount() const;
    TimerRef GetListedTimer(int n) const;
    TimerRef GetLastListedTimer() const;
    int IndexOfCurrentListedTimer() const;
    int GetConflictingTimerCount() const { return mConflictingTimers.size(); }
    TimerRef GetConflictingTimer(int index) const;
    Korvel::ISensor* GetCurrentSensor() const { return mCurrentTimer.sensor; }
    QString GetCurrentTimerName() const;

    // Catalog timers.
    int FindValidTimers(bool selectDefault);
    void SelectDefaultTimer();
    bool IsSelectedTimerValid() const;
    int GetValidTimerCount() const { return mValidTimerIds.size(); }
    int GetValidTimerId(int index) const;
    bool GetValidTimerName(int index, QString& name) const;
    int GetSelectedTimerId() const;
    int GetSelectedTimerIndex() const { return mSelectedTimerIndex; }
    void SelectTimer(int index);
    void ClearSelectedTimer() { mSelectedTimerIndex = -1; }
    void SetUKGateOrder(int code, int kinds);
    int GetGateOrder() const { return mGateOrder; }
    int GetMeasurementKinds() const { return mMeasurementKinds; }

    // Measurements and constants.
    void RefreshMeasurementVisibility();
    void RefreshConstants();
    void GetMeasurementNames(QStringList& names, QList<QUuid>& sourceIds, QVector<bool>& visibility) const;
    void CheckConstants(
        QStringList& names, QStringList& units, QVector<TimerConstant>& constants, QVector<bool>& editable);
    void SetMeasurementVisibility(const QVector<bool>& visibility) { mMeasurementVisibility = visibility; }
    void SetConstants(const QVector<TimerConstant>& constants) { mConstants = constants; }
    void SetConstantValue(int index, const TimerConstant& constant);
    void SetSequence(const QVector<TimerInput>& sequence) { mSequence = sequence; }
    const QVector<TimerConstant>& GetConstants() const { return mConstants; }
    const QVector<bool>& GetMeasurementVisibility() const { return mMeasurementVisibility; }
    const QVector<TimerInput>& GetSequence() const { return mSequence; }

    // Creating and changing timers on the hardware. The two creators are the creation command's: they
    // write constants and visibility straight onto the new timer, so that its creation is one step.
    // Whether the chosen inputs (or the sequence) leave the creator anything to try.
    bool CanCreateTimer() const;
    Korvel::ISensor* CreatePreconfiguredTimer(const QString& name);
    Korvel::ICustomTimer* CreateCustomTimer(const QString& name);
    // The wizard finished while editing an existing timer. A custom timer's old steps are read from
    // the timer itself.
    void ApplyToCurrentTimer(const QString& name, bool sequenceChanged);
    void ApplyConstants(Korvel::ISensor* sensor, int mode, TimerSettingsChanges* changes) const;
    void ApplyMeasurementVisibility(Korvel::ISensor* sensor, int mode, TimerSettingsChanges* changes) const;
    bool HasPendingChanges(const QString& name) const;

    // Both inputs are photogates on ports 0 and 1 (either order) of one four-channel gate adapter.
    static bool IsGatePairOnAdapter(const TimerInput& first, const TimerInput& second);
    // A device of catalog group 16 or one of the photogate ids counts as a photogate, never 21022.
    static int32_t NormalisedDeviceId(int32_t deviceId);

private:
    static Korvel::IKorvel* Hub();
    // The repository's data source of the hardware measurement; null without either.
    static ZData::IDataSource* SourceOf(Korvel::IMeasurement* measurement);
    static Korvel::IDigitalInterface* Digital();
    bool AreChosenGatesOnAdapter() const;
    // The catalog's valid timers for the chosen inputs, without touching the model's list.
    QVector<int32_t> ValidTimersForChosen() const;
    static QVector<int32_t> CatalogTimersFor(const QVector<TimerInput>& inputs);
    // The chosen catalog timer's definition: its measurement names with visibility and constant values.
    bool ReadDefinition(
        QStringList& measurementNames, QList<bool>& visible, QList<double>& constantValues) const;
    bool IsExistingPreconfiguredWithSensor() const;
    void ReplaceCurrentTimer(const TimerRef& timer);

    bool mTimerChosen = false;
    QVector<TimerInput> mDevices;
    QVector<TimerInput> mChosenDevices;
    QVector<TimerRef> mTimers;
    QVector<TimerRef> mConflictingTimers;
    QVector<int32_t> mValidTimerIds;
    int32_t mSelectedTimerIndex = -1;
    QVector<TimerConstant> mConstants;
    QVector<bool> mMeasurementVisibility;
    QVector<TimerInput> mSequence;
    int32_t mGateOrder = NoGateOrder;
    int32_t mMeasurementKinds = 0;
};
