/*
 * Deletes the highlights of the selected columns and remembers them by column, so that undo can
 * mark the rows again. The ranges are taken once at construction, so a later redo works on the
 * same columns even if the user has since selected others. Inputs are looked up from the column at
 * each run.
 */
#include "CrossPlatform/tables/VNClearDataHighlightCommand.h"

#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/language/ZResourceManager.h"

VNClearDataHighlightCommand::VNClearDataHighlightCommand(ZDataContentTable* section, ZData::IDataBundlenD*)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mSection(section)
{
    if (section)
        mRanges = section->GetSelectionRanges();
}

void VNClearDataHighlightCommand::redo()
{
    // Each redo collects afresh, because the highlights an undo created are new ones and the old
    // records no longer describe them.
    mRemoved.clear();
    if (!mSection || mRanges.isEmpty())
        return;
    auto* bundle = dynamic_cast<ZDataBundle*>(mSection->GetBundle());
    if (!bundle)
        return;
    const QPair<int, int> columns
        = mRanges.first().Resolved(mSection->GetRowCount(), mSection->GetColumnCount()).GetColumnSpan();
    for (int column = std::max(0, columns.first); column <= columns.second; ++column) {
        const int input = VNTableCommandSteps::InputOf(mSection, column);
        if (input < 0 || !bundle->InputHasSelections(input))
            continue;
        for (const ZSelection& selection : bundle->GetInputSelections(input)) {
            // Inserting under a key that exists replaces its value, so of two highlights in column
            // 3 only the second is kept for undo.
            mRemoved.insert(column, selection);
            bundle->DeleteSelection(selection.GetSelectionID());
        }
    }
    mSection->update();
}

void VNClearDataHighlightCommand::undo()
{
    if (!mSection || !mSection->GetBundle())
        return;
    // The map is keyed by column, not input, so the input is resolved again here and a column that
    // no longer has one is skipped.
    for (auto it = mRemoved.constBegin(); it != mRemoved.constEnd(); ++it) {
        const int input = VNTableCommandSteps::InputOf(mSection, it.key());
        if (input < 0)
            continue;
        uint32_t first = 0, last = 0;
        it.value().GetSortedIndexRange(first, last);
        mSection->GetBundle()->SelectIndexRange(
            input, int(std::min<uint32_t>(first, INT32_MAX)), int(std::min<uint32_t>(last, INT32_MAX)));
    }
    mSection->update();
}
