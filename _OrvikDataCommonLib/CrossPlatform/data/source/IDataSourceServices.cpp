/*
 * Keeps one registered services pointer for the whole program and supplies the answers that hold
 * when the repository overrides nothing: empty tokens, no cache, no calculation services. Current
 * returns what Register stored last, which may be null. TokensMatch hands over to the static
 * comparison.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"

namespace {
IDataSourceServices* gSourceServices = nullptr;
}

IDataSourceServices* IDataSourceServices::Current()
{
    return gSourceServices;
}

void IDataSourceServices::Register(IDataSourceServices* services)
{
    gSourceServices = services;
}

void IDataSourceServices::GetMasterTimeToken(ZDataToken& out)
{
    out = ZDataToken();
}

void IDataSourceServices::GetIndexToken(ZDataToken& out)
{
    out = ZDataToken();
}

bool IDataSourceServices::TokensMatch(const ZDataToken& a, const ZDataToken& b, int32_t flags)
{
    return BasicTokensMatch(a, b, flags);
}

IDataStorage* IDataSourceServices::CreateCache(int32_t, uint32_t, double, bool, bool)
{
    return nullptr;
}

QString IDataSourceServices::GetCalibrationRunName()
{
    return QString();
}

uint32_t IDataSourceServices::GetCachePreallocation(double, bool)
{
    return DefaultCachePreallocation;
}

ZCalculationSupport::ICalculationServices* IDataSourceServices::GetCalculationServices() const
{
    return nullptr;
}

bool IDataSourceServices::BasicTokensMatch(const ZDataToken& a, const ZDataToken& b, int32_t flags)
{
    // Two null EUIDs match before the flags are read, so differing units do not matter even with
    // 0x40.
    if (a.GetEUID().isNull() || b.GetEUID().isNull())
        return a.GetEUID().isNull() && b.GetEUID().isNull();
    // Flags 0x50 compare source and unit but not data set; flags 0 let two different non-null
    // sources match.
    if ((flags & 0x10) && a.GetEUID() != b.GetEUID())
        return false;
    if ((flags & 0x20) && a.GetDataSetID() != b.GetDataSetID())
        return false;
    if ((flags & 0x40) && a.GetUnitType() != b.GetUnitType())
        return false;
    return true;
}
