#pragma once

namespace ZData {
class IDataMeasurement;
class IDataSource;
} // namespace ZData

// What data associations ask of the repository about measurements. The repository lives above the
// data model, so it registers itself here; without one, no source counts as a data measurement.
// Main thread only.
class IDataMeasurementServices
{
public:
    virtual ~IDataMeasurementServices() = default;

    // The data-set face of the data measurement behind a source face; null for a null source, for a
    // source that is not a measurement with data sets of its own (the index and frequency
    // measurements answer their values themselves) and for every other kind.
    virtual ZData::IDataMeasurement* AsDataMeasurement(ZData::IDataSource* source) = 0;

    // The registered services, or null.
    static IDataMeasurementServices* Current();
    // Registers services (null to withdraw them); the caller keeps ownership.
    static void Register(IDataMeasurementServices* services);
};
