#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// Shows or hides chosen entries of one palette of a page; undo does the opposite. Successive commands
// of the same palette kind merge into one step. Objects that have gone are left out.
class ChangeWidgetsVisibilityCommand : public QUndoCommand
{
public:
    ChangeWidgetsVisibilityCommand(Workbook* workbook, WorkbookPage* page, int paletteKind);

    // Records the visibility wanted for the object; a second add of the same object keeps the first.
    void AddWidget(QObject* object, bool visible);
    int GetPaletteKind() const { return mPaletteKind; }
    int GetObjectCount() const { return mObjects.size(); }

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    struct Entry
    {
        QPointer<QObject> mObject;
        bool mVisible;
    };

    void Apply(bool forward);
    bool Contains(const QObject* object) const;

    int mPaletteKind;
    QList<Entry> mObjects;
};
