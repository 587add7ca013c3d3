#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <limits>

// The least two-column kind over the real bundle base, for tests until the real one exists: x is
// input 0, y input 1; rows run as far as both inputs have values. It notes the selection tasks it
// is given.
class TwoColumnTestBundle : public ZDataBundleRaising<ZData::IDataBundle>
{
public:
    explicit TwoColumnTestBundle(ZData::IDataBundleOwner* owner = nullptr)
        : ZDataBundleRaising(owner)
    {
        mPreviewEnabled = true;
        mPreviewPointCount = 25;
    }

    int GetBundleKind() override { return TwoColumnKind; }

    // Rows both columns have; all ones without two connected inputs.
    uint32_t GetRowCount() override
    {
        if (GetInputCount() < 2 || !IsInputConnected(0) || !IsInputConnected(1))
            return std::numeric_limits<uint32_t>::max();
        return std::min(GetInputAt(0)->GetCount(), GetInputAt(1)->GetCount());
    }
    // Up to count rows from the start row; count lowered to the rows read.
    int ReadValueBlock(uint32_t start, uint32_t& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y)
    {
        const uint32_t rows = GetRowCount();
        if (rows == std::numeric_limits<uint32_t>::max() || start >= rows)
            return ZData::InvalidIndex;
        count = std::min(count, rows - start);
        uint32_t xCount = count;
        uint32_t yCount = count;
        const uint32_t xError = GetInputAt(0)->GetValues(start, xCount, x);
        const uint32_t yError = GetInputAt(1)->GetValues(start, yCount, y);
        if (xError != ZData::NoError && yError != ZData::NoError)
            return int(xError);
        count = std::min(xCount, yCount);
        x.resize(int(count));
        y.resize(int(count));
        return ZData::NoError;
    }

    void ApplySelectionAdded(ZData::ZSelectionEventArgs args) override
    {
        mApplied << QStringLiteral("added");
        ZDataBundleRaising::ApplySelectionAdded(args);
    }
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) override
    {
        mApplied << QStringLiteral("updated");
        ZDataBundleRaising::ApplySelectionUpdated(args);
    }
    void ApplySelectionActivated(ZData::ZSelectionEventArgs args) override
    {
        mApplied << QStringLiteral("activated");
        ZDataBundleRaising::ApplySelectionActivated(args);
    }
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) override
    {
        mApplied << QStringLiteral("deactivated");
        ZDataBundleRaising::ApplySelectionDeactivated(args);
    }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) override
    {
        mApplied << QStringLiteral("removed");
        ZDataBundleRaising::ApplySelectionRemoved(args);
    }

    // What the tests reach of the base.
    using ZDataBundle::GetIndependentSource;
    const QList<ZData::IIndependentMeasurement*>& GetPrivateSources() const { return mIndependentSources; }

    QStringList mApplied;
};
