/*
 * Carries the frame filter's switches, gain and bias between the property surfaces and the filter.
 * Values go straight to the filter, without an undo command here. Whether the filter is on also
 * shapes the metadata: the other rows are visible only while it is, so SetEnabled asks for an
 * update of the properties. Each access casts the held tool through Filter, and without a filter
 * the getters return fixed defaults and the setters do nothing.
 */
#include "CrossPlatform/movie/ZFrameFilterToolPropertyAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameFilter.h"
#include "framework/core/language/ZResourceManager.h"

QString ZFrameFilterToolPropertyAdapter::GetMetaData(QString propertyName)
{
    struct Row
    {
        const char* name;
        int display;
        int whatsThis;
        bool dependent;
    };
    // The last column marks the rows that make sense only with the filter on. Enabled must not be
    // marked, or it would vanish once switched off and could not be switched on again.
    static const Row rows[] = {
        { "Enabled", 13014, 13015, false },
        { "MakeBlackWhite", 13016, 13017, true },
        { "InvertColors", 13018, 13019, true },
        { "Gain", 13020, 13021, true },
        { "Bias", 13022, 13023, true },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(13013));
    IFrameFilter* filter = Filter();
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.name))
            continue;
        SetTexts(data, row.display, row.whatsThis, row.display);
        data.SetFacing(1);
        // With no filter at all the dependent rows are hidden too.
        if (row.dependent)
            data.SetVisible(filter && filter->IsFilterEnabled());
    }
    if (filter && propertyName == QLatin1String("Gain")) {
        double minimum = 0.0;
        double maximum = 0.0;
        // The limits come from the filter, so the editor and GetGain work with the same range.
        filter->GetGainRange(minimum, maximum);
        data.SetDoubleRangeWithStep(minimum, maximum, 0.1, 1, 1);
    }
    return data.ToXml();
}

bool ZFrameFilterToolPropertyAdapter::GetEnabled()
{
    IFrameFilter* filter = Filter();
    return filter ? filter->IsFilterEnabled() : false;
}

void ZFrameFilterToolPropertyAdapter::SetEnabled(bool enabled)
{
    IFrameFilter* filter = Filter();
    if (!filter)
        return;
    filter->SetFilterEnabled(enabled);
    // Emitted after the switch, because GetMetaData reads the filter's state to decide whether the
    // dependent rows show.
    emit UpdateProperties(true);
}

bool ZFrameFilterToolPropertyAdapter::GetMakeBlackWhite()
{
    IFrameFilter* filter = Filter();
    return filter ? filter->IsMakeGrayscale() : false;
}

void ZFrameFilterToolPropertyAdapter::SetMakeBlackWhite(bool grey)
{
    if (IFrameFilter* filter = Filter())
        filter->SetMakeGrayscale(grey);
}

bool ZFrameFilterToolPropertyAdapter::GetInvertColors()
{
    IFrameFilter* filter = Filter();
    return filter ? filter->IsInvertColors() : false;
}

void ZFrameFilterToolPropertyAdapter::SetInvertColors(bool invert)
{
    if (IFrameFilter* filter = Filter())
        filter->SetInvertColors(invert);
}

ZDoubleRangeType ZFrameFilterToolPropertyAdapter::GetGain()
{
    IFrameFilter* filter = Filter();
    // Without a filter the surface still gets a valid range, 0 to 100 with the value at 0.
    if (!filter)
        return ZDoubleRangeType(0.0, 100.0, 0.0);
    double minimum = 0.0;
    double maximum = 0.0;
    filter->GetGainRange(minimum, maximum);
    return ZDoubleRangeType(minimum, maximum, filter->GetGain());
}

// Only the value is taken over; the limits that come with it are ignored, since the filter has its
// own.
void ZFrameFilterToolPropertyAdapter::SetGain(ZDoubleRangeType gain)
{
    if (IFrameFilter* filter = Filter())
        filter->SetGain(gain.mValue);
}

// Built like GetGain, with the filter's bias limits read afresh on each call and the same 0 to 100
// default when there is no filter.
ZDoubleRangeType ZFrameFilterToolPropertyAdapter::GetBias()
{
    IFrameFilter* filter = Filter();
    if (!filter)
        return ZDoubleRangeType(0.0, 100.0, 0.0);
    double minimum = 0.0;
    double maximum = 0.0;
    filter->GetBiasRange(minimum, maximum);
    return ZDoubleRangeType(minimum, maximum, filter->GetBias());
}

void ZFrameFilterToolPropertyAdapter::SetBias(ZDoubleRangeType bias)
{
    if (IFrameFilter* filter = Filter())
        filter->SetBias(bias.mValue);
}

IFrameFilter* ZFrameFilterToolPropertyAdapter::Filter() const
{
    // Null for no tool or for one that is no frame filter, so callers test the result each time.
    return dynamic_cast<IFrameFilter*>(mTool);
}
