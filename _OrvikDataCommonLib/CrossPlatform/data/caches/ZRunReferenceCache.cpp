#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"

#include <QDebug>
#include <QDomElement>

void ZRunReferenceCache::Save(QDomElement& element)
{
    ZBaseReferenceCache::Save(element);
}

void ZRunReferenceCache::Load(QDomElement& element)
{
    ZBaseReferenceCache::Load(element);
    mSourceID = QUuid(element.attribute(SourceIdAttribute));
    KeepAnswers(true);
}

void ZRunReferenceCache::SaveKind(QDomElement& element) const
{
    element.setAttribute(KindAttribute, RunKind);
}

std::unique_ptr<ZStorageCacheBase> ZRunReferenceCache::CreateEmpty() const
{
    return std::make_unique<ZRunReferenceCache>(mSourceID);
}

uint32_t ZRunReferenceCache::GetRunValue(uint32_t run, ZDataValue& out)
{
    out = ZDataValue();
    IReferenceCacheServices* services = GetServices();
    if (!services || !services->HasMeasurement(mSourceID))
        return ZData::UndefinedResult;
    return services->GetLastValueOfRun(mSourceID, services->GetRunID(run), out);
}

uint32_t ZRunReferenceCache::GetRunText(uint32_t run, ZTextValue& out)
{
    out.Clear();
    IReferenceCacheServices* services = GetServices();
    if (!services || !services->HasMeasurement(mSourceID))
        return ZData::UndefinedResult;
    return services->GetLastDisplayValueOfRun(mSourceID, services->GetRunID(run), out);
}
