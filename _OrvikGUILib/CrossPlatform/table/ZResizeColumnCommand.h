#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZTableSection;

// A column resized by dragging its border: made at the press, which records the width before, and
// pushed at the release; its first redo reads the width the drag left. Holds its section guarded: a
// command whose section is gone does nothing and becomes obsolete. GUI thread.
class ZResizeColumnCommand : public QUndoCommand
{
public:
    ZResizeColumnCommand(ZTableSection* section, int column, const QString& text);

    void redo() override;
    void undo() override;

    int GetColumn() const { return mColumn; }
    int GetWidthBefore() const { return mWidthBefore; }
    int GetWidthAfter() const { return mWidthAfter; }

private:
    bool SectionGone();

    QPointer<ZTableSection> mSection;
    int mColumn;
    int mWidthBefore = 0;
    bool mUserSizedBefore = false;
    int mWidthAfter = 0;
    bool mFirstRedo = true;
};
