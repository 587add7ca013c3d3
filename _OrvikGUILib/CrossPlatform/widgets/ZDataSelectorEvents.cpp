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
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {
constexpr int32_t SelectorIndexMeasurementType = 1006;
} // namespace

void ZDataSelector::ConnectToBundle()
{
    if (!mBundle)
        return;
    mBundle->InputDataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSetChanged));
    mBundle->InputDataSourceChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceChanged));
    mBundle->InputDataSourceReplaced.AddHandler(
        ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceReplaced));
    mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnBundleDeleted));
    if (mMeasurementPart)
        mBundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnInputUnitChanged));
    if (mMeasurementPart && HasInputDataSource())
        SubscribeSource(InputSource());
    else if (mDataSetPart && HasInputDataSource())
        SubscribeDataSet(mBundle->GetInputDataInfo(mInputIndex));
}

void ZDataSelector::DisconnectFromBundle()
{
    if (!mBundle)
        return;
    mBundle->InputDataSetChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSetChanged));
    mBundle->InputDataSourceChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceChanged));
    mBundle->InputDataSourceReplaced.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataSelector::OnInputDataSourceReplaced));
    mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnBundleDeleted));
    if (mMeasurementPart)
        mBundle->InputUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnInputUnitChanged));
    if (mMeasurementPart && HasInputDataSource())
        UnsubscribeSource(InputSource());
    else if (mDataSetPart)
        UnsubscribeDataSet(mBundle->GetInputDataInfo(mInputIndex));
}

void ZDataSelector::SubscribeSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    source->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnSourceNameChanged));
    source->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnSourceUnitChanged));
    source->DisplayTextChanged.AddHandler(ZOneArgDelegate(this, &ZDataSelector::OnSourceChanged));
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        sensor->SensorConnected.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
        sensor->SensorDisconnected.AddHandler(
            ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
    }
}

void ZDataSelector::UnsubscribeSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    source->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnSourceNameChanged));
    source->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnSourceUnitChanged));
    source->DisplayTextChanged.RemoveHandler(ZOneArgDelegate(this, &ZDataSelector::OnSourceChanged));
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        sensor->SensorConnected.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
        sensor->SensorDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSelector::OnSensorMeasurementChanged));
    }
}

void ZDataSelector::SubscribeDataSet(ZData::IDataInfo* dataSet)
{
    if (!dataSet)
        return;
    dataSet->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnDataSetNameChanged));
    dataSet->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSelector::OnDataSetSymbolChanged));
}

void ZDataSelector::UnsubscribeDataSet(ZData::IDataInfo* dataSet)
{
    if (!dataSet)
        return;
    dataSet->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnDataSetNameChanged));
    dataSet->SymbolChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSelector::OnDataSetSymbolChanged));
}

void ZDataSelector::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    DisconnectFromBundle();
    // The repository is deleting it: asking it to do so again would name a dead bundle.
    mBundle = nullptr;
    mInputIndex = -1;
}

void ZDataSelector::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    UnsubscribeDataSet(args.mPreviousDataSet);
    if (!mDataSetPart || !args.mNewDataSet)
        return;
    SubscribeDataSet(args.mNewDataSet);
    SetDisplayText(mNamingConvention == ZData::NamingConventionID::CustomName ? mCustomName
                                                                              : args.mNewDataSet->GetName());
}

void ZDataSelector::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    UnsubscribeSource(args.mPreviousSource);
    ZData::IDataSource* source = args.mNewSource;
    if (!mMeasurementPart || !source)
        return;
    SubscribeSource(source);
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
    if (!dynamic_cast<ZData::ISensorMeasurement*>(source))
        mShowUnits = args.mNewUnit != UnitCodes::NoUnit && args.mNewUnit != UnitCodes::Unitless
            && source->GetSourceType() != SelectorIndexMeasurementType;
    SetDisplayText(GetSourceText(source));
}

void ZDataSelector::OnSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args)
{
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
    update();
}
