/*
 * Holds the tag and attribute names as ready-made QString constants; const at namespace scope
 * gives them internal linkage, so several source files can include the header without clashing
 * definitions. ZDataSet::LoadTransactions searches the document with TransactionRecord to find the
 * records it reads back. The text of a name belongs to the stored format: if TransactionRecord
 * were changed, that search would pass over elements saved under the old tag, and their edits
 * could no longer be recovered.
 */
#pragma once

#include <QString>

// Element and attribute names of a data set's edit transactions in the experiment document.
namespace TransactionElementNames {
const QString TransactionRecord = QStringLiteral("TransactionRecord");
const QString TransactionRecordType = QStringLiteral("TransactionRecordType");
const QString TransactionRecordID = QStringLiteral("TransactionRecordID");
const QString DeletionTransaction = QStringLiteral("DeletionTransaction");
const QString RestoreIndex = QStringLiteral("RestoreIndex");
const QString RestoreCount = QStringLiteral("RestoreCount");
const QString DeletedRange = QStringLiteral("DeletedRange");
const QString DeletedRangeFirst = QStringLiteral("DeletedRangeFirst");
const QString DeletedRangeLast = QStringLiteral("DeletedRangeLast");
const QString IndependentStorageElement = QStringLiteral("IndependentStorageElement");
const QString DependentStorageElement = QStringLiteral("DependentStorageElement");
const QString StorageType = QStringLiteral("StorageType");
const QString CacheDataCount = QStringLiteral("CacheDataCount");
const QString ExclusionTransaction = QStringLiteral("ExclusionTransaction");
const QString ExclusionRecoveryRecord = QStringLiteral("ExclusionRecoveryRecord");
const QString RecoveryAction = QStringLiteral("RecoveryAction");
const QString RecoveryBeginIndex = QStringLiteral("RecoveryBeginIndex");
const QString RecoveryEndIndex = QStringLiteral("RecoveryEndIndex");
const QString OffsetTransaction = QStringLiteral("OffsetTransaction");
const QString CurrentDependentDataOffset = QStringLiteral("CurrentDependentDataOffset");
const QString CurrentIndependentDataOffset = QStringLiteral("CurrentIndependentDataOffset");
} // namespace TransactionElementNames
