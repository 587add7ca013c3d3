#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;
class ZLinearAxis;

namespace ZData {
class IDataBundle2D;
}

// The release of a dragged point of a coordinates tool as one undo step: redo binds the point to
// what the release found (or leaves it free at the release value), undo puts it back on its row,
// bundle, axis and colour of the press. The axes are held guarded: one removed meanwhile is replaced
// by the plot area's first vertical axis. The first redo only finishes what the release did. The
// text is the pusher's. Main thread only.
class UndoSmartToolDeltaMouseRelease : public QUndoCommand
{
public:
    // deltaPoint: false the coordinates point, true the delta point. The bundles are the data of the
    // point at press and at release (null for a free point).
    UndoSmartToolDeltaMouseRelease(VNCoordinateToolManager* manager,
        const ZData::ZFindNearestPointEventArgs& searchResult, bool deltaPoint, int pressIndex,
        int releaseIndex, const QColor& releaseColor, const QColor& pressColor, ZLinearAxis* releaseAxis,
        ZLinearAxis* pressAxis, const QPointF& pressValue, const QPointF& releaseValue,
        ZData::IDataBundle2D* pressBundle, ZData::IDataBundle2D* releaseBundle);

    void redo() override;
    void undo() override;

    // The associated-with-data flag at the press (the drag snapshot's).
    void SetAssociatedAtPress(bool associated) { mAssociatedAtPress = associated; }

private:
    ZLinearAxis* AxisOrFirst(const QPointer<ZLinearAxis>& axis) const;

    QPointer<VNCoordinateToolManager> mManager;
    ZData::ZFindNearestPointEventArgs mSearchResult;
    QPointF mPressValue;
    QPointF mReleaseValue;
    bool mDeltaPoint;
    bool mFirstRedo = true;
    int mPressIndex;
    int mReleaseIndex;
    QColor mReleaseColor;
    QColor mPressColor;
    QPointer<ZLinearAxis> mPressAxis;
    QPointer<ZLinearAxis> mReleaseAxis;
    bool mPendingRefresh = false;
    bool mAssociatedAtPress = false;
    bool mAssociatedAtRelease = true;
    ZData::IDataBundle2D* mPressBundle;
    ZData::IDataBundle2D* mReleaseBundle;
};
