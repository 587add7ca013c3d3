/*
 * Passes on the input events of one inner bundle as events of the outer bundle. Attach stores the
 * inner bundle and subscribes a handler for each bit set in the mask; a handler drops the inner
 * sender and hands the same arguments object to a Raise method of the outer bundle. Detach
 * withdraws the handlers and forgets the inner bundle, and both a switch to another inner bundle
 * and the destructor go through it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZInnerBundleRelay.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "framework/core/events/ZTwoArgDelegate.h"

ZInnerBundleRelay::ZInnerBundleRelay(ZDataBundle& outer)
    : mOuter(outer)
{
}

ZInnerBundleRelay::~ZInnerBundleRelay()
{
    // The handlers are bound to this object, so they have to be withdrawn before it goes. An inner
    // bundle that is still attached must still exist here, because Detach reaches through the
    // stored pointer.
    Detach();
}

void ZInnerBundleRelay::Attach(ZData::IDataBundle& inner, uint32_t events)
{
    // Once mInner is overwritten, Detach could no longer reach the handlers on the previous
    // bundle. The same bundle again skips this, so a later call can add events to the earlier
    // ones.
    if (mInner && mInner != &inner)
        Detach();
    mInner = &inner;
    mEvents |= events;
    // Tests the mask of this call alone: with events 0x9, SourceDeleted (0x1) and SourceChanged
    // (0x8) pass, and a further call with 0x200 on the same bundle adds just UnitChanged.
    const auto on = [&](uint32_t event) { return (events & event) != 0; };
    if (on(SourceDeleted))
        inner.InputDataSourceDeleted.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceDeleted));
    if (on(SourceRestored))
        inner.InputDataSourceRestored.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceRestored));
    if (on(DataSetTracked))
        inner.InputDataSetTracked.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetTracked));
    if (on(SourceChanged))
        inner.InputDataSourceChanged.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceChanged));
    if (on(DataSetChanged))
        inner.InputDataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetChanged));
    if (on(NumberFormatterChanged))
        inner.InputNumberFormatterChanged.AddHandler(
            ZTwoArgDelegate(this, &ZInnerBundleRelay::OnNumberFormatterChanged));
    if (on(SourceReplaced))
        inner.InputDataSourceReplaced.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceReplaced));
    if (on(DataSetDeleted))
        inner.InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetDeleted));
    if (on(DataSetRestored))
        inner.InputDataSetRestored.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetRestored));
    if (on(UnitChanged))
        inner.InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnUnitChanged));
}

void ZInnerBundleRelay::Detach()
{
    // A second call does nothing, which lets the owner detach early and the destructor call this
    // again.
    if (!mInner)
        return;
    ZData::IDataBundle& inner = *mInner;
    // Removal is asked for all ten events, whichever were subscribed. The delegates are built anew
    // from the same object and methods as in Attach, so the two lists must be kept in step when an
    // event is added.
    inner.InputDataSourceDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceDeleted));
    inner.InputDataSourceRestored.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceRestored));
    inner.InputDataSetTracked.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetTracked));
    inner.InputDataSourceChanged.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceChanged));
    inner.InputDataSetChanged.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetChanged));
    inner.InputNumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZInnerBundleRelay::OnNumberFormatterChanged));
    inner.InputDataSourceReplaced.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnSourceReplaced));
    inner.InputDataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetDeleted));
    inner.InputDataSetRestored.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnDataSetRestored));
    inner.InputUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZInnerBundleRelay::OnUnitChanged));
    // Forgotten here, so that neither a later Attach nor the destructor reaches into a bundle its
    // owner has let go.
    mInner = nullptr;
    mEvents = 0;
}

void ZInnerBundleRelay::OnSourceDeleted(ZData::IDataBundle&, ZData::ZInputDataSourceDeletedEventArgs& args)
{
    mOuter.RaiseInputDataSourceDeleted(args);
}

void ZInnerBundleRelay::OnSourceRestored(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    mOuter.RaiseInputDataSourceRestored(args);
}

void ZInnerBundleRelay::OnDataSetTracked(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    // The outer event has another name here: a data set tracked inside is reported outside as
    // switched.
    mOuter.RaiseInputDataSetSwitched(args);
}

void ZInnerBundleRelay::OnSourceChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    mOuter.RaiseInputDataSourceChanged(args);
}

void ZInnerBundleRelay::OnDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    mOuter.RaiseInputDataSetChanged(args);
}

void ZInnerBundleRelay::OnNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    mOuter.RaiseInputNumberFormatterChanged(args);
}

void ZInnerBundleRelay::OnSourceReplaced(ZData::IDataBundle&, ZData::ZInputDataSourceReplacedEventArgs& args)
{
    mOuter.RaiseInputDataSourceReplaced(args);
}

void ZInnerBundleRelay::OnDataSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args)
{
    mOuter.RaiseInputDataSetDeleted(args);
}

void ZInnerBundleRelay::OnDataSetRestored(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    mOuter.RaiseInputDataSetRestored(args);
}

void ZInnerBundleRelay::OnUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    mOuter.RaiseInputUnitChanged(args);
}
