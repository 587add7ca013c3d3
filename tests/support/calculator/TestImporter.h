/*
 * Answers the calculator's import questions from fixed data, with no import behind it. The two
 * sources answer different questions: units resolve for knownSource, data sets and runs for
 * importedSource, so a test picks the source by the lookup it wants to succeed. Lookups that
 * return false leave their output arguments untouched.
 */
#pragma once
#include "calculator/bridge/IImportRepository.h"

#include <QUuid>

// An importer in the middle of its work: two sources it knows (the second one imported, with its runs),
// one unit, one data set, and its function names for function 43 in two languages.
class TestImporter : public ZCalcParserLib::IImportRepository
{
public:
    static constexpr qint32 SourceType = 1007;
    static constexpr qint32 UnitCode = 77;
    // The ids are drawn afresh for each object, so a test must take them from the importer it
    // passes on and cannot compare them between two importers.
    const QUuid knownSource = QUuid::createUuid();
    const QUuid importedSource = QUuid::createUuid();
    const QUuid dataSet = QUuid::createUuid();
    // Not const: a test may change the entries before the calculator asks for them.
    QList<FunctionNameEntry> names { { QStringLiteral("vorig"), 43, 31 },
        { QStringLiteral("ancien"), 43, 12 } };
    int runInfoQueries = 0;

    bool IsKnownSource(const QUuid& sourceId, qint32& sourceType) override
    {
        if (sourceId != knownSource && sourceId != importedSource)
            return false;
        sourceType = SourceType;
        return true;
    }
    bool FindImportedUnitCode(const QUuid& sourceId, const QString& unitText, qint32& unitCode) override
    {
        // The match is exact, case included: "mV" on knownSource gives UnitCode, while the same
        // text on importedSource is refused.
        if (sourceId != knownSource || unitText != QStringLiteral("mV"))
            return false;
        unitCode = UnitCode;
        return true;
    }
    bool FindImportedDataSetId(const QUuid& sourceId, const QString& dataSetName, QUuid& dataSetId) override
    {
        if (sourceId != importedSource || dataSetName != QStringLiteral("Run 2"))
            return false;
        dataSetId = dataSet;
        return true;
    }
    bool FindImportedDataSetGroup(
        const QUuid& sourceId, const QUuid& dataSetId, qint32& group, qint32& number) override
    {
        if (sourceId != importedSource || dataSetId != dataSet)
            return false;
        // The pair 1 and 2 must match the test in FindImportedDataSetByGroup, so that going from
        // id to group and back ends at the same data set.
        group = 1;
        number = 2;
        return true;
    }
    bool FindImportedDataSetByGroup(
        const QUuid& sourceId, qint32 group, qint32 number, QUuid& dataSetId) override
    {
        if (sourceId != importedSource || group != 1 || number != 2)
            return false;
        dataSetId = dataSet;
        return true;
    }
    bool GetSourceRunInfo(const QUuid& sourceId, qint32& runCount, bool& flag) override
    {
        // Every query counts, so a test can tell whether an answer was asked for again. An unknown
        // source also succeeds, with one run and a false flag.
        ++runInfoQueries;
        runCount = sourceId == importedSource ? 2 : 1;
        flag = sourceId == importedSource;
        return true;
    }
    bool GetFunctionNameEntries(QList<FunctionNameEntry>& entries) override
    {
        entries = names;
        return true;
    }
    bool IsImportedSource(const QUuid& sourceId) override { return sourceId == importedSource; }
};
