#include "_OrvikGUILib/CrossPlatform/table/ZReplaceColumnDataCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZReplaceColumnDataCommand::ZReplaceColumnDataCommand(
    ZTableSection* section, int column, const ZDataToken& token, const QString& text)
    : ZTableSelectionCommand(section, text)
    , mColumn(column)
    , mToken(token)
{
}

void ZReplaceColumnDataCommand::Swap()
{
    if (!SectionAlive())
        return;
    const ZTableSupport::CellInfo info = Section()->GetColumnInfo(mColumn);
    if (!info.source)
        return;
    const ZDataToken previous = info.source->GetInputToken(info.inputIndex);
    info.source->SetInput(info.inputIndex, mToken);
    mToken = previous;
}

void ZReplaceColumnDataCommand::redo()
{
    Swap();
}

void ZReplaceColumnDataCommand::undo()
{
    Swap();
}
