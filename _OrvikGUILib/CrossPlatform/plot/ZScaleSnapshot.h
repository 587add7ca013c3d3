#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QPointer>

class ZLinearAxis;

// The scale state of one axis, kept by an undo step to give back later. Taken from no axis it holds
// nothing; once its axis is gone it gives nothing back.
class ZScaleSnapshot
{
public:
    void Take(ZLinearAxis* axis);
    void GiveBack() const;

private:
    QPointer<ZLinearAxis> mAxis;
    ZLinearScaleValues::Snapshot mState;
};
