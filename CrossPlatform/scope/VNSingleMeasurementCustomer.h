#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZDataSourceUndeletedEventArgs;
class ZNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// Follows the events of one measurement and hands them to hooks that do nothing unless overridden.
// The measurement is not owned. Main thread only.
class VNSingleMeasurementCustomer : public ZEventHandlerHost
{
public:
    VNSingleMeasurementCustomer() = default;
    ~VNSingleMeasurementCustomer() override;
    VNSingleMeasurementCustomer(const VNSingleMeasurementCustomer&) = delete;
    VNSingleMeasurementCustomer& operator=(const VNSingleMeasurementCustomer&) = delete;

    // Leaves the current source and follows the new one; null follows none. A source that is no
    // measurement is followed without its data-set events.
    void SetDataSource(ZData::IDataSource* source);
    ZData::IDataSource* GetDataSource() const { return mSource; }

    virtual void OnDataSetAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs&) { }
    virtual void OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs&) { }
    virtual void OnDataSetUndeleted(ZData::IDataMeasurement&, ZData::ZDataSetUndeletedEventArgs&) { }
    virtual void OnDataSourceTypeChanging(ZData::IDataSource&, ZData::ZDataSourceTypeChangingArgs&) { }
    virtual void OnSourceChanged() { }
    virtual void OnVisibilityChanged(ZData::IDataSource&, ZData::ZVisibilityChangedEventArgs&) { }
    // Forgets the followed source when it is the one deleted and the deletion carries no flags.
    virtual void OnDataSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    virtual void OnDataSourceUndeleted(ZData::IDataSource&, ZData::ZDataSourceUndeletedEventArgs&) { }
    virtual void OnUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs&) { }
    virtual void OnNumberFormatterChanged(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&) { }

private:
    void Subscribe(bool subscribe);

    ZData::IDataSource* mSource = nullptr;
};
