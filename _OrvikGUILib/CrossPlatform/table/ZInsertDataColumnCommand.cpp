#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataColumnCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZInsertDataColumnCommand::ZInsertDataColumnCommand(
    ZTableSection* section, int column, const ZDataToken& token, const QString& text)
    : ZTableSelectionCommand(section, text)
    , mColumn(column)
    , mToken(token)
{
}

void ZInsertDataColumnCommand::redo()
{
    if (!SectionAlive())
        return;
    Section()->InsertColumns(mColumn, 1);
    const ZTableSupport::CellInfo info = Section()->GetColumnInfo(mColumn);
    if (info.source)
        info.source->SetInput(info.inputIndex, mToken);
}

void ZInsertDataColumnCommand::undo()
{
    if (SectionAlive())
        Section()->RemoveColumns(mColumn, 1);
}
