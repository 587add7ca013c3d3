#pragma once
#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

namespace ZCalcParserLib {

// What an importer of older experiment files answers about the sources of the file it reads, while the
// import runs: the calculator asks it for what the repository does not know yet. Registered with the
// calculation manager; main thread only.
class IImportRepository
{
public:
    struct FunctionNameEntry
    {
        QString name;
        qint32 functionId = 0;
        quint16 languageId = 0;
    };

    virtual ~IImportRepository() = default;

    virtual bool IsKnownSource(const QUuid& sourceId, qint32& sourceType) = 0;
    virtual bool FindImportedUnitCode(const QUuid& sourceId, const QString& unitText, qint32& unitCode) = 0;
    // True only with a non-null id.
    virtual bool FindImportedDataSetId(const QUuid& sourceId, const QString& dataSetName, QUuid& dataSetId)
        = 0;
    virtual bool FindImportedDataSetGroup(
        const QUuid& sourceId, const QUuid& dataSetId, qint32& dataGroup, qint32& groupNumber)
        = 0;
    virtual bool FindImportedDataSetByGroup(
        const QUuid& sourceId, qint32 dataGroup, qint32 groupNumber, QUuid& dataSetId)
        = 0;
    virtual bool GetSourceRunInfo(const QUuid& sourceId, qint32& runCount, bool& flag) = 0;
    virtual bool GetFunctionNameEntries(QList<FunctionNameEntry>& entries) = 0;
    virtual bool IsImportedSource(const QUuid& sourceId) = 0;
};

} // namespace ZCalcParserLib
