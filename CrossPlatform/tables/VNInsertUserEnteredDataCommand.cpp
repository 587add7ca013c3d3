#include "CrossPlatform/tables/VNInsertUserEnteredDataCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int UserEnteredStorageKind = 3;
constexpr int RunDataSetText = 10164;
constexpr int DataSetText = 10179;
}

VNInsertUserEnteredDataCommand::VNInsertUserEnteredDataCommand(
    VNDataHeaderTable* header, int column, bool realTime, QUndoCommand* columnState, bool nameEntry)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mHeader(header)
    , mColumn(column)
    , mRealTime(realTime)
    , mColumnState(columnState)
    , mNameEntry(nameEntry)
{
}

VNInsertUserEnteredDataCommand::~VNInsertUserEnteredDataCommand() = default;

void VNInsertUserEnteredDataCommand::redo()
{
    if (mColumnState)
        mColumnState->redo();
    if (!mFirstRedo && !mNewToken.GetEUID().isNull() && VNTableCommandSteps::Undelete(mNewToken.GetEUID())) {
        VNTableCommandSteps::Bind(mHeader, mColumn, mNewToken);
        VNTableCommandSteps::SelectHeaderCell(mHeader, mColumn);
        return;
    }
    Create();
    mFirstRedo = false;
}

void VNInsertUserEnteredDataCommand::Create()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    const QString name = VNTableCommandSteps::UniqueName(NamespaceKeys::UserEnteredDataNamespace);
    const ZDataToken made
        = repository->CreateUserEnteredData(name, UserEnteredStorageKind, mRealTime ? 1 : 0, 0);
    if (made.GetEUID().isNull())
        return;
    auto* measurement
        = dynamic_cast<ZUserEnteredDataMeasurement*>(VNTableCommandSteps::FindSource(made.GetEUID()));
    if (!measurement)
        return;
    VNTableCommandSteps::SetDefaultUnitText(measurement);
    QString dataSetName;
    mNewToken = ZDataToken();
    if (mRealTime) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(dataSets))
            if (dataSet->GetDataGroup() == ZDataMeasurement::DataGroupRun && mNewToken.GetEUID().isNull())
                mNewToken = repository->GetDataSetToken(measurement->GetEUID(), dataSet->GetID());
        if (mNewToken.GetEUID().isNull())
            dataSetName = ZResourceManager::GetString(RunDataSetText);
    } else {
        dataSetName = ZResourceManager::GetString(DataSetText);
    }
    if (!dataSetName.isEmpty()) {
        QUuid dataSetId;
        measurement->CreateDataSet(dataSetId, dataSetName);
        mNewToken = repository->GetDataSetToken(measurement->GetEUID(), dataSetId);
    }
    mPreviousToken = VNTableCommandSteps::TokenOf(mHeader, mColumn);
    VNTableCommandSteps::Bind(mHeader, mColumn, mNewToken);
    if (mFirstRedo && mNameEntry && mHeader) {
        VNTableCommandSteps::SelectHeaderCell(mHeader, mColumn);
        if (ZDataSelectorGraphicsItem* selector = mHeader->GetMeasurementSelector(mColumn))
            selector->EditMeasurementAndUnits();
    }
}

void VNInsertUserEnteredDataCommand::undo()
{
    VNTableCommandSteps::Clear(mHeader, mColumn);
    VNTableCommandSteps::DeleteForUndo(mNewToken.GetEUID());
    if (mColumnState)
        mColumnState->undo();
}
