#include "CrossPlatform/tables/VNInsertDataParameterColumnCommand.h"

#include "CrossPlatform/tables/VNCreateDataParameterCommand.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNInsertColumnCommand.h"
#include "CrossPlatform/tables/VNInsertTrialFunctionCalculationCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertColumnCommand.h"
#include "framework/core/language/ZResourceManager.h"

using Base = VNCreateDataParameterBaseCommand;

int VNInsertDataParameterColumnCommand::KindText(int kind)
{
    switch (kind) {
    case Base::RunParameterKind:
        return 13363;
    case Base::TrialParameterKind:
        return 13364;
    case Base::RunCalculationKind:
        return 13365;
    case Base::TrialCalculationKind:
        return 13366;
    default:
        return 0;
    }
}

VNInsertDataParameterColumnCommand::VNInsertDataParameterColumnCommand(VNDataTable* table,
    VNDataHeaderTable* header, ZDataContentTable* content, int kind, bool nameEntry, int functionType,
    int sourceColumn)
    : QUndoCommand(ZResourceManager::GetString(UndoTemplate).arg(ZResourceManager::GetString(KindText(kind))))
    , mTable(table)
    , mContent(content)
    , mCalculated(kind == Base::RunCalculationKind || kind == Base::TrialCalculationKind)
{
    if (!content || content->GetSelectionRanges().isEmpty())
        return;
    mPosition = content->GetSelectionRanges()
                    .first()
                    .Resolved(content->GetRowCount(), content->GetColumnCount())
                    .GetColumnSpan()
                    .second
        + 1;
    mInsert = std::make_unique<ZInsertColumnCommand>(
        content, true, ZResourceManager::GetString(VNInsertColumnCommand::UndoText));
    if (mCalculated && functionType != NoFunction)
        mInner = std::make_unique<VNInsertTrialFunctionCalculationCommand>(
            header, content, mPosition, kind, nameEntry, text(), functionType, sourceColumn);
    else if (mCalculated)
        mInner = std::make_unique<VNInsertDataParameterCalculationCommand>(
            header, content, mPosition, kind, nameEntry, text());
    else
        mInner = std::make_unique<VNCreateDataParameterCommand>(
            header, content, mPosition, kind, nameEntry, text());
}

VNInsertDataParameterColumnCommand::~VNInsertDataParameterColumnCommand() = default;

void VNInsertDataParameterColumnCommand::redo()
{
    if (mPosition < 0 || !mContent)
        return;
    mInsert->redo();
    mInner->redo();
    if (mFirstRedo && mCalculated && mTable) {
        mTable->ShowCalculationEditorForColumn(mPosition);
        if (!mInner->IsExpressionGiven())
            if (ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(mContent, mPosition - 1))
                mTable->InsertTokenIntoCalculationEditor(
                    bundle->GetInputSourceToken(VNTableCommandSteps::InputOf(mContent, mPosition - 1)));
    }
    mFirstRedo = false;
}

void VNInsertDataParameterColumnCommand::undo()
{
    if (mPosition < 0 || !mContent)
        return;
    mInner->undo();
    mInsert->undo();
}
