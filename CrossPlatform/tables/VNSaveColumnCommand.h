#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <memory>
#include <vector>

class ZDataContentTable;
class ZDataHeaderTable;

namespace ZTableSupport {
class ColumnMemento;
}

// The state of table columns: redo takes the header's and the content section's memento of each
// column, undo gives them back (with restoreInput the content section also reloads the column's bundle
// input). Other table commands run it around their own work. When destroyed it lets go of the header
// items it kept, deleting them when discard is set and the mementos were not given back. Both sections
// are held guarded; a section that is gone is skipped. GUI thread.
class VNSaveColumnCommand : public QUndoCommand
{
public:
    static const QString UndoText;

    VNSaveColumnCommand(
        ZDataHeaderTable* header, ZDataContentTable* content, int column, bool restoreInput, bool discard);
    // Every column that lies in a selection range of the content section now, ascending.
    VNSaveColumnCommand(
        ZDataHeaderTable* header, ZDataContentTable* content, bool restoreInput, bool discard);
    ~VNSaveColumnCommand() override;

    void redo() override;
    void undo() override;

    const QList<int>& GetColumns() const { return mColumns; }

private:
    void Release();

    QPointer<ZDataHeaderTable> mHeader;
    QPointer<ZDataContentTable> mContent;
    QList<int> mColumns;
    std::vector<std::unique_ptr<ZTableSupport::ColumnMemento>> mHeaderMementos;
    std::vector<std::unique_ptr<ZTableSupport::ColumnMemento>> mContentMementos;
    bool mRestoreInput;
    bool mDiscard;
    bool mRestored = false;
};
