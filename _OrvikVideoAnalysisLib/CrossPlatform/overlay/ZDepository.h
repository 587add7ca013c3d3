#pragma once
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>

class ZDepositoryDataStorage;

namespace ZData {
class IAnalysisObjectInfo;
}

// The data storages of one overlay's objects, in creation order; it owns them. Main thread.
class ZDepository
{
public:
    ZDepository() = default;
    ZDepository(const ZDepository&) = delete;
    ZDepository& operator=(const ZDepository&) = delete;
    ~ZDepository();

    // A new measurement and its data set for the run (user-entered data for run -1).
    ZDepositoryDataStorage* AddStorage(uint32_t run, int unit, int genericType, const QString& name,
        const QString& shortName, const QString& symbolName, const QString& label, void* videoSource,
        ZData::IAnalysisObjectInfo* object, bool flag);
    // Bound to a measurement and data set that exist.
    ZDepositoryDataStorage* AddStorageForExisting(
        const QUuid& measurementId, const QUuid& dataSetId, ZData::IAnalysisObjectInfo* object);
    // Another run of the source's measurement.
    ZDepositoryDataStorage* AddStorageCopy(uint32_t run, ZDepositoryDataStorage& source);

    // Destroys a storage of this depository, for an object that goes for good: the last storage of a
    // measurement takes it along. False, nothing done, for a storage it does not hold.
    bool RemoveStorage(ZDepositoryDataStorage* storage);

    const QList<ZDepositoryDataStorage*>& GetStorages() const { return mStorages; }

private:
    QList<ZDepositoryDataStorage*> mStorages;
};
