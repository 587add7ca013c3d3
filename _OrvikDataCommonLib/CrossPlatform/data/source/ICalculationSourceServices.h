#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataMeasurement;
class IDataSource;
class IRepository;
class ISingleValueDataSource;
} // namespace ZData

// What the calculator's data-source bridge asks of the repository: look-ups, the creation of calculated
// sources and their registration, deletion and undeletion. The repository lives above the data model and
// the calculator, so it registers itself here under the names of its own face; without one, look-ups
// find nothing and nothing is made. Main thread only.
class ICalculationSourceServices
{
public:
    virtual ~ICalculationSourceServices() = default;

    // The live source with that EUID; null for a null or unknown EUID.
    virtual ZData::IDataSource* GetDataSource(const QUuid& euid) = 0;
    // The data-set face of the live measurement with that EUID; null for other sources.
    virtual ZData::IDataMeasurement* GetMeasurement(const QUuid& euid) = 0;
    // The id of the source's data set of that group and number; null when it has none.
    virtual QUuid GetDataSetId(const QUuid& euid, int32_t dataGroup, int32_t groupNumber) = 0;

    // The repository whose source events the calculator's data-source symbols follow.
    virtual ZData::IRepository* GetRepository() = 0;
    // Every live source, in the order of registration.
    virtual void ListDataSources(QList<ZData::IDataSource*>& sources) = 0;
    // The source of that name; kinds as the repository's name search (other kinds the long name).
    virtual ZData::IDataSource* FindSourceByName(const QString& text, int32_t kind) = 0;
    // The name of the run with that number from the run parameters; false, with the text empty, when the
    // run or its name is missing.
    virtual bool GetRunNameOfNumber(int32_t runNumber, QString& text) = 0;

    // New sources, not yet registered; null when the repository makes no source of the kind. A null
    // EUID gets a new one.
    virtual ZData::IDataMeasurement* NewCalculationOfType(
        const QString& name, int32_t type, const QUuid& euid)
        = 0;
    virtual ZData::IDataMeasurement* NewCalculation(const QString& name) = 0;
    virtual ZData::ISingleValueDataSource* NewImmediateCalculationWithId(
        const QString& name, const QUuid& euid)
        = 0;
    // The range is set only for a positive number of points.
    virtual ZData::IDataMeasurement* NewModelRange(
        const QString& name, double low, double high, int32_t points)
        = 0;

    // Registers the source unless a live source has its EUID already.
    virtual void AddDataSource(ZData::IDataSource* source) = 0;
    // Marks the source deleted for undo, or removes it for good; false when nothing was deleted.
    virtual bool DeleteDataSource(const QUuid& euid, bool keepForUndo) = 0;
    // Restores a source marked deleted; false when none is marked.
    virtual bool UndeleteDataSource(const QUuid& euid) = 0;

    // The registered services, or null.
    static ICalculationSourceServices* Current();
    // Registers services (null to withdraw them); the caller keeps ownership.
    static void Register(ICalculationSourceServices* services);
};
