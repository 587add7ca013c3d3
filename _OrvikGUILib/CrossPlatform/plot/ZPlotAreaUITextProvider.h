#pragma once
#include <QString>

// The texts of a plot area's undo commands; the product plot area returns localised ones.
class ZPlotAreaUITextProvider
{
public:
    virtual ~ZPlotAreaUITextProvider() = default;
    // %1 the independent source, %2 and %3 the old and the new unit.
    virtual QString GetChangeIndependentUnitText() const
    {
        return QStringLiteral("ZPA Change Independent Axis Unit of Measure for '%1' from '%2' to '%3'");
    }
    virtual QString GetMouseWheelZoomText() const { return QStringLiteral("ZPA Data Area Mousewheel Zoom"); }
};
