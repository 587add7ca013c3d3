#pragma once
#include "calculator/transforms/ZCalcFunctionBaseTransform.h"

// A series transform whose one instance serves every run: it keeps no running state, or keeps state that
// the runs share. Threading as its base.
class ZCalcFunctionTransform : public ZCalcFunctionBaseTransform
{
public:
    using ZCalcFunctionBaseTransform::ZCalcFunctionBaseTransform;

    bool NeedsSeriesInstance(const QUuid&) const override { return false; }
    bool IsCumulative() const override { return false; }
    bool KeepsPointHistory() const override { return false; }
    bool DependsOnPrecedingPoints() const override { return false; }
};
