/*
 * Keeps one set of event handlers attached to whichever data source is current. SetDataSource
 * drops the handlers of the old source before it takes the new one, and Subscribe does both
 * directions with a single list, so that what is added is also what gets removed. The destructor
 * goes the same way with null.
 */
#include "CrossPlatform/scope/VNSingleMeasurementCustomer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {

// Adds the handler once per host and handler; removes it in any case.
template <class Event, class Delegate> void SwitchHandler(Event& event, const Delegate& delegate, bool on)
{
    // Removing first means that a second subscription does not make the handler run twice.
    event.RemoveHandler(delegate);
    if (on)
        event.AddHandler(delegate);
}

} // namespace

VNSingleMeasurementCustomer::~VNSingleMeasurementCustomer()
{
    SetDataSource(nullptr);
}

void VNSingleMeasurementCustomer::SetDataSource(ZData::IDataSource* source)
{
    // The old source must still be alive here, because its handlers are removed through the
    // pointer.
    if (mSource)
        Subscribe(false);
    mSource = source;
    if (mSource)
        Subscribe(true);
}

void VNSingleMeasurementCustomer::Subscribe(bool on)
{
    using Self = VNSingleMeasurementCustomer;
    SwitchHandler(mSource->TypeChanging, ZTwoArgDelegate(this, &Self::OnDataSourceTypeChanging), on);
    SwitchHandler(mSource->VisibilityChanged, ZTwoArgDelegate(this, &Self::OnVisibilityChanged), on);
    SwitchHandler(mSource->Deleted, ZTwoArgDelegate(this, &Self::OnDataSourceDeleted), on);
    SwitchHandler(mSource->Undeleted, ZTwoArgDelegate(this, &Self::OnDataSourceUndeleted), on);
    SwitchHandler(mSource->DefaultUnitChanged, ZTwoArgDelegate(this, &Self::OnUnitChanged), on);
    SwitchHandler(
        mSource->NumberFormatterChanged, ZTwoArgDelegate(this, &Self::OnNumberFormatterChanged), on);
    // Both directions take this cast, so a plain source skips the same three events each time.
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(mSource);
    if (!measurement)
        return;
    SwitchHandler(measurement->DataSetAdded, ZTwoArgDelegate(this, &Self::OnDataSetAdded), on);
    SwitchHandler(measurement->DataSetDeleted, ZTwoArgDelegate(this, &Self::OnDataSetDeleted), on);
    SwitchHandler(measurement->DataSetUndeleted, ZTwoArgDelegate(this, &Self::OnDataSetUndeleted), on);
}

void VNSingleMeasurementCustomer::OnDataSourceDeleted(
    ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args)
{
    // A source kept for undo stays followed, so that its Undeleted event still arrives.
    if (&source == mSource && !args.mKeptForUndo)
        SetDataSource(nullptr);
}
