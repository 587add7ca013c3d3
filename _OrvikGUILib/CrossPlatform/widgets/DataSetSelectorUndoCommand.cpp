/*
 * Adds only a text to the selector command; undo, redo and ownership stay with the base class. The
 * text is chosen once, at construction, and does not follow later changes of the data set.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/DataSetSelectorUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
// The data-set kind of an ordinary run.
constexpr int OrdinaryRunKind = 1;
} // namespace

DataSetSelectorUndoCommand::DataSetSelectorUndoCommand(QUndoCommand* stateCommand, ZData::IDataBundle* bundle,
    int inputIndex, const ZDataToken& newToken, bool fromTable)
    : DataSelectorUndoCommand(stateCommand, bundle, inputIndex, newToken)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataSet* dataSet = repository ? repository->GetDataSetOfToken(newToken) : nullptr;
    // Without a repository or a data set this is false, so the choice gets the text for other
    // kinds.
    const bool run = dataSet && dataSet->GetDataGroup() == OrdinaryRunKind;
    if (fromTable)
        setText(ZResourceManager::GetString(run ? 12742 : 12743));
    else
        setText(ZResourceManager::GetString(run ? 10089 : 12741));
}
