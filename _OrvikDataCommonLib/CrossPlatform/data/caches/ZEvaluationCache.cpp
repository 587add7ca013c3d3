/*
 * Saves and loads the epsilon, and computes a value on demand by handing the input to the
 * expression.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "framework/core/xml/XmlHelpers.h"

void ZEvaluationCache::Save(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, mCacheEpsilon);
}

void ZEvaluationCache::Load(QDomElement& element)
{
    double epsilon = LoadedDefaultEpsilon;
    // When no epsilon can be read, the cache gets 1e-8, not the 1e-7 of a newly constructed one.
    mCacheEpsilon = XmlReadDoubleAttribute(element, ZStorageAttributeNames::CacheEpsilon, epsilon)
        ? epsilon
        : LoadedDefaultEpsilon;
}

std::unique_ptr<IDataStorage> ZEvaluationCache::Clone() const
{
    // Without an expression, the clone's Evaluate answers NoDataConnection.
    return std::make_unique<ZEvaluationCache>(nullptr);
}

uint32_t ZEvaluationCache::Evaluate(const ZDataValue& input, ZDataValue& output)
{
    output = ZDataValue();
    if (!mExpression)
        return ZData::NoDataConnection;
    ZDataValue value;
    const int status = mExpression->EvaluateAtValue(input, value);
    // Statuses 0 and 2 both deliver a value; after another status output stays unset.
    if (status != 0 && status != 2)
        return ZData::InvalidValue;
    output = value;
    return ZData::NoError;
}
