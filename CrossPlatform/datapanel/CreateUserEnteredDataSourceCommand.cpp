/*
 * Creates a measurement through the repository and afterwards deletes or undeletes it by the id in
 * mToken. That token is the state the steps share: a null id means nothing was made, so undo does
 * nothing and the next redo creates again.
 */
#include "CrossPlatform/datapanel/CreateUserEnteredDataSourceCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {

// The unit of new user-entered data, a run's data set and a data set that follows no run.
constexpr int UnitTextId = 10141;
constexpr int RunDataSetTextId = 10164;
constexpr int PlainDataSetTextId = 10179;
constexpr int32_t UserEnteredNumbers = 3;

} // namespace

CreateUserEnteredDataSourceCommand::CreateUserEnteredDataSourceCommand(
    const QString& text, const QString& name, bool tracksRuns)
    : QUndoCommand(text)
    , mTracksRuns(tracksRuns)
    , mName(name)
{
}

void CreateUserEnteredDataSourceCommand::redo()
{
    // The flag is cleared even when creation failed; the null id then sends the next redo here
    // once more.
    if (mFirstRedo || mToken.GetEUID().isNull()) {
        Create();
        mFirstRedo = false;
        return;
    }
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->UndeleteDataSource(mToken.GetEUID());
}

void CreateUserEnteredDataSourceCommand::undo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !mToken.GetEUID().isNull())
        repository->DeleteDataSource(mToken.GetEUID(), true);
}

void CreateUserEnteredDataSourceCommand::Create()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    mToken = repository->CreateUserEnteredData(mName, UserEnteredNumbers, mTracksRuns ? 1 : 0, 0);
    if (mToken.GetEUID().isNull()) {
        qWarning().noquote() << "CreateUserEnteredDataSourceCommand: no user-entered data" << mName;
        return;
    }
    ZData::IDataSource* source = repository->GetDataSource(mToken.GetEUID());
    // Without this interface the method ends early, but the token keeps its id, so undo and redo
    // still work on the source.
    auto* measurement = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source);
    if (!measurement)
        return;
    source->SetCustomUnitString(ZResourceManager::GetString(UnitTextId), 0);
    QUuid dataSetId;
    if (mTracksRuns)
        measurement->CreateDataSetForRun(dataSetId, ZResourceManager::GetString(RunDataSetTextId), 1);
    else
        measurement->CreateDataSet(dataSetId, ZResourceManager::GetString(PlainDataSetTextId));
    // Only now does the token name the data set as well; deleting and restoring need the source's
    // id alone.
    mToken.SetDataSetID(dataSetId);
}
