/*
 * Works out the old and the new formats once, in the constructor, so that redo and undo are the
 * same walk over a different set of formats. Apply brings back the recorded selection first and
 * gives up if that fails.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZChangeNumberFormatCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZChangeNumberFormatCommand::ZChangeNumberFormatCommand(
    ZDataContentTable* table, int mode, const QString& text)
    : ZTableSelectionCommand(table, text)
{
    if (!table)
        return;
    table->GetColumnNumberFormats(mBefore);
    for (auto it = mBefore.constBegin(); it != mBefore.constEnd(); ++it) {
        ZNumberFormatter formatter = it.value().first;
        // One digit more or fewer than the column shows, which may be more than its own format holds.
        const ZNumberFormatter shown = table->GetColumnShownNumberFormat(it.key().column);
        // With an own format of 2 digits shown with 4, starting from 4 makes mode 0 give 5, a
        // change that can be seen.
        if (mode != 2 && shown.GetOutputFormatMode() == formatter.GetOutputFormatMode())
            formatter.SetDigits(shown.GetDigits());
        bool useDefault = false;
        if (mode == 0)
            formatter.IncreaseDigits();
        else if (mode == 1)
            formatter.DecreaseDigits();
        else
            useDefault = true;
        mAfter.insert(it.key(), qMakePair(formatter, useDefault));
    }
}

void ZChangeNumberFormatCommand::Apply(const Formats& formats)
{
    if (!RestoreSelection())
        return;
    // The cast holds because the constructor accepts only a ZDataContentTable as the section.
    auto* table = static_cast<ZDataContentTable*>(Section());
    for (auto it = formats.constBegin(); it != formats.constEnd(); ++it)
        table->SetColumnNumberFormat(it.key().column, it.value().first, it.value().second);
    table->update();
}

void ZChangeNumberFormatCommand::redo()
{
    Apply(mAfter);
}

void ZChangeNumberFormatCommand::undo()
{
    Apply(mBefore);
}

bool ZChangeNumberFormatCommand::mergeWith(const QUndoCommand* other)
{
    const auto* change = dynamic_cast<const ZChangeNumberFormatCommand*>(other);
    // The recorded formats cover the selected columns only, so mAfter from another selection could
    // not stand in for this one.
    if (!change || other->id() != id() || change->GetRecordedSelection() != GetRecordedSelection())
        return false;
    mAfter = change->mAfter;
    return true;
}
