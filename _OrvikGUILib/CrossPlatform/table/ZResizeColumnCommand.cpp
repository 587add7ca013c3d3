#include "_OrvikGUILib/CrossPlatform/table/ZResizeColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(resizeColumnCommandLog, "velmarin.table.commands")

ZResizeColumnCommand::ZResizeColumnCommand(ZTableSection* section, int column, const QString& text)
    : QUndoCommand(text)
    , mSection(section)
    , mColumn(column)
{
    if (section) {
        mWidthBefore = int(section->GetColumnWidth(column));
        mUserSizedBefore = section->GetColumnLayoutOwner()->IsColumnUserSized(column);
    }
}

bool ZResizeColumnCommand::SectionGone()
{
    if (mSection)
        return false;
    qCWarning(resizeColumnCommandLog) << "column resize of a table that is gone: nothing to do";
    setObsolete(true);
    return true;
}

void ZResizeColumnCommand::redo()
{
    if (SectionGone())
        return;
    if (mFirstRedo) {
        // The drag has resized the column already.
        mWidthAfter = int(mSection->GetColumnWidth(mColumn));
        mFirstRedo = false;
        return;
    }
    mSection->SetColumnWidth(mColumn, mWidthAfter, true);
}

void ZResizeColumnCommand::undo()
{
    if (!SectionGone())
        mSection->SetColumnWidth(mColumn, mWidthBefore, mUserSizedBefore);
}
