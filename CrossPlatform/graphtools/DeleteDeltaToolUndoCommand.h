#pragma once
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include <QObject>
#include <QPointer>
#include <QUndoCommand>

class QGraphicsWidget;
class VNSmartToolOwner;
class ZGraphTool;
class ZPlotArea;

// Deleting a coordinates and delta tool through its owner as one undo step: redo hides the tool,
// remembers which of its annotations were hidden and whether it was the owner's current tool, and
// takes it off the owner's list; undo shows it with the same annotations and makes it current again
// when it was. Destroyed while the tool is deleted, the command lets the tool go (deleteLater). A tool
// destroyed elsewhere is forgotten and the command does nothing from then on. The text is the
// pusher's. Main thread only.
class DeleteDeltaToolUndoCommand : public QObject, public QUndoCommand
{
    Q_OBJECT

public:
    DeleteDeltaToolUndoCommand(
        VNSmartToolOwner* owner, ZGraphTool* tool, QGraphicsWidget* parentWidget, ZPlotArea* plotArea);
    ~DeleteDeltaToolUndoCommand() override;

    void redo() override;
    void undo() override;

    bool IsDeleted() const { return mDeleted; }
    bool WasCurrent() const { return mWasCurrent; }

private slots:
    void onToolAboutToBeDeleted();

private:
    VNSmartToolOwner* mOwner;
    ZGraphTool* mTool;
    bool mWasCurrent = false;
    bool mDeleted = false;
    QPointer<QGraphicsWidget> mParentWidget;
    QPointer<ZPlotArea> mPlotArea;
    VNCoordinateToolManager::AnnotationsHidden mHidden;
};
