#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementTrialAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "framework/core/events/ZEventHandlerHost.h"

namespace ZData {
class ZDataParameterValueChangedEventArgs;
}

// A trial shown as an item of data by a trial data-parameter measurement: its name is the trial's
// name parameter, its one value read through the embedded trial adapter; it has no times. Follows the
// manager's renames of its own trial. Main thread only.
class ZTrialParameterTrialInfo : public ZDataParameterDataInfo,
                                 public ZData::ITrialInfo,
                                 public ZEventHandlerHost
{
public:
    ZTrialParameterTrialInfo(
        ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number);
    ~ZTrialParameterTrialInfo() override;

    ZData::ITrialInfo* AsTrialInfo() override { return this; }
    QString GetName() const override;
    // Announces the new name at once; the manager's notice announces it again.
    void SetName(const QString& name) override;
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    ZData::IDataRead* GetDataRead() override;
    int GetDataGroup() const override { return ZData::ITrialInfo::InfoType; }

    ZData::ITrialMeasurement* GetTrialMeasurement() override;
    bool ContainsRun(uint32_t runNumber) override;
    bool HasValue() override;

private:
    void RaiseSymbolChanged(const ZDataSymbol& symbol) override;
    void OnTrialNameChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args);
    void RaiseTrialNameChanged(const QString& name);

    ZDataParameterMeasurementTrialAdapter mAdapter;
    ZData::IDataParameterControl* mManager;
};
