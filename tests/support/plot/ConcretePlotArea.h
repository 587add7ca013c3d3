#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"

#include <functional>
#include <utility>

// The least product plot area: it passes a marked point on to its owner and may convert its
// independent axis when the unit changes.
class ConcretePlotArea : public ZPlotArea
{
public:
    using ZPlotArea::ZPlotArea;

    void HandleNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override { }
    void NearestPointHandled(
        int, ZTwoDimensionDataRender*, const ZData::ZFindNearestPointEventArgs& point, int distance) override
    {
        if (IPlotAreaOwner* owner = GetOwner())
            owner->NearestPointFound(this, point, distance);
    }
    void ApplyIndependentUnit(int unit) override
    {
        if (mConvertUnit && GetIndependentAxis())
            mConvertUnit(GetIndependentUnit(), unit, GetIndependentAxis());
        ZPlotArea::ApplyIndependentUnit(unit);
    }

    void ApplyFixedRangeRenderPreset() override { ++mFixedRangePresets; }
    void AxisRangeChangedByUserOn(ZLinearAxis* axis) override
    {
        ++mUserRangeReports;
        ZPlotArea::AxisRangeChangedByUserOn(axis);
    }

    // A dependent axis on that side with a render set of its own, as a shown measurement has.
    ZLinearAxis* AddAxisWithRenderSet(int role, ZLinearAxis* axis = nullptr)
    {
        if (!axis)
            axis = CreateLinearAxis(false);
        InsertAxis(axis, role, role == RightAxis ? GetRightAxes().size() : GetLeftAxes().size());
        ZRenderSet* renderSet = CreateRenderSet();
        renderSet->SetDependentAxis(axis);
        AddRenderSet(renderSet);
        return axis;
    }

    // As a pane whose floating buttons are not made yet.
    void DropFloatingButtons() { delete std::exchange(mFloatingButtons, nullptr); }

    std::function<void(int from, int to, ZLinearAxis* axis)> mConvertUnit;
    int mUserRangeReports = 0;
    int mFixedRangePresets = 0;
};
