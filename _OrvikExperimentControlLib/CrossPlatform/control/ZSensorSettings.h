#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QUuid>

namespace ExperimentControls {
class ZExperimentControlEventArgs;
}

// The rate of one sensor in one settings entry, the standard rates the sensor can run at, and the
// settings of the sensors its interface ties to the same rate ("linked", kept mirrored both ways).
// Follows the controller's SettingsChanged to keep its rate list current. Main thread only.
class ZSensorSettings : public ExperimentControls::ISensorSettings, public ZEventHandlerHost
{
public:
    ZSensorSettings(int settingsId, Korvel::ISensor* sensor);
    // Copies the rates, sensor and id; links are not copied.
    ZSensorSettings(const ZSensorSettings& other);
    ZSensorSettings& operator=(const ZSensorSettings&) = delete;
    ~ZSensorSettings() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    bool GetSensorFlag() override;
    SamplingRate GetSamplingRate() override { return mSamplingRate; }
    // Spreads the rate to the linked settings (one level) while the sensor is in use; a call from
    // inside a running one is ignored.
    void SetSamplingRate(SamplingRate rate) override;
    bool SupportsZeroOnStart() override;
    bool ZeroSensor() override;
    const QVector<SamplingRate>& GetAvailableSamplingRates() override { return mAvailableRates; }
    bool IsUsable() override { return true; }
    void IncreaseSamplingRate() override;
    void DecreaseSamplingRate() override;
    bool CanIncreaseSamplingRate() override;
    bool CanDecreaseSamplingRate() override;
    // A rate past the sensor's limits becomes that limit in seconds; always true.
    bool ClampSamplingRate(SamplingRate& rate) override;
    Korvel::ISensor* GetSensor() override { return mSensor; }
    QString ToDebugString() override;
    void SetSensorFlag(bool) override { }

    ZSensorSettings* Clone(int settingsId) const;
    // Clamps, and with push sets the sensor's period and keeps what the sensor applied.
    void ApplySamplingRate(SamplingRate rate, bool pushToSensor);
    void RebuildAvailableSamplingRates();
    // Null while the sensor is away: a sensor removed for good is deleted, and one plugged in again
    // is a new object under the same id.
    void BindSensor(Korvel::ISensor* sensor);
    void LinkWith(ZSensorSettings* other);
    void UnlinkAll();
    void SubscribeToController();
    void UnsubscribeFromController();

    int GetSettingsId() const { return mSettingsId; }
    void SetSettingsId(int settingsId) { mSettingsId = settingsId; }
    SamplingRate GetTrueSamplingRate() const { return mTrueSamplingRate; }
    const QMap<QUuid, ZSensorSettings*>& GetLinkedSettings() const { return mLinkedSettings; }

    static const QString SamplingRateAttribute;
    static const QString UnitsAttribute;
    static const QString TrueSamplingRateAttribute;
    static const QString TrueUnitsAttribute;
    static const QString SensorUidAttribute;

private:
    void OnControllerEvent(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    // Whether the owning settings entry lets the rate change now.
    bool MayStep();
    QUuid SensorUid() const;

    SamplingRate mSamplingRate;
    SamplingRate mTrueSamplingRate;
    QVector<SamplingRate> mAvailableRates;
    Korvel::ISensor* mSensor = nullptr;
    QUuid mSensorUid;
    int mSettingsId = 0;
    QMap<QUuid, ZSensorSettings*> mLinkedSettings;
    int mRateSetDepth = 0;
};
