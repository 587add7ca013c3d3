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
    const uint32_t result = services->GetLastValueOfRun(mSourceID, services->GetRunID(run), out);
    // A run whose value is not written yet (still recording, or its calculation not done) has no
    // value: a block read over the runs goes on past it, and reads the value once it is there.
    if (result == ZData::InvalidIndex) {
        out = ZDataValue();
        return ZData::NoError;
    }
    return result;
}

uint32_t ZRunReferenceCache::GetRunText(uint32_t run, ZTextValue& out)
{
    out.Clear();
    IReferenceCacheServices* services = GetServices();
    if (!services || !services->HasMeasurement(mSourceID))
        return ZData::UndefinedResult;
    const uint32_t result = services->GetLastDisplayValueOfRun(mSourceID, services->GetRunID(run), out);
    if (result == ZData::InvalidIndex) {
        out.Clear();
        return ZData::NoError;
    }
    return result;
}
