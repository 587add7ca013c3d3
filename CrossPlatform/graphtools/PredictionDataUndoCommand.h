#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFont>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNSmartToolOwner;
class ZGraphTool;
class ZPlotArea;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZInputDataSetDeletedEventArgs;
}

// What the two prediction commands share. Each serves twice: in creation mode its first redo makes
// the tool through the owner, in data mode it records the drawn prediction; a data-mode command pushed
// while the creation command is on top merges into it, so tool and drawing are one undo step. The
// tool is held through a guarded pointer and the bundle by its id, so a command whose tool or bundle
// went meanwhile skips what needs it. Deleting the bundle's run hides the tool. Main thread only.
class PredictionDataUndoCommand : public QUndoCommand, public ZEventHandlerHost
{
public:
    enum Mode { CreationMode = 0, DataMode = 1 };

    PredictionDataUndoCommand(VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font);
    ~PredictionDataUndoCommand() override;

    // Data mode for the prediction the tool drew into the bundle.
    void SetDataMode(ZGraphTool* tool, ZData::IDataBundle2D* bundle);

    ZGraphTool* GetTool() const { return mTool.data(); }
    ZData::IDataBundle2D* GetBundle() const;
    int GetMode() const { return mMode; }
    bool IsFirstRedo() const { return mFirstRedo; }

protected:
    // The owner makes the tool on the command's plot area with its font; the owner's delete handler
    // hears the tool's delete request until this command goes.
    ZGraphTool* MakeTool(int kind);
    // Takes the other's mode, bundle and text; the caller has checked the id.
    void TakeOver(const PredictionDataUndoCommand& other);
    void SetBundle(ZData::IDataBundle2D* bundle);
    void SubscribeBundle();
    void UnsubscribeBundle();

    VNSmartToolOwner* mOwner;
    bool mFirstRedo = true;
    QPointer<ZPlotArea> mPlotArea;
    QFont mFont;
    QPointer<ZGraphTool> mTool;
    int mMode = CreationMode;
    // Only the command whose redo made the tool subscribed the owner to it, and only it unsubscribes.
    bool mSubscribedTool = false;

private:
    void OnInputDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& arguments);

    QUuid mBundleId;
    QUuid mSubscribedBundleId;
};
