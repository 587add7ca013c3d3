#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

class QGraphicsItem;
class VNGraphSelectionTool;
class VNMeasurementDataRenderer;
class VNSmartToolOwner;
class ZCurveFitDisplayItem;

// The user's new selection on a measurement renderer. The first redo makes the tool and its fits (one
// per fit type checked for the plot area); later redos put the same tool, with the same fits, back
// under its parent. While done the tool is the display's; while undone it is out of the scene and the
// command's, which deletes it and its fits when it is dropped. A first selection hides the fits over
// the whole series, and its undo shows exactly those again. Text 11504. Main thread only.
class VNRedoUndoMeasurementRendererAddSelection : public QUndoCommand
{
public:
    static constexpr int TextId = 11504;

    VNRedoUndoMeasurementRendererAddSelection(VNSmartToolOwner* owner, VNMeasurementDataRenderer* renderer);
    ~VNRedoUndoMeasurementRendererAddSelection() override;

    void redo() override;
    void undo() override;

    VNGraphSelectionTool* GetTool() const;
    bool IsUndone() const { return mUndone; }

private:
    void MakeSelectionFits();

    QPointer<VNMeasurementDataRenderer> mRenderer;
    VNSmartToolOwner* mOwner;
    QPointer<VNGraphSelectionTool> mTool;
    QGraphicsItem* mParentItem = nullptr;
    bool mUndone = false;
    bool mFitsMade = false;
    // The whole-series fits this command's redo hid.
    QList<QPointer<ZCurveFitDisplayItem>> mHiddenFits;
};
