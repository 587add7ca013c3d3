/*
 * Reduces each notice to a number and passes it to Hear, which lists it in mKinds and then runs
 * mOnHear if one is set. Notices with a token or units store these first, so the callback can
 * already read them.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"

#include <QVector>

#include <functional>

// A customer that lists the notification kinds it hears and may act while hearing one.
class RecordingAxisCustomer : public ZLinearAxisCustomer
{
public:
    void AxisRangeChanged(ZLinearAxis* axis) override { Hear(0, axis); }
    void AxisGeometryChanged(ZLinearAxis* axis) override { Hear(1, axis); }
    void AxisRangeChangedByUser(ZLinearAxis* axis) override { Hear(2, axis); }
    void AxisDivisionsChanged(ZLinearAxis* axis) override { Hear(3, axis); }
    void AxisDestroyed(ZLinearAxis* axis) override { Hear(6, axis); }
    void AxisHoverChanged(ZLinearAxis* axis, bool) override { Hear(12, axis); }
    void AxisMeasurementAboutToChange(ZLinearAxis* axis, const ZDataToken& token) override
    {
        mToken = token;
        Hear(8, axis);
    }
    void AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token) override
    {
        mToken = token;
        Hear(9, axis);
    }
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override
    {
        mUnits = { previousUnit, unit };
        Hear(10, axis);
    }

    QVector<int> mKinds;
    // What the last measurement or unit notice carried.
    ZDataToken mToken;
    // Empty until the first unit notice, then the previous unit followed by the new one.
    QVector<int> mUnits;
    std::function<void(int kind, ZLinearAxis* axis)> mOnHear;

private:
    void Hear(int kind, ZLinearAxis* axis)
    {
        // Listed before the callback runs: if the callback sets off another notice, the outer kind
        // still stands ahead of the inner one.
        mKinds.append(kind);
        if (mOnHear)
            mOnHear(kind, axis);
    }
};
