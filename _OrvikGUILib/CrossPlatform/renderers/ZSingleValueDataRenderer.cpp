/*
 * Keeps a single-value marker in step with a data source. The constructor connects the source to a
 * bundle of the marker's own, subscribes to events of both and ends in RefreshValue, which unit,
 * data and value events call again. Name and symbol events update the marker directly. WatchBundle
 * and WatchSource make and drop the subscriptions. After construction the stored source is reached
 * through LiveSource, since it can leave the repository while the marker lives.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <cmath>

ZSingleValueDataRenderer::ZSingleValueDataRenderer(QGraphicsItem* parent, ZTwoDimensionDataRender* renderer,
    ZLinearAxis* axis, ZPlotArea* owner, const QString& name, const ZDataValue& value, int kind,
    const QColor& colour, double opacity, const QFont& labelFont, ZData::ISingleValueDataSource* source)
    : ZSingleValueRenderer(parent, renderer, axis, owner, name, value, -1, kind, colour, opacity, labelFont)
    , mSource(source)
    , mSourceId(source ? source->GetEUID() : QUuid())
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        mBundle = repository->CreateBundle1D(this);
    if (mBundle && mSource) {
        // The input is set before the handlers are added, so an event raised by connecting it does
        // not reach a half-built object.
        mBundle->SetInput(0, mSource->GetDataToken());
        WatchBundle(true);
    } else if (mBundle) {
        WatchBundle(true);
    }
    if (mSource) {
        WatchSource(true, false);
        mName = mSource->GetLongName();
        UpdateText();
        UpdateGeometry();
        const ZDataSymbol symbol = mSource->GetDataSymbol();
        mBaseColor = QColor::fromRgba(symbol.GetColor());
        ApplySymbolToRenderer(symbol);
    }
    mShowUnits = true;
    UpdateText();
    UpdateGeometry();
    // Replaces the value passed in with the one read through the bundle or the source.
    RefreshValue();
}

ZSingleValueDataRenderer::~ZSingleValueDataRenderer()
{
    if (mRenderer)
        mRenderer->ForgetSingleValueRenderer();
    // Removes the source handlers, the one for undeletion included, while this object can still be
    // called.
    WatchSource(false, false);
    if (mBundle) {
        // Unsubscribed first, so that deleting the bundle does not call OnBundleDeleted on an
        // object being destroyed.
        WatchBundle(false);
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

// Looks the source up by the id saved at construction and compares pointers only, so mSource is
// not dereferenced when the repository no longer knows it or returns another object for that id.
ZData::ISingleValueDataSource* ZSingleValueDataRenderer::LiveSource() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!mSource || !repository || repository->GetDataSource(mSourceId) != mSource)
        return nullptr;
    return mSource;
}

// Needs a non-null mBundle. Handlers are removed before they are added, so a repeated call leaves
// one subscription per event. Removal uses freshly built delegates, which must therefore compare
// equal for the same object and method.
void ZSingleValueDataRenderer::WatchBundle(bool watch)
{
    const ZTwoArgDelegate unit(this, &ZSingleValueDataRenderer::OnInputUnitChanged);
    const ZTwoArgDelegate data(this, &ZSingleValueDataRenderer::OnBundleDataChanged);
    const ZTwoArgDelegate deleted(this, &ZSingleValueDataRenderer::OnBundleDeleted);
    mBundle->InputUnitChanged.RemoveHandler(unit);
    mBundle->InputSourceUnitChanged.RemoveHandler(unit);
    mBundle->BundleDataChanged.RemoveHandler(data);
    mBundle->BundleDeleted.RemoveHandler(deleted);
    if (!watch)
        return;
    mBundle->InputUnitChanged.AddHandler(unit);
    mBundle->InputSourceUnitChanged.AddHandler(unit);
    mBundle->BundleDataChanged.AddHandler(data);
    mBundle->BundleDeleted.AddHandler(deleted);
}

// With watch true it subscribes to all five events. (false, true), used after a deletion, leaves
// only Undeleted subscribed, and (false, false), used by the destructor, leaves nothing. Without a
// live source it does nothing.
void ZSingleValueDataRenderer::WatchSource(bool watch, bool keepUndeletion)
{
    ZData::ISingleValueDataSource* source = LiveSource();
    if (!source)
        return;
    const ZTwoArgDelegate name(this, &ZSingleValueDataRenderer::OnSourceNameChanged);
    const ZTwoArgDelegate deleted(this, &ZSingleValueDataRenderer::OnSourceDeleted);
    const ZTwoArgDelegate undeleted(this, &ZSingleValueDataRenderer::OnSourceUndeleted);
    const ZTwoArgDelegate symbol(this, &ZSingleValueDataRenderer::OnSourceSymbolChanged);
    const ZTwoArgDelegate value(this, &ZSingleValueDataRenderer::OnSourceValueChanged);
    source->ValueChanged.RemoveHandler(value);
    source->NameChanged.RemoveHandler(name);
    source->Deleted.RemoveHandler(deleted);
    source->DataSymbolChanged.RemoveHandler(symbol);
    if (!keepUndeletion)
        source->Undeleted.RemoveHandler(undeleted);
    mSourceSubscribed = watch;
    if (!watch)
        return;
    source->NameChanged.AddHandler(name);
    source->ValueChanged.AddHandler(value);
    source->Deleted.AddHandler(deleted);
    source->DataSymbolChanged.AddHandler(symbol);
    // Undeleted may still be subscribed from before the deletion, so it is removed here to avoid
    // being called twice.
    source->Undeleted.RemoveHandler(undeleted);
    source->Undeleted.AddHandler(undeleted);
}

void ZSingleValueDataRenderer::SetUnit(int unit)
{
    // The bundle changes its unit first; the base class then rewrites the text with the new unit's
    // name.
    if (mBundle)
        mBundle->SetInputUnit(0, unit);
    ZSingleValueRenderer::SetUnit(unit);
}

void ZSingleValueDataRenderer::RefreshValue()
{
    ZDataValue latest;
    if (ZData::IDataRead* reader = mBundle ? mBundle->GetInputDataRead(0) : nullptr)
        reader->GetLastValue(latest);
    // A bundle whose input is not connected yet reads nothing; the source itself has the value.
    if (latest.IsUnset() && mBundle) {
        if (ZData::ISingleValueDataSource* source = LiveSource())
            source->GetValueInDisplayUnit(latest);
    }
    const double number = std::isnan(latest.GetValue()) ? std::nan("") : latest.GetValue();
    // The value is marked as set even when nothing could be read, in which case the number is the
    // one a fresh ZDataValue holds.
    mValue = ZDataValue::MakeSet(number);
    UpdateText();
    UpdateGeometry();
    update();
    // NaN and infinities give the axis no position to scroll to, so it stays where it is.
    if (mAxis && std::isfinite(number))
        mAxis->ScrollToIncludeRange(number, number);
}

ZDataToken ZSingleValueDataRenderer::GetDataToken() const
{
    return mBundle ? mBundle->GetInputToken(0) : ZDataToken::Null();
}

bool ZSingleValueDataRenderer::UsesDataToken(const ZDataToken& token) const
{
    // Without a repository no token matches.
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->TokensMatch(GetDataToken(), token, 0x10);
}

void ZSingleValueDataRenderer::SetAdapterToken(const ZAdapterToken& token)
{
    if (mBundle)
        mBundle->ApplyAdapterToken(0, token);
}

void ZSingleValueDataRenderer::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    RefreshValue();
}

void ZSingleValueDataRenderer::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    RefreshValue();
}

void ZSingleValueDataRenderer::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The last value stays shown.
    mBundle = nullptr;
}

void ZSingleValueDataRenderer::OnSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs&)
{
    mName = source.GetLongName();
    UpdateText();
    UpdateGeometry();
}

void ZSingleValueDataRenderer::OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
{
    WatchSource(false, true);
}

void ZSingleValueDataRenderer::OnSourceUndeleted(ZData::IDataSource&, ZData::ZDataSourceUndeletedEventArgs&)
{
    WatchSource(true, true);
}

void ZSingleValueDataRenderer::OnSourceSymbolChanged(
    ZData::ISingleValueDataSource&, ZData::ZDataSymbolChangedEventArgs& args)
{
    // The colour comes from the event's symbol, and update() is called because neither the text
    // nor the geometry changes here.
    mBaseColor = QColor::fromRgba(args.mSymbol.GetColor());
    ApplySymbolToRenderer(args.mSymbol);
    update();
}

void ZSingleValueDataRenderer::OnSourceValueChanged(
    ZData::ISingleValueDataSource&, ZData::ZSingleValueChangedEventArgs&)
{
    // The bundle of a single value raises no data change of its own; the value is read through it.
    RefreshValue();
}
