#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceGenericTypeUnitChangedArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QString>
#include <QUuid>

class IDataStorage;
class ZDataSource;

namespace ZCalculationSupport {
class ICalculationServices;
}

namespace ZData {
class IDataSource;
}

// What data sources ask of the repository that holds them. The repository lives above the data model,
// so it registers itself here; without one, look-ups find nothing and notices go nowhere.
// Main thread only.
class IDataSourceServices
{
public:
    virtual ~IDataSourceServices() = default;

    // The live source with that EUID; null for a null or unknown EUID or a source marked deleted.
    virtual ZData::IDataSource* FindDataSource(const QUuid& euid) = 0;
    // The source with that EUID only while it is marked deleted.
    virtual ZData::IDataSource* FindDeletedDataSource(const QUuid& euid) = 0;
    virtual void OnLongNameChanged(ZDataSource& source, const QString& oldName, const QString& newName) = 0;
    virtual void OnSymbolNameChanged() = 0;
    // Raises the repository's generic-type-and-unit event when it has subscribers.
    virtual void RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& args) = 0;
    // The token of the master time measurement; the empty token unless the repository knows one.
    virtual void GetMasterTimeToken(ZDataToken& out);
    // The token of the master index measurement; the empty token unless the repository knows one.
    virtual void GetIndexToken(ZDataToken& out);
    // Token comparison with match flags (0x10 same data source, 0x20 same data set, 0x40 same
    // unit); by default BasicTokensMatch, which the repository refines for independent sources.
    virtual bool TokensMatch(const ZDataToken& a, const ZDataToken& b, int32_t flags);
    // The repository's cache factory: kind -1 a text cache, 1 a number cache, with the capacity
    // reserved and the epsilon set; null for other kinds, and by default, where the caller makes its
    // own cache.
    virtual IDataStorage* CreateCache(
        int32_t kind, uint32_t capacity, double epsilon, bool keepTrailingUnset, bool deleteOnClose);
    // The name of the data sets of a calibration run, its %1 the run's number; empty by default,
    // where such a data set keeps its stored name.
    virtual QString GetCalibrationRunName();

    // Rows a bundle input's aligned cache reserves for values a sample period in seconds apart (0: no
    // period), or for a separate target cache; by default those of a cache without a period.
    static constexpr uint32_t DefaultCachePreallocation = 1000;
    virtual uint32_t GetCachePreallocation(double samplePeriod, bool separate);
    // The calculation services registered with the repository (the curve fits take their user fit
    // functions from them); none by default.
    virtual ZCalculationSupport::ICalculationServices* GetCalculationServices() const;

    // Two null EUIDs match, one null EUID does not; then each flag given must hold.
    static bool BasicTokensMatch(const ZDataToken& a, const ZDataToken& b, int32_t flags);

    // The registered services, or null.
    static IDataSourceServices* Current();
    // Registers services (null to withdraw them); the caller keeps ownership.
    static void Register(IDataSourceServices* services);
};
