/*
 * The four setters here store their value before they call Apply, because Apply only tells the
 * owning bar meter to run ApplySelectorSettings and passes no value along. Resynchronise writes
 * the same four fields but skips that call, which lets VNBarMeter::Load copy settings out of its
 * selectors without sending them back.
 */
#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

VNBarMeterDataSelectorProxy::VNBarMeterDataSelectorProxy(VNBarMeter* owner)
    : mOwner(owner)
{
}

void VNBarMeterDataSelectorProxy::Apply()
{
    if (mOwner)
        mOwner->ApplySelectorSettings();
}

void VNBarMeterDataSelectorProxy::SetShowMeasurementSymbol(bool show)
{
    mShowMeasurementSymbol = show;
    Apply();
}

void VNBarMeterDataSelectorProxy::SetShowUnits(bool show)
{
    mShowUnits = show;
    Apply();
}

void VNBarMeterDataSelectorProxy::SetShowChannelIDName(bool show)
{
    mShowChannelName = show;
    Apply();
}

void VNBarMeterDataSelectorProxy::SetShowName(int convention)
{
    mNamingConvention = convention;
    Apply();
}

bool VNBarMeterDataSelectorProxy::InputHasRunData() const
{
    const ZDataToken token
        = mOwner ? mOwner->GetColumnDataToken(mOwner->GetConnectedBarIndex()) : ZDataToken();
    ZDataRepository* repository = ZDataRepository::Instance();
    // A null repository or a source that isn't found gives false; without an owner the lookup runs
    // on a default token.
    ZData::IDataSource* source = repository ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source && source->IsValid();
}

void VNBarMeterDataSelectorProxy::Resynchronise(
    bool measurementSymbol, bool channelName, int convention, bool units)
{
    mShowMeasurementSymbol = measurementSymbol;
    mShowChannelName = channelName;
    mNamingConvention = convention;
    mShowUnits = units;
}
