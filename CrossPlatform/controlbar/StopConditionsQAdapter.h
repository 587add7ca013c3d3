#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>
#include <QPointer>

class StartConditionsQAdapter;
class ZStartStopCondition;

namespace ConditionAdapterTools {
template <typename Adapter> void FollowRepository(Adapter* adapter, bool on);
} // namespace ConditionAdapterTools

namespace ZData {
class IRepository;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// The property-panel face of the experiment settings' stop condition: nothing, a measurement
// crossing a threshold, or a time. Edits stay here and are written into the condition when the
// adapter goes, as for the start side. While the start side triggers on the interface, the stop side
// only follows a measurement start. The condition belongs to the settings. Main thread only.
class StopConditionsQAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(ZListType aConditionType READ GetConditionType WRITE SetConditionType)
    Q_PROPERTY(ZDataTokenProperty aDataSource READ GetDataSource WRITE SetDataSource)
    Q_PROPERTY(ZListType aValueBehavior READ GetValueBehavior WRITE SetValueBehavior)
    Q_PROPERTY(ZDoubleType aValueThreshold READ GetValueThreshold WRITE SetValueThreshold)
    Q_PROPERTY(double aStopDelay READ GetStopDelay WRITE SetStopDelay)

public:
    // In remote-logging mode the stop has no measurement choice: its index 1 means time.
    StopConditionsQAdapter(ZStartStopCondition* condition, QObject* parent, bool remoteLogging = false);
    ~StopConditionsQAdapter() override;

    ZStartStopCondition* GetCondition() const { return mCondition; }
    StartConditionsQAdapter* GetStartAdapter() const;
    void SetStartAdapter(StartConditionsQAdapter* start) { mStartAdapter = start; }
    bool IsRemoteLogging() const { return mRemoteLogging; }
    // 0 none, 1 measurement, 2 time.
    int EffectiveType() const;
    // What the start side decided about hardware triggering; rebuilds the choices and tells the panel.
    void MirrorHardwareTriggering(bool use);
    bool GetHardwareTriggeringMirror() const { return mUseHardwareTriggering; }

    ZListType GetConditionType() const { return mConditionType; }
    void SetConditionType(const ZListType& type);
    ZDataTokenProperty GetDataSource() const { return mDataSource; }
    void SetDataSource(const ZDataTokenProperty& source);
    ZListType GetValueBehavior() const { return mBehavior; }
    void SetValueBehavior(const ZListType& behavior);
    ZDoubleType GetValueThreshold() const { return mThreshold; }
    void SetValueThreshold(const ZDoubleType& threshold);
    double GetStopDelay() const { return mStopDelay; }
    void SetStopDelay(double seconds);

    Q_INVOKABLE QString GetMetaData(QString propertyName);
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
    void RebuildLists();
    bool IsEditable() const;
    // An edit on either side writes both back, since they share the triggering choice.
    void Edited();
    void OnDataSourceDeleted(ZData::IRepository& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository& sender, ZData::ZDataSourceUndeletedEventArgs& args);

    ZStartStopCondition* mCondition;
    ZListType mConditionType;
    ZListType mBehavior;
    ZDoubleType mThreshold;
    bool mUseHardwareTriggering = false;
    double mStopDelay = 0.0;
    ZDataTokenProperty mDataSource;
    bool mRemoteLogging;
    QPointer<StartConditionsQAdapter> mStartAdapter;
    bool mEdited = false;
};
