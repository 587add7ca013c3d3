/*
 * Moves a table between two recorded sets of data highlights, one list of selections per column.
 * Undo records the present state for the next redo before it restores the old one, and redo does
 * the reverse. Restoring compares the wanted state with the present one and creates, updates or
 * deletes only where they differ.
 */
#include "CrossPlatform/tables/VNChangeDataHighlightCommand.h"

#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/language/ZResourceManager.h"

VNChangeDataHighlightCommand::VNChangeDataHighlightCommand(ZDataContentTable* section, ZData::IDataBundlenD*)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mSection(section)
{
    Capture(mBefore);
}

void VNChangeDataHighlightCommand::Capture(Selections& into) const
{
    into.clear();
    if (!mSection)
        return;
    auto* bundle = dynamic_cast<ZDataBundle*>(mSection->GetBundle());
    // The position in the list is the column, so a column without an input still adds an empty
    // list; skipping it would shift the later columns.
    for (int column = 0; column < mSection->GetColumnCount(); ++column) {
        const int input = VNTableCommandSteps::InputOf(mSection, column);
        into.append(bundle && input >= 0 ? bundle->GetInputSelections(input) : QList<ZSelection>());
    }
}

void VNChangeDataHighlightCommand::Restore(const Selections& target)
{
    if (!mSection || !mSection->GetBundle())
        return;
    ZData::IDataBundlenD* bundle = mSection->GetBundle();
    Selections current;
    Capture(current);
    // Columns may have come or gone since the recording; only those present in both states are
    // touched.
    for (int column = 0; column < target.size() && column < current.size(); ++column) {
        const int input = VNTableCommandSteps::InputOf(mSection, column);
        if (input < 0)
            continue;
        const QList<ZSelection>& wanted = target.at(column);
        const QList<ZSelection>& now = current.at(column);
        if (!wanted.isEmpty() && now.isEmpty()) {
            // The removed selection itself is gone from the set; a new one covers its rows.
            uint32_t first = 0, last = 0;
            wanted.first().GetSortedIndexRange(first, last);
            // Row indexes are unsigned but the call takes int; the cap keeps a value above
            // INT32_MAX from turning negative.
            bundle->SelectIndexRange(
                input, int(std::min<uint32_t>(first, INT32_MAX)), int(std::min<uint32_t>(last, INT32_MAX)));
        } else if (!wanted.isEmpty()) {
            uint32_t wantedBegin = 0, wantedEnd = 0, nowBegin = 0, nowEnd = 0;
            wanted.first().GetIndexRange(wantedBegin, wantedEnd);
            now.first().GetIndexRange(nowBegin, nowEnd);
            if (wantedBegin != nowBegin || wantedEnd != nowEnd)
                bundle->UpdateSelection(input, wanted.first(), 0);
        } else if (!now.isEmpty()) {
            // The ID comes from the present state, since a highlight that was created again need
            // not have its recorded ID.
            bundle->DeleteSelection(now.first().GetSelectionID());
        }
    }
    mSection->update();
}

void VNChangeDataHighlightCommand::redo()
{
    // Until the first undo there is no mAfter to restore; the push itself runs redo, which must
    // leave the table alone.
    if (!mUndone)
        return;
    Capture(mBefore);
    Restore(mAfter);
}

void VNChangeDataHighlightCommand::undo()
{
    Capture(mAfter);
    Restore(mBefore);
    mUndone = true;
}
