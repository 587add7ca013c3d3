#include "CrossPlatform/tables/VNSaveColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderMemento.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

const QString VNSaveColumnCommand::UndoText = QStringLiteral("ColumnAttributes");

VNSaveColumnCommand::VNSaveColumnCommand(
    ZDataHeaderTable* header, ZDataContentTable* content, int column, bool restoreInput, bool discard)
    : QUndoCommand(UndoText)
    , mHeader(header)
    , mContent(content)
    , mColumns { column }
    , mRestoreInput(restoreInput)
    , mDiscard(discard)
{
}

VNSaveColumnCommand::VNSaveColumnCommand(
    ZDataHeaderTable* header, ZDataContentTable* content, bool restoreInput, bool discard)
    : QUndoCommand(UndoText)
    , mHeader(header)
    , mContent(content)
    , mRestoreInput(restoreInput)
    , mDiscard(discard)
{
    if (content)
        for (int column = 0; column < content->GetColumnCount(); ++column)
            if (content->IsColumnSelected(column))
                mColumns.append(column);
}

VNSaveColumnCommand::~VNSaveColumnCommand()
{
    Release();
}

void VNSaveColumnCommand::Release()
{
    const bool deleteItems = mDiscard && !mRestored;
    if (mHeader)
        for (const auto& memento : mHeaderMementos)
            if (auto* header = dynamic_cast<ZDataHeaderMemento*>(memento.get()))
                mHeader->ReleaseColumnMemento(*header, deleteItems);
    mHeaderMementos.clear();
    mContentMementos.clear();
}

void VNSaveColumnCommand::redo()
{
    mRestored = false;
    mHeaderMementos.clear();
    mContentMementos.clear();
    for (int column : qAsConst(mColumns)) {
        if (mHeader && column >= 0 && column < mHeader->GetColumnCount())
            mHeaderMementos.emplace_back(mHeader->GetColumnMemento(column));
        if (mContent && column >= 0 && column < mContent->GetColumnCount())
            mContentMementos.emplace_back(mContent->GetColumnMemento(column));
    }
}

void VNSaveColumnCommand::undo()
{
    if (mContent)
        for (const auto& memento : mContentMementos)
            if (memento && memento->column < mContent->GetColumnCount())
                mContent->SetColumnMemento(*memento, mRestoreInput);
    if (mHeader)
        for (const auto& memento : mHeaderMementos)
            if (memento && memento->column < mHeader->GetColumnCount())
                mHeader->SetColumnMemento(*memento);
    mRestored = true;
}
