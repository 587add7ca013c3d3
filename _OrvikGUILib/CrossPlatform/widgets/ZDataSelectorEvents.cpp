// ZDataSelector: the subscriptions to the bundle, its input's source or data set and the hardware
// behind a sensor measurement, and the handlers that keep the text right.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {
// In OnInputUnitChanged, a source that is no sensor measurement and whose GetSourceType() equals
// this value has its units hidden, whatever the new unit is.
constexpr int32_t SelectorIndexMeasurementType = 1006;
} // namespace

// The bundle's own events come first, then those of one object behind the input: the source if the
// measurement part is shown, otherwise the data set. mBundle and mInputIndex must be set
// beforehand, because both objects are looked up through them.
void ZDataSelector::ConnectToBundle()
{
    if (!mBundle)
        return;
    SubscribeBundle(true);
    if (mMeasurementPart && HasInputDataSource())
        SubscribeSource(InputSource(), true);
    else if (mDataSetPart && HasInputDataSource())
        SubscribeDataSet(mBundle->GetInputDataInfo(mInputIndex), true);
}

// Finds the source or data set again through mBundle and mInputIndex, so it must run before either
// of them or the part flags change. Otherwise the handlers would be removed from the wrong object
// and stay on the old one. A null data set is ignored by SubscribeDataSet.
void ZDataSelector::DisconnectFromBundle()
{
    if (!mBundle)
        return;
    SubscribeBundle(false);
    if (mMeasurementPart && HasInputDataSource())
        SubscribeSource(InputSource(), false);
    else if (mDataSetPart)
        SubscribeDataSet(mBundle->GetInputDataInfo(mInputIndex), false);
}

// One list serves both directions, so a handler added here is also removed here. A new event
// belongs in this list and not in ConnectToBundle.
void ZDataSelector::SubscribeBundle(bool subscribe)
{
    const ZSubscriptionSwitch apply(subscribe);
    apply(mBundle->InputDataSetChanged, ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSetChanged));
    apply(mBundle->InputDataSourceChanged, ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceChanged));
    apply(mBundle->InputDataSourceReplaced, ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceReplaced));
    apply(mBundle->BundleDeleted, ZTwoArgDelegate(this, &ZDataSelector::OnBundleDeleted));
    // mMeasurementPart has to hold the same value when subscribing and unsubscribing, or this
    // handler is left behind.
    if (mMeasurementPart)
        apply(mBundle->InputUnitChanged, ZTwoArgDelegate(this, &ZDataSelector::OnInputUnitChanged));
}

// Accepts null, so the change handlers can pass an event's previous source without testing it.
void ZDataSelector::SubscribeSource(ZData::IDataSource* source, bool subscribe)
{
    if (!source)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    apply(source->NameChanged, ZTwoArgDelegate(this, &ZDataSelector::OnSourceNameChanged));
    apply(source->DefaultUnitChanged, ZTwoArgDelegate(this, &ZDataSelector::OnSourceUnitChanged));
    apply(source->DisplayTextChanged, ZOneArgDelegate(this, &ZDataSelector::OnSourceChanged));
    // Only sensor measurements have hardware that comes and goes; for other sources the cast gives
    // null and these two events are skipped.
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        apply(sensor->SensorConnected, ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
        apply(sensor->SensorDisconnected, ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
    }
}

void ZDataSelector::SubscribeDataSet(ZData::IDataInfo* dataSet, bool subscribe)
{
    if (!dataSet)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    apply(dataSet->NameChanged, ZTwoArgDelegate(this, &ZDataSelector::OnDataSetNameChanged));
    apply(dataSet->SymbolChanged, ZTwoArgDelegate(this, &ZDataSelector::OnDataSetSymbolChanged));
}

void ZDataSelector::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // Must come first: it still needs mBundle and mInputIndex to reach the source or data set.
    // Once mBundle is null, further connects and disconnects return at once.
    DisconnectFromBundle();
    // The repository is deleting it: asking it to do so again would name a dead bundle.
    mBundle = nullptr;
    mInputIndex = -1;
}

void ZDataSelector::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    // The bundle reports changes for its other inputs too; those are not this label's concern.
    if (args.mInput != mInputIndex)
        return;
    SubscribeDataSet(args.mPreviousDataSet, false);
    // The previous data set has been let go by now, even if nothing replaces it. Without a new
    // data set the old text stays.
    if (!mDataSetPart || !args.mNewDataSet)
        return;
    SubscribeDataSet(args.mNewDataSet, true);
    SetDisplayText(mNamingConvention == ZData::NamingConventionID::CustomName ? mCustomName
                                                                              : args.mNewDataSet->GetName());
}

// Moves the subscriptions from the previous source to the new one, takes over the display settings
// of a sensor, then rebuilds the text. With no new source it stops after unsubscribing and leaves
// the text as it was.
void ZDataSelector::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    SubscribeSource(args.mPreviousSource, false);
    ZData::IDataSource* source = args.mNewSource;
    if (!mMeasurementPart || !source)
        return;
    SubscribeSource(source, true);
    // A custom name or mIgnoreSourceSettings keeps the label's own settings. They are copied
    // before SetDisplayText because the measuring it starts depends on them.
    if (mNamingConvention != ZData::NamingConventionID::CustomName && !mIgnoreSourceSettings
        && dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        SetShowName(source->GetNamingConvention());
        mShowUnits = source->GetShowUnits();
        mShowMeasurementSymbol = source->GetShowMeasurementSymbol();
        mShowChannelName = source->GetShowChannelIDName();
    }
    SetDisplayText(GetSourceText(source));
}

void ZDataSelector::OnInputDataSourceReplaced(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args)
{
    // Repacked as a change event, so that subscriptions, settings and text are handled in one
    // place.
    ZData::ZInputDataSourceChangedEventArgs changed(args.mInput, args.mNewSource, args.mPreviousSource);
    OnInputDataSourceChanged(bundle, changed);
}

void ZDataSelector::OnDataSetNameChanged(ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs& args)
{
    if (mShowDataSetName)
        SetDisplayText(args.mName);
}

void ZDataSelector::OnSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    // A source has more than one kind of name; a change to a kind that is not on display leaves
    // the text alone.
    if (args.mNameKind == mNamingConvention)
        SetDisplayText(GetSourceText(&source));
}

void ZDataSelector::OnSourceChanged(ZData::IDataSource& source)
{
    mShowChannelName = source.GetShowChannelIDName();
    SetDisplayText(GetSourceText(&source));
}

void ZDataSelector::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    ZData::IDataSource* source = InputSource();
    if (args.mInput != mInputIndex || !source)
        return;
    // A sensor measurement keeps its present mShowUnits here. For other sources the new unit
    // decides: NoUnit or Unitless hides the units. The text is rebuilt in both cases.
    if (!dynamic_cast<ZData::ISensorMeasurement*>(source))
        mShowUnits = args.mNewUnit != UnitCodes::NoUnit && args.mNewUnit != UnitCodes::Unitless
            && source->GetSourceType() != SelectorIndexMeasurementType;
    SetDisplayText(GetSourceText(source));
}

void ZDataSelector::OnSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args)
{
    // A real unit is not enough: if GetUnitText() is empty there is nothing to show, and the units
    // stay hidden.
    mShowUnits = args.mNewUnit != UnitCodes::NoUnit && args.mNewUnit != UnitCodes::Unitless
        && !GetUnitText().isEmpty();
    SetDisplayText(GetSourceText(&source));
}

void ZDataSelector::OnSensorMeasurementChanged(
    ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
{
    // The icon's room may have come or gone.
    FitHeight();
}

void ZDataSelector::OnDataSetSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&)
{
    // The symbol is not part of the text, so a repaint is enough and nothing is measured again.
    update();
}
