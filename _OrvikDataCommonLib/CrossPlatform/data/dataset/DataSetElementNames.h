/*
 * Holds the shared spellings for a data set's storage, identity, grouping and state in the
 * document, so that code using these constants agrees on one text for each.
 */
#pragma once

#include <QString>

// Element and attribute names of data sets and their segments in the experiment document.
namespace DataSetElementNames {
// A const at namespace scope has internal linkage, so each source file that includes this header
// gets its own QString objects; QStringLiteral lays out their characters at compile time.
const QString DependentStorageElement = QStringLiteral("DependentStorageElement");
const QString IndependentStorageElement = QStringLiteral("IndependentStorageElement");
const QString StorageType = QStringLiteral("StorageType");
const QString DataCacheStorageType = QStringLiteral("DataCacheStorageType");
// The data set's own element.
const QString Name = QStringLiteral("Name");
const QString DataSetIndVarType = QStringLiteral("DataSetIndVarType");
const QString DataSetID = QStringLiteral("DataSetID");
const QString DataGroupNumber = QStringLiteral("DataGroupNumber");
const QString DataGroup = QStringLiteral("DataGroup");
const QString DataSetReadOnly = QStringLiteral("DataSetReadOnly");
const QString ZeroOffsetValue = QStringLiteral("ZeroOffsetValue");
const QString DataHasBeenDeleted = QStringLiteral("DataHasBeenDeleted");
const QString DataSymbol = QStringLiteral("DataSymbol");
const QString DataSegmentElement = QStringLiteral("DataSegmentElement");
const QString Statistics = QStringLiteral("Statistics");
} // namespace DataSetElementNames
