#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

class StopConditionsQAdapter;
class ZStartStopCondition;

namespace ConditionAdapterTools {
template <typename Adapter> void FollowRepository(Adapter* adapter, bool on);
} // namespace ConditionAdapterTools

namespace ZData {
class IRepository;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// The property-panel face of the experiment settings' start condition: what starts the recording
// (nothing, a measurement crossing a threshold, or a time), with the measurement's behaviour, the
// data kept from before the start and whether the interface triggers itself. Edits stay here and
// are written into the condition when the adapter goes, unless the dynamic property
// "DoNotRetrieveData" is true or nothing was edited. It knows its stop partner, since the two share
// the hardware-triggering choice. Neither the condition nor the partner is owned; the partner lives
// longer. Main thread only.
class StartConditionsQAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(ZListType ConditionType READ GetConditionType WRITE SetConditionType)
    Q_PROPERTY(ZDataTokenProperty DataSource READ GetDataSource WRITE SetDataSource)
    Q_PROPERTY(ZListType ValueBehavior READ GetValueBehavior WRITE SetValueBehavior)
    Q_PROPERTY(ZDoubleType ValueThreshold READ GetValueThreshold WRITE SetValueThreshold)
    Q_PROPERTY(bool KeepPreStartData READ GetKeepPreStartData WRITE SetKeepPreStartData)
    Q_PROPERTY(
        double KeepPreStartDataTimeSpan READ GetKeepPreStartDataTimeSpan WRITE SetKeepPreStartDataTimeSpan)
    Q_PROPERTY(bool UseHardwareTriggering READ GetUseHardwareTriggering WRITE SetUseHardwareTriggering)
    Q_PROPERTY(double StartDelay READ GetStartDelay WRITE SetStartDelay)

public:
    enum ConditionKind { NoCondition = 0, MeasurementCondition = 1, TimeCondition = 2 };

    // A null filter offers the measurements of every interface; remote logging is the logging
    // dialog's mode, which has no time start and always triggers on the interface.
    StartConditionsQAdapter(ZStartStopCondition* condition, const QUuid& interfaceFilter,
        StopConditionsQAdapter* stopAdapter, QObject* parent, bool remoteLogging = false);
    ~StartConditionsQAdapter() override;

    ZStartStopCondition* GetCondition() const { return mCondition; }
    StopConditionsQAdapter* GetStopAdapter() const;
    const QUuid& GetInterfaceFilter() const { return mInterfaceFilter; }
    bool IsRemoteLogging() const { return mRemoteLogging; }
    bool IsHardwareTriggeringVisible() const { return mHardwareTriggeringVisible; }
    bool IsHardwareTriggeringEnabled() const { return mHardwareTriggeringEnabled; }

    ZListType GetConditionType() const { return mConditionType; }
    void SetConditionType(const ZListType& type);
    ZDataTokenProperty GetDataSource() const;
    void SetDataSource(const ZDataTokenProperty& source);
    ZListType GetValueBehavior() const { return mBehavior; }
    void SetValueBehavior(const ZListType& behavior);
    ZDoubleType GetValueThreshold() const { return mThreshold; }
    void SetValueThreshold(const ZDoubleType& threshold);
    bool GetKeepPreStartData() const { return mKeepPreStartData; }
    void SetKeepPreStartData(bool keep);
    double GetKeepPreStartDataTimeSpan() const { return mPreStartTimeSpan; }
    void SetKeepPreStartDataTimeSpan(double seconds);
    bool GetUseHardwareTriggering() const { return mUseHardwareTriggering; }
    void SetUseHardwareTriggering(bool use);
    double GetStartDelay() const { return mStartDelay; }
    void SetStartDelay(double seconds);

    Q_INVOKABLE QString GetMetaData(QString propertyName);
    // Rebuilds the choices from the current values and the partner's; also run when the partner's
    // type changes.
    void Refresh();
    // Writes the edited values into the condition at once.
    void WriteBack();
    void MarkEdited() { mEdited = true; }

signals:
    void UpdateProperties(bool metaData = false);
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetadata);
    void UpdateProperty(QObject* object, const char* propertyName, bool wupdateMetadata);

private:
    template <typename Adapter>
    friend void ConditionAdapterTools::FollowRepository(Adapter* adapter, bool on);

    void ReadCondition();
    // An edit on either side writes both back, since they share the triggering choice.
    void Edited();
    void ApplyHardwareTriggering(bool use);
    void OnDataSourceDeleted(ZData::IRepository& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository& sender, ZData::ZDataSourceUndeletedEventArgs& args);

    ZStartStopCondition* mCondition;
    ZListType mConditionType;
    ZListType mBehavior;
    ZDoubleType mThreshold;
    bool mKeepPreStartData = false;
    double mPreStartTimeSpan = 0.0;
    double mStartDelay = 0.0;
    ZDataTokenProperty mDataSource;
    QUuid mInterfaceFilter;
    bool mHardwareTriggeringVisible = false;
    bool mHardwareTriggeringEnabled = false;
    bool mUseHardwareTriggering = false;
    bool mRemoteLogging;
    // Cleared should the partner go first.
    QPointer<StopConditionsQAdapter> mStopAdapter;
    bool mEdited = false;
};
