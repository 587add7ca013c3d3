/*
 * Adds a data set to the user-entered measurement behind a column and switches the column between
 * it and the one shown before. The constructor only notes the measurement's EUID; redo and undo
 * look the measurement up again and do nothing if it or the header is gone. mLastWasUndo tells the
 * destructor whether the data set is deleted at that moment.
 */
#include "CrossPlatform/tables/VNCreateUserEnteredDataSetCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int RunDataSetText = 10164;
constexpr int DataSetText = 10179;
constexpr int NumberedDataSetText = 10180;
}

VNCreateUserEnteredDataSetCommand::VNCreateUserEnteredDataSetCommand(VNDataHeaderTable* header, int column)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mHeader(header)
    , mColumn(column)
{
    ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(header, column);
    if (!bundle)
        return;
    const int input = VNTableCommandSteps::InputOf(header, column);
    // For a column whose input is not user-entered data, mMeasurement stays null.
    if (auto* measurement
        = dynamic_cast<ZUserEnteredDataMeasurement*>(bundle->GetInputUserEnteredData(input)))
        mMeasurement = measurement->GetEUID();
}

VNCreateUserEnteredDataSetCommand::~VNCreateUserEnteredDataSetCommand()
{
    // After an undo the data set is still kept for a redo that can no longer come, so it is now
    // deleted without being kept.
    if (mHeader && mLastWasUndo && !mNew.isNull())
        if (ZUserEnteredDataMeasurement* measurement = Measurement())
            measurement->DeleteDataSet(mNew, false);
}

ZUserEnteredDataMeasurement* VNCreateUserEnteredDataSetCommand::Measurement() const
{
    return dynamic_cast<ZUserEnteredDataMeasurement*>(VNTableCommandSteps::FindSource(mMeasurement));
}

void VNCreateUserEnteredDataSetCommand::ShowDataSet(const QUuid& dataSet)
{
    if (ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(mHeader, mColumn))
        bundle->SetInputDataSet(VNTableCommandSteps::InputOf(mHeader, mColumn), dataSet);
}

void VNCreateUserEnteredDataSetCommand::redo()
{
    ZUserEnteredDataMeasurement* measurement = Measurement();
    if (!mHeader || !measurement)
        return;
    mLastWasUndo = false;
    if (!mFirstRedo) {
        // The data set has to exist again before the column is switched to it.
        measurement->RestoreDataSet(mNew);
        ShowDataSet(mNew);
        return;
    }
    // Noted before the column is switched, since undo needs the data set shown until now.
    mPrevious = VNTableCommandSteps::TokenOf(mHeader, mColumn).GetDataSetID();
    // Counted before the new set is created: with no earlier set the name is text 10179, with one
    // or more 10180. A measurement that tracks runs gets 10164 whatever the count.
    int text = measurement->CountDataSets(ZData::IDataMeasurement::SelectAll) > 0 ? NumberedDataSetText
                                                                                  : DataSetText;
    if (measurement->TracksRuns())
        text = RunDataSetText;
    // This call fills mNew, which later redos, undo and the destructor rely on.
    measurement->CreateDataSet(mNew, ZResourceManager::GetString(text));
    ShowDataSet(mNew);
    mFirstRedo = false;
}

void VNCreateUserEnteredDataSetCommand::undo()
{
    ZUserEnteredDataMeasurement* measurement = Measurement();
    if (!mHeader || !measurement)
        return;
    measurement->DeleteDataSet(mNew, true);
    ShowDataSet(mPrevious);
    mLastWasUndo = true;
}
