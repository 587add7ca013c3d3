#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementRunAdapter.h"
#include "framework/core/events/ZEventHandlerHost.h"

namespace ZData {
class ZDataParameterValueChangedEventArgs;
}

// A run shown as an item of data by a run data-parameter measurement: its name is the run's name
// parameter, its times the run's start and stop times, its one value read through the embedded run
// adapter. Follows the manager's run renames of its own run. Main thread only.
class ZRunParameterDataInfo : public ZDataParameterDataInfo, public ZEventHandlerHost
{
public:
    ZRunParameterDataInfo(
        ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number);
    ~ZRunParameterDataInfo() override;

    QString GetName() const override;
    void SetName(const QString& name) override;
    void SetStartTime(const QDateTime& time) override;
    ZData::IDataRead* GetDataRead() override;
    int GetDataGroup() const override { return 1; }

private:
    void RaiseSymbolChanged(const ZDataSymbol& symbol) override;
    void OnRunNameChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args);

    ZDataParameterMeasurementRunAdapter mAdapter;
    ZData::IDataParameterControl* mManager;
};
