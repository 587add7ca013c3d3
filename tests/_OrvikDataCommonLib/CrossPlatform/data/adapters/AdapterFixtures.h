/*
 * Gives the adapter tests a forwarding adapter, an event counter, a way to raise a change, and a
 * table of edits. PassAdapter inherits its linking and forwarding from ZDataAdapter, so chains
 * built with it exercise the base class. EventCounter listens on the reading face of a data set or
 * an adapter, and RaiseChange sets off the event it is meant to see. AllEdits returns closures
 * over the editing face, so one edit can run on a data set, a chain end or an unlinked adapter and
 * the results can be compared.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <functional>
#include <memory>

// A filter that only forwards, standing in for any adapter kind.
class PassAdapter : public ZDataAdapter
{
public:
    // The type is only reported back, while the rank goes to the base class and decides the place
    // in the chain.
    PassAdapter(int32_t type, uint32_t rank)
        : ZDataAdapter(rank)
        , mType(type)
    {
    }
    // Copies type and current rank but no neighbours; the caller owns the new object.
    ZDataAdapter* Clone() override { return new PassAdapter(mType, mRank); }
    int32_t GetAdapterType() override { return mType; }
    void GetAdapterToken(ZAdapterToken& token) override
    {
        // The token takes the rank as a signed 32-bit number, so 2147483647 is the largest rank
        // that keeps its value here.
        token = ZAdapterToken(0, mType, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
    }
    bool IsOwnedByChain() override { return mType != TypeDataInput; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

private:
    int32_t mType;
};

// Counts the reading-face events of one adapter and the sender each came with.
class EventCounter : public ZEventHandlerHost
{
public:
    // Subscribes to all three events at once, so anything raised before construction is not
    // counted.
    explicit EventCounter(ZData::IDataRead& read)
    {
        read.DataChanged.AddHandler(ZTwoArgDelegate(this, &EventCounter::OnDataChanged));
        read.FrameStarted.AddHandler(ZOneArgDelegate(this, &EventCounter::OnFrameStarted));
        read.FrameCompleted.AddHandler(ZOneArgDelegate(this, &EventCounter::OnFrameCompleted));
    }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
    {
        ++mChanged;
        mSender = &sender;
        // Kept to show that the event arguments survive the way down the chain; frame events leave
        // it alone, and -1 means no change has arrived.
        mLastFirst = args.mFirstIndex;
    }
    void OnFrameStarted(ZData::IDataRead& sender)
    {
        ++mStarted;
        mSender = &sender;
    }
    void OnFrameCompleted(ZData::IDataRead& sender)
    {
        ++mCompleted;
        mSender = &sender;
    }

    int mChanged = 0;
    int mStarted = 0;
    int mCompleted = 0;
    int32_t mLastFirst = -1;
    ZData::IDataRead* mSender = nullptr;
};

// Raises the event without touching a value, so forwarding can be tested apart from editing. It
// uses DataSetChanged, the data set's own event, which adapters pass on as DataChanged.
inline void RaiseChange(ZDataSet& dataSet, int32_t first)
{
    ZData::ZDataChangedEventArgs args(first, first, 0);
    dataSet.DataSetChanged.Raise(dataSet, args);
}

// Every operation of the editing face after GetDataInfo, with small valid arguments for a data set of ten
// values, in the order of the face.
struct EditCase
{
    // Shown in failure messages and also compared by the edit test to pick out special cases such
    // as "Clear", so a rename must be made there too.
    const char* name;
    std::function<uint32_t(ZData::IDataEdit&)> edit;
};

inline QVector<EditCase> AllEdits()
{
    // The closures capture these locals by value, because they run after this function has
    // returned.
    const ZDataValue t = ZDataValue::MakeSet(2.0);
    const ZDataValue v = ZDataValue::MakeSet(4.0);
    // Used for appends and for writes at index 10, the first index past the ten existing values 0
    // to 9.
    const QVector<ZDataValue> ts { ZDataValue::MakeSet(20), ZDataValue::MakeSet(21) };
    const QVector<ZDataValue> vs { ZDataValue::MakeSet(4), ZDataValue::MakeSet(9) };
    const QVariant text(QStringLiteral("4"));
    // RecoverDeletion and RecoverExclusion create a new id on each call, so they ask for something
    // the data set has never recorded.
    return {
        { "SetVariantAt", [=](ZData::IDataEdit& e) { return e.SetVariantAt(2, t, text); } },
        { "SetValueAt", [=](ZData::IDataEdit& e) { return e.SetValueAt(2, t, v); } },
        { "SetValueAtIndependent", [=](ZData::IDataEdit& e) { return e.SetValueAtIndependent(t, v); } },
        { "AppendTextValue",
            [=](ZData::IDataEdit& e) {
                return e.AppendTextValue(ZDataValue::MakeSet(20), ZTextValue(QStringLiteral("4")));
            } },
        { "AppendValue", [=](ZData::IDataEdit& e) { return e.AppendValue(ZDataValue::MakeSet(20), v); } },
        { "AppendValues", [=](ZData::IDataEdit& e) { return e.AppendValues(ts, vs); } },
        { "WriteVariantAt",
            [=](ZData::IDataEdit& e) { return e.WriteVariantAt(10, ZDataValue::MakeSet(20), text); } },
        { "WriteValueAt",
            [=](ZData::IDataEdit& e) { return e.WriteValueAt(10, ZDataValue::MakeSet(20), v); } },
        { "WriteBlocks", [=](ZData::IDataEdit& e) { return e.WriteBlocks(10, ts, vs); } },
        { "ReplaceVariantAt", [=](ZData::IDataEdit& e) { return e.ReplaceVariantAt(2, t, text); } },
        { "ReplaceValueAt", [=](ZData::IDataEdit& e) { return e.ReplaceValueAt(2, t, v); } },
        { "WriteValues", [=](ZData::IDataEdit& e) { return e.WriteValues(1, QVector<ZDataValue> {}, vs); } },
        { "WriteDependentValues", [=](ZData::IDataEdit& e) { return e.WriteDependentValues(1, vs); } },
        { "ClearValueAt", [=](ZData::IDataEdit& e) { return e.ClearValueAt(3); } },
        { "ClearRange", [=](ZData::IDataEdit& e) { return e.ClearRange(3, 4); } },
        { "Clear", [=](ZData::IDataEdit& e) { return e.Clear(); } },
        { "DeleteValueAt", [=](ZData::IDataEdit& e) { return e.DeleteValueAt(3); } },
        { "DeleteData",
            [=](ZData::IDataEdit& e) {
                // Starts as a null id on each run, so nothing carries over from one target to the
                // next.
                QUuid id;
                return e.DeleteData(id, 3, 4, true);
            } },
        { "RecoverDeletion", [=](ZData::IDataEdit& e) { return e.RecoverDeletion(QUuid::createUuid()); } },
        { "ExcludeRange",
            [=](ZData::IDataEdit& e) {
                QUuid id;
                return e.ExcludeRange(id, 3, 4);
            } },
        { "IncludeRange",
            [=](ZData::IDataEdit& e) {
                QUuid id;
                return e.IncludeRange(id, 3, 4);
            } },
        { "RecoverExclusion", [=](ZData::IDataEdit& e) { return e.RecoverExclusion(QUuid::createUuid()); } },
    };
}
