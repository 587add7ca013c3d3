#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNTextEntry;

// A text entry's change of the entry it follows; pushing it makes the link. Entries that are gone by
// then count as none; the entry itself gone, nothing happens.
class UndoTextEntryLink : public QUndoCommand
{
public:
    UndoTextEntryLink(VNTextEntry* entry, VNTextEntry* oldSource, VNTextEntry* newSource);

    void redo() override;
    void undo() override;

private:
    QPointer<VNTextEntry> mEntry;
    QPointer<VNTextEntry> mOldSource;
    QPointer<VNTextEntry> mNewSource;
};
