#pragma once

class ZCurveFitDisplayItem;

// What a curve-fit item tells the one that holds it (the render set of its renderer).
class ICurveFitDisplayItemOwner
{
public:
    virtual ~ICurveFitDisplayItemOwner() = default;

    virtual void CurveFitItemActivated(ZCurveFitDisplayItem* item, bool active) = 0;
    virtual void CurveFitItemCreated(ZCurveFitDisplayItem* item, bool restoring) = 0;
    virtual void CurveFitItemEnabledChanged(ZCurveFitDisplayItem* item, bool enabled) = 0;
    virtual void CurveFitItemGoingAway(ZCurveFitDisplayItem* item) = 0;
};
