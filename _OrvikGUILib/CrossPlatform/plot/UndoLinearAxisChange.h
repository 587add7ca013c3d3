#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;

// A change of an axis's range and divisions made by a gesture, recorded as the scale values before
// and after. Wheel steps of one axis merge into one undo step; key steps do not. The axis is held
// by a guarded pointer: once it is gone the command does nothing.
class UndoLinearAxisChange : public QUndoCommand
{
public:
    static constexpr int Id = 727;

    UndoLinearAxisChange(ZLinearAxis* axis, bool isTranslation, bool mayMerge);

    // False (nothing stored) when the axis still shows the old ends.
    bool CaptureNewState();
    // Refreshes the old state when a new gesture starts on a pending command.
    bool CaptureOldState();
    void ZoomAxisAtPixel(double factor, int pixel, bool toAll);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

    ZLinearAxis* GetAxis() const;
    bool IsTranslation() const { return mIsTranslation; }

private:
    bool ShowsOldEnds() const;

    QPointer<ZLinearAxis> mAxis;
    bool mUndoneOnce = false;
    bool mIsTranslation;
    bool mMayMerge;
    ZLinearScaleValues::Snapshot mOldState;
    ZLinearScaleValues::Snapshot mNewState;
};
