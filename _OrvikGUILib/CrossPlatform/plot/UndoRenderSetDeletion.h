#pragma once

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class ZPlotArea;
class ZRenderSet;

// Takes a render set out of its plot area with its renderers hidden; undo puts it back and shows again
// what was shown. After a redo the command owns the render set and deletes it when it goes. Once the
// plot area or the render set is gone the command does nothing.
class UndoRenderSetDeletion : public QUndoCommand
{
public:
    UndoRenderSetDeletion(ZPlotArea* plotArea, ZRenderSet* renderSet);
    ~UndoRenderSetDeletion() override;
    UndoRenderSetDeletion(const UndoRenderSetDeletion&) = delete;
    UndoRenderSetDeletion& operator=(const UndoRenderSetDeletion&) = delete;

    void redo() override;
    void undo() override;
    bool OwnsRenderSet() const { return mOwnsRenderSet; }

private:
    ZRenderSet* GetRenderSet() const;

    QPointer<ZPlotArea> mPlotArea;
    ZRenderSet* mRenderSet;
    std::weak_ptr<void> mRenderSetLifetime;
    bool mOwnsRenderSet = false;
};
