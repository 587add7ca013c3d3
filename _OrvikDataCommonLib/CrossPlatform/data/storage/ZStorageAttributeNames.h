/*
 * Gives Save and Load of the storages one shared set of XML names, so that both sides agree.
 * Changing a string cuts off documents already written with the old one, as their attribute is no
 * longer found.
 */
#pragma once

#include <QString>

// Attribute names of the storages on their element in the experiment document.
namespace ZStorageAttributeNames {
// Holds a relative path of content folder and file name, which Load checks before use.
const QString FileName = QStringLiteral("FileName");
const QString DataCacheDataSize = QStringLiteral("DataCacheDataSize");
const QString CacheEpsilon = QStringLiteral("CacheEpsilon");
const QString DataOffsetValue = QStringLiteral("DataOffsetValue");
const QString CacheDataCount = QStringLiteral("CacheDataCount");
const QString IntervalCacheStartValue = QStringLiteral("IntervalCacheStartValue");
const QString IntervalCacheInterval = QStringLiteral("IntervalCacheInterval");
const QString CacheNumSigDigits = QStringLiteral("CacheNumSigDigits");
const QString ModelRangeCacheBegin = QStringLiteral("ModelRangeCacheBegin");
const QString ModelRangeCacheEnd = QStringLiteral("ModelRangeCacheEnd");
const QString ModelRangeCacheSteps = QStringLiteral("ModelRangeCacheSteps");
const QString ModelRangeCacheInc = QStringLiteral("ModelRangeCacheInc");
const QString ModelRangeCacheEndIsLast = QStringLiteral("ModelRangeCacheEndIsLast");
// Unlike the names above, this one names a child element, created only when a storage has
// exceptions.
const QString AttributeExceptionList = QStringLiteral("AttributeExceptionList");
const QString AttributeExceptionRecord = QStringLiteral("AttributeExceptionRecord");
const QString AttributeExceptionIndex = QStringLiteral("AttributeExceptionIndex");
const QString AttributeExceptionAttributes = QStringLiteral("AttributeExceptionAttributes");
} // namespace ZStorageAttributeNames
