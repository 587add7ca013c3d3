#include "CrossPlatform/tables/VNInsertCalculationColumnCommand.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNInsertCalculationCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/language/ZResourceManager.h"

VNInsertCalculationColumnCommand::VNInsertCalculationColumnCommand(
    VNDataTable* table, VNDataHeaderTable* header, ZDataContentTable* content)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mTable(table)
    , mContent(content)
{
    if (content && !content->GetSelectionRanges().isEmpty())
        mPosition = content->GetSelectionRanges()
                        .first()
                        .Resolved(content->GetRowCount(), content->GetColumnCount())
                        .GetColumnSpan()
                        .second
            + 1;
    mInsert = std::make_unique<VNInsertCalculationCommand>(header, mPosition, nullptr, false);
}

VNInsertCalculationColumnCommand::~VNInsertCalculationColumnCommand() = default;

void VNInsertCalculationColumnCommand::redo()
{
    if (mPosition < 0 || !mContent)
        return;
    mContent->InsertColumns(mPosition, 1);
    mInsert->redo();
    if (mFirstRedo && mTable) {
        mTable->ShowCalculationEditorForColumn(mPosition);
        if (ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(mContent, mPosition - 1))
            mTable->InsertTokenIntoCalculationEditor(
                bundle->GetInputSourceToken(VNTableCommandSteps::InputOf(mContent, mPosition - 1)));
    }
    mFirstRedo = false;
}

void VNInsertCalculationColumnCommand::undo()
{
    if (mPosition < 0 || !mContent)
        return;
    mInsert->undo();
    mContent->RemoveColumns(mPosition, 1);
}
