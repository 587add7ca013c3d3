#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ICondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IRecoverableConditionDataSourceListenerOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QVector>

#include <memory>
#include <vector>

class ZRecoverableConditionDataSourceListener;

namespace Korvel {
class IMeasurement;
class ISensor;
} // namespace Korvel

namespace ZData {
class IDataSource;
class IRepository;
class ZDataBundleDeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// The common condition: its settings, the data source it follows through undoable deletions, the
// bundles its data arrive through and the sensors that feed them. It never tests a value itself
// (Test answers true); its subclasses do. Main thread only.
class ZCondition : public Conditions::ICondition,
                   public IRecoverableConditionDataSourceListenerOwner,
                   public ZEventHandlerHost
{
public:
    // Keys of the saved condition.
    static const QString ActiveAttribute;
    static const QString KeepPreDataAttribute;
    static const QString PreDataLengthAttribute;
    static const QString PostDataLengthAttribute;
    static const QString OneShotAttribute;
    static const QString ThresholdAttribute;
    static const QString OffsetAttribute;
    static const QString BehaviorAttribute;
    static const QString DataSourceAttribute;
    static const QString DelayAttribute;

    // Stores the source's id without looking it up or following it.
    explicit ZCondition(const QUuid& dataSourceId);
    ~ZCondition() override;
    ZCondition(const ZCondition&) = delete;
    ZCondition& operator=(const ZCondition&) = delete;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    bool IsAvailable() override { return true; }
    int Suspend() override;
    int Resume() override;
    bool GetActive() override { return mActive; }
    int SetActive(bool active) override;
    int SetOneShot(bool oneShot) override;
    bool GetOneShot() override { return mOneShot; }
    int SetFrameMode(int32_t mode) override;
    int32_t GetFrameMode() override { return mFrameMode; }
    ZPhysicalQuantity GetThreshold() override { return mThreshold; }
    int SetThreshold(const ZPhysicalQuantity& threshold) override;
    ZPhysicalQuantity GetOffset() override { return mOffset; }
    int SetOffset(const ZPhysicalQuantity& offset) override;
    int32_t GetBehavior() override { return mBehavior; }
    int SetBehavior(int32_t behavior) override;
    QUuid GetDataSourceId() override { return mDataSourceId; }
    int SetDataSourceId(const QUuid& id) override;
    int AddDataBundle(ZData::IDataBundle* bundle) override;
    int RemoveDataBundle(ZData::IDataBundle* bundle) override;
    int SetDataBundle(ZData::IDataBundle* bundle, int32_t input) override;
    QList<ZData::IDataBundle*> GetDataBundles() override;
    int GetDataBundle(ZData::IDataBundle*& bundle, int32_t& input) override;
    int SetSamplingRate(const SamplingRate& rate) override;
    SamplingRate GetSamplingRate() override { return mSamplingRate; }
    bool Test(const ZDataValue&) override { return true; }
    // The wait, after the condition holds, before the recording starts; none unless set (files
    // without one load none). A delay that is not a finite time of at least 0 s is none.
    bool HasDelay() const { return mHasDelay; }
    ZDuration GetDelay() const { return mDelay; }
    int SetDelay(const ZDuration& delay);
    bool GetKeepPreData() override { return mKeepPreData; }
    int SetKeepPreData(bool keep) override;
    int SetDataLengths(const DataLengths& lengths) override;
    DataLengths GetDataLengths() override { return DataLengths(mPreDataLength, mPostDataLength); }
    bool GetUseHardwareTriggering() override { return false; }
    bool SetUseHardwareTriggering(bool) override { return false; }
    void RaiseTriggered(double time) override;
    QString ToString() override { return QString(); }
    virtual int UpdateSourceSensors();
    virtual void CopyFrom(ZCondition& other);
    virtual void RaiseConditionChanged();
    virtual void OnDataSourceUnitChanged() { }

    void RestoreDataSource(const QUuid& sourceId, int32_t behavior, double threshold, bool keepPreData,
        double dataLength) override;

    const QVector<Korvel::ISensor*>& GetSourceSensors() const { return mSourceSensors; }
    // Listeners waiting for the undoing of deletions, newest last.
    const std::vector<std::unique_ptr<ZRecoverableConditionDataSourceListener>>& GetListeners() const
    {
        return mListeners;
    }
    int32_t GetDataSourceUnit() const { return mDataSourceUnit; }

    // The sensor, or the hardware measurement, behind an input of a bundle: 0 found, 5 no bundle,
    // 3 no sensor measurement at that input, 2 a sensor measurement without hardware.
    static int GetInputSensor(ZData::IDataBundle* bundle, int32_t input, Korvel::ISensor*& sensor);
    static int GetInputMeasurement(
        ZData::IDataBundle* bundle, int32_t input, Korvel::IMeasurement*& measurement);
    // A condition on elapsed time: its source is the experiment's data timer (as the conditions panel
    // writes it) or the time measurement the timer runs on.
    static bool IsOnElapsedTime(const QUuid& sourceId);
    // The source whose values a condition watches: the time the data timer runs on for a condition on
    // the timer, whose own data set gets no values while sensors sample; else the source itself.
    static QUuid WatchedSourceId(const QUuid& sourceId);

protected:
    // The repository of the open experiment; null before it exists.
    static ZData::IRepository* Repository();
    static ZData::IDataSource* FindDataSource(const QUuid& id);
    static bool IsMeasurementType(int32_t type) { return type >= 1000 && type <= 1017; }

    ZData::IDataBundle* mDataBundle = nullptr;
    int32_t mDataBundleInput = 1;
    QMap<ZData::IDataBundle*, ZData::IDataBundle*> mExtraDataBundles;
    QVector<Korvel::ISensor*> mSourceSensors;
    QUuid mDataSourceId;
    bool mKeepPreData = false;
    ZDuration mPreDataLength;
    ZDuration mPostDataLength;
    bool mHasDelay = false;
    ZDuration mDelay;
    SamplingRate mSamplingRate { 0.0, int32_t(SamplingRate::NoUnit) };
    bool mActive = false;
    int32_t mFrameMode = 0;
    bool mOneShot = false;
    ZPhysicalQuantity mThreshold { 0.0, 0 };
    ZPhysicalQuantity mOffset { 0.0, 0 };
    int32_t mDataSourceUnit = 0;
    int32_t mBehavior = 0;
    std::vector<std::unique_ptr<ZRecoverableConditionDataSourceListener>> mListeners;

private:
    // Stores a differing value and raises ConditionChanged; Ok either way.
    template <typename T> int Store(T& member, T value)
    {
        if (value != member) {
            member = value;
            RaiseConditionChanged();
        }
        return 0;
    }
    int StoreQuantity(ZPhysicalQuantity& member, const ZPhysicalQuantity& value);
    bool IsAcceptableBundle(ZData::IDataBundle* bundle, int32_t input) const;
    void AddInputSensor(ZData::IDataBundle* bundle, int32_t input);
    void FollowSource(ZData::IDataSource& source);
    void StopFollowingSource(ZData::IDataSource& source);
    void OnDataBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs& args);
    void OnDataSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceAdded(ZData::IRepository& sender, ZData::ZDataSourceEventArgs& args);
    void OnDefaultUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);
};
