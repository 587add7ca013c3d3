/*
 * Builds, keeps and destroys the storages that tie an overlay's objects to measurements in the
 * data repository. The three Add methods differ in the storage constructor they pick and share one
 * list, which owns the result. A storage that fails to reach its measurement is still listed and
 * returned, so callers get a non-null pointer either way.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"

ZDepository::~ZDepository()
{
    // Each storage may take its measurement along: the masters follow once, after the last.
    ZDataRepository* repository = mStorages.isEmpty() ? nullptr : ZDataRepository::Instance();
    // With no storages the repository is not asked for, and the empty list goes to ResumeMasters.
    const QList<ZData::IIndependentMeasurement*> suspended
        = repository ? repository->SuspendMasters() : QList<ZData::IIndependentMeasurement*>();
    qDeleteAll(mStorages);
    ZDataRepository::ResumeMasters(suspended);
}

ZDepositoryDataStorage* ZDepository::AddStorage(uint32_t run, int unit, int genericType, const QString& name,
    const QString& shortName, const QString& symbolName, const QString& label, void* videoSource,
    ZData::IAnalysisObjectInfo* object, bool flag)
{
    auto* storage = new ZDepositoryDataStorage(
        run, unit, genericType, name, shortName, symbolName, label, videoSource, object, flag);
    mStorages.append(storage);
    return storage;
}

ZDepositoryDataStorage* ZDepository::AddStorageForExisting(
    const QUuid& measurementId, const QUuid& dataSetId, ZData::IAnalysisObjectInfo* object)
{
    auto* storage = new ZDepositoryDataStorage(measurementId, dataSetId, object);
    mStorages.append(storage);
    return storage;
}

ZDepositoryDataStorage* ZDepository::AddStorageCopy(uint32_t run, ZDepositoryDataStorage& source)
{
    auto* storage = new ZDepositoryDataStorage(run, source);
    mStorages.append(storage);
    return storage;
}

bool ZDepository::RemoveStorage(ZDepositoryDataStorage* storage)
{
    // Taken off the list before it is destroyed, so GetStorages no longer shows it while its
    // destructor runs, and the depository's destructor cannot delete it again.
    if (!storage || !mStorages.removeOne(storage))
        return false;
    delete storage;
    return true;
}
