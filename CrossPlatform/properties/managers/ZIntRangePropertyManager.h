#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds bounded integers edited from a button; shows their bounds. Main thread.
class ZIntRangePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

protected:
    QString valueText(const QtProperty* property) const override;
    // Takes the bounds out of a value of the manager's own type; false for a value of another type.
    virtual bool ReadBounds(const QVariant& value, int& lower, int& upper) const;
    // The bounds of a value of the range type Range.
    template <typename Range> static bool ReadBoundsOf(const QVariant& value, int& lower, int& upper)
    {
        if (!value.canConvert<Range>())
            return false;
        const Range range = value.value<Range>();
        lower = range.mMinimum;
        upper = range.mMaximum;
        return true;
    }
};
