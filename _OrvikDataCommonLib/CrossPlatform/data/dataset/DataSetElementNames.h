#pragma once

#include <QString>

// Element and attribute names of data sets and their segments in the experiment document.
namespace DataSetElementNames
{
const QString DependentStorageElement = QStringLiteral("DependentStorageElement");
const QString IndependentStorageElement = QStringLiteral("IndependentStorageElement");
const QString StorageType = QStringLiteral("StorageType");
const QString DataCacheStorageType = QStringLiteral("DataCacheStorageType");
} // namespace DataSetElementNames
