/*
 * Connects an input to the events of its source and measurement and passes what they report on to
 * the owner, if there is one. SubscribeSource and UnsubscribeSource must name the same handlers,
 * and both work on the current mSource and mMeasurement, so they belong before those pointers
 * change. Changes of the rows take a second path: OnDataChanged first corrects the input's own
 * read buffers, then tells the owner, then raises the input's DataChanged for its readers. The
 * number format follows the source for as long as mUsingDefaultNumberFormat is set.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

// The source's, measurement's and chain's events, handed to the owner; the number format that follows
// the source.

void ZDataInput::SubscribeSource(bool measurementEvents)
{
    // mSource is used without a test here, so it must be set before the call.
    mSource->TypeChanging.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceTypeChanging));
    mSource->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceUnitChanged));
    mSource->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceDeleted));
    mSource->NumberFormatterChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnSourceNumberFormatterChanged));
    // The error event is tied to the measurement events: without the flag, or without a
    // measurement, only the four handlers above are attached.
    if (!measurementEvents || !mMeasurement)
        return;
    mSource->ErrorChanged.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceErrorChanged));
    mMeasurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetAdded));
    mMeasurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetDeleted));
    mMeasurement->DataSetSingletonValueChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnSingletonValueChanged));
    mMeasurement->IndependentVariableTypeChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnIndependentVariableTypeChanged));
}

// Takes no flag, so it removes the full set, including handlers that SubscribeSource may have left
// out. mMeasurement must still be the one that was subscribed to.
void ZDataInput::UnsubscribeSource()
{
    mSource->TypeChanging.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceTypeChanging));
    mSource->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceUnitChanged));
    mSource->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceDeleted));
    mSource->NumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnSourceNumberFormatterChanged));
    mSource->ErrorChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceErrorChanged));
    if (!mMeasurement)
        return;
    mMeasurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetAdded));
    mMeasurement->DataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetDeleted));
    mMeasurement->DataSetSingletonValueChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnSingletonValueChanged));
    mMeasurement->IndependentVariableTypeChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataInput::OnIndependentVariableTypeChanged));
}

void ZDataInput::OnSourceTypeChanging(ZData::IDataSource&, ZData::ZDataSourceTypeChangingArgs& args)
{
    if (mOwner)
        mOwner->OnInputDataSourceTypeChanging(*this, args);
}

void ZDataInput::OnSourceUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs& args)
{
    if (mOwner)
        mOwner->OnInputUnitChanged(*this, args);
}

void ZDataInput::OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs& args)
{
    // With an owner the input releases nothing itself; the reaction is left to the owner. Alone,
    // it lets go of the data set first and the source after it.
    if (mOwner) {
        mOwner->OnInputDataSourceDeleted(*this, args);
        return;
    }
    ReleaseDataSet();
    ReleaseDataSource(false);
}

void ZDataInput::OnSourceNumberFormatterChanged(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&)
{
    // A format that was set explicitly stays as it is when the source's format changes.
    if (mUsingDefaultNumberFormat)
        RefreshNumberFormatter();
}

void ZDataInput::OnSourceErrorChanged(ZData::IDataSource&, ZData::ZErrorChangedEventArgs&)
{
    if (mUsingGlobalDefaultAccuracy)
        ReloadErrorOptions();
}

void ZDataInput::OnDataSetAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs& args)
{
    if (mOwner)
        mOwner->OnInputDataSetAdded(*this, args);
}

void ZDataInput::OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // The measurement announces the deletion of whichever data set it loses; only the one this
    // input reads matters here.
    if (!mDataSet || args.mDataSetID != mDataSet->GetID())
        return;
    // The statistics' worker holds the data set this input hands out: it ends before the data set
    // goes, whatever order the data set's owner and this input's owner go in.
    StopStatistics();
    if (mOwner)
        mOwner->OnInputDataSetDeleted(*this, args);
    else
        ReleaseDataSet();
}

void ZDataInput::OnSingletonValueChanged(
    ZData::IDataMeasurement&, ZData::ZDataSetSingletonValueChangedEventArgs& args)
{
    if (mOwner)
        mOwner->OnInputSingletonValueChanged(*this, args);
}

void ZDataInput::OnIndependentVariableTypeChanged(
    ZData::IDataMeasurement&, ZData::ZIndependentVariableTypeChangedEventArgs& args)
{
    if (mOwner)
        mOwner->OnInputIndependentVariableTypeChanged(*this, args);
}

void ZDataInput::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    // Appended rows leave the window's rows as they were; only the last time is no longer the last.
    if (mUseReadWindow) {
        // This comes before the owner and the readers are told, so a read made from their handlers
        // does not meet outdated buffers.
        if (args.mChangeType == ZData::ChangeAppended)
            mLastIndependentValue = ZDataValue();
        else
            ClearReadBuffers();
    }
    if (mOwner)
        mOwner->OnInputDataChanged(*this, args);
    if (DataChanged.HandlerCount() == 0)
        return;
    // The input's readers read its aligned rows, which the bundle rebuilds: a change of the data set's
    // rows reaches them as one from their first.
    const bool rows = args.mChangeType == ZData::ChangeInserted || args.mChangeType == ZData::ChangeModified
        || args.mChangeType == ZData::ChangeDeleted || args.mChangeType == ZData::ChangeAttributeExclusion;
    // With an aligned cache, a modification of rows 40 to 45 goes out with first index 0. Appended
    // rows keep their own first index.
    if (rows && HasAlignedCache() && args.mFirstIndex != 0) {
        // Works on a copy, because args is shared by reference with whoever else handles the data
        // set's event.
        ZData::ZDataChangedEventArgs fromFirst = args;
        fromFirst.mFirstIndex = 0;
        DataChanged.Raise(*this, fromFirst);
        return;
    }
    DataChanged.Raise(*this, args);
}

void ZDataInput::OnFrameStarted(ZData::IDataRead&)
{
    // Set before the owner and the listeners are called, so they find the new state;
    // OnFrameCompleted keeps the same order.
    mDataReady = false;
    if (mOwner)
        mOwner->OnInputSegmentStarted(*this);
    if (FrameStarted.HandlerCount() > 0)
        FrameStarted.Raise(*this);
}

void ZDataInput::OnFrameCompleted(ZData::IDataRead&)
{
    mDataReady = true;
    if (mOwner)
        mOwner->OnInputSegmentFinished(*this);
    if (FrameCompleted.HandlerCount() > 0)
        FrameCompleted.Raise(*this);
}

// Number format

ZNumberFormatter ZDataInput::GetNumberFormatter(int side)
{
    // The two error sides have inputs of their own, and each answers with its own format.
    if (side == MaximumSide || side == MinimumSide)
        return EnsureErrorInput(side)->GetNumberFormatter();
    ZRecursiveReadWriteLock::ReadLocker lock(mLock);
    return mNumberFormatter;
}

// Stores the format and tells the owner only if it differs from the present one.
void ZDataInput::SetNumberFormatter(const ZNumberFormatter& formatter, bool isDefault)
{
    if (formatter.DiffersFrom(mNumberFormatter)) {
        // The event needs the former format, which the assignment below overwrites.
        const ZNumberFormatter old(mNumberFormatter);
        {
            // The write lock covers just the assignment. It is released before the owner is
            // called, so the owner's handler does not run under it.
            ZRecursiveReadWriteLock::WriteLocker lock(mLock);
            mNumberFormatter = formatter;
        }
        if (mOwner) {
            ZData::ZInputNumberFormatterChangedEventArgs args(mInputIndex, old, formatter, isDefault);
            mOwner->OnInputNumberFormatterChanged(*this, args);
        }
    }
    // Set even when the format is unchanged: passing the present format with isDefault false is
    // enough to stop following the source. During the owner's call the member still has its former
    // value; the new one travels in args.
    mUsingDefaultNumberFormat = isDefault;
}

void ZDataInput::SetErrorInputsNumberFormatter(const ZNumberFormatter& formatter)
{
    // Either both error inputs get the format or neither does.
    if (!mMaxErrorInput || !mMinErrorInput)
        return;
    // Passing false ends their following of the source's format.
    mMaxErrorInput->SetNumberFormatter(formatter, false);
    mMinErrorInput->SetNumberFormatter(formatter, false);
}

void ZDataInput::RefreshNumberFormatter()
{
    ZNumberFormatter formatter;
    // These default digits remain only when there is no source to ask.
    formatter.SetDefaultDigits();
    if (mSource)
        formatter = mSource->GetNumberFormatter();
    SetNumberFormatter(formatter, true);
}
