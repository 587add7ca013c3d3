#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

#include <QList>

// Shows or hides chosen entries of one bar of a page (tool buttons, bar actions); undo does the
// opposite. Successive commands of the same bar kind merge into one step, in which a hide and a
// later show of the same entry cancel out. Objects that have gone are left out.
class ChangeWidgetsVisibilityCommand : public WorkbookCommand
{
public:
    ChangeWidgetsVisibilityCommand(Workbook* workbook, WorkbookPage* page, int barKind);

    // Records the visibility wanted for the object; the first value recorded for an object stays.
    void RecordVisibility(QObject* object, bool visible);
    int GetBarKind() const { return mBarKind; }
    int GetObjectCount() const { return mVisibility.size(); }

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
    int IndexOf(const QObject* object) const;

    int mBarKind;
    QList<Entry> mVisibility;
};
