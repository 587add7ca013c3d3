#pragma once

#include <QString>

// The statistics label texts of a renderer; the product renderers answer from the text table.
class ZTwoDimensionDataRendererUITextProvider
{
public:
    virtual ~ZTwoDimensionDataRendererUITextProvider() = default;

    virtual QString GetMinimumText() const = 0;
    virtual QString GetMaximumText() const = 0;
    virtual QString GetMeanText() const = 0;
    virtual QString GetStandardDeviationText() const = 0;
    virtual QString GetCountText() const = 0;
    // %1 label, %2 value, %3 unit.
    virtual QString GetLabelWithUnitFormat() const = 0;
    // %1 label, %2 value.
    virtual QString GetLabelFormat() const = 0;
};
