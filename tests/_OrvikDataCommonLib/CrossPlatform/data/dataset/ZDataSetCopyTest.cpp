/*
 * Checks ZDataSet::CopyFrom by photographing source and target, copying, and comparing stored
 * bits, segment starts, fields and raised events with those snapshots. The fixture builds sources
 * with different segment layouts and targets that are empty, filled or fed by a stream, while a
 * listener turns events into strings that can be compared in order. Further tests copy a data set
 * onto itself, send a copy through save and load, and make a storage fail to clone. The stream
 * belongs to the fixture and outlives the data sets connected to it, so a connection left behind
 * would show up at the next send.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QDomDocument>

#include <functional>

using namespace ZData;

namespace {

// Every event a change of values can raise on a data set, in the order heard.
class CopyListener : public ZEventHandlerHost
{
public:
    // Attach it only after the data set is filled, since whatever is raised from here on counts as
    // an event of the copy.
    explicit CopyListener(ZDataSet& dataSet)
    {
        dataSet.DataCleared.AddHandler(ZTwoArgDelegate(this, &CopyListener::OnCleared));
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &CopyListener::OnChanged));
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &CopyListener::OnReadFaceChanged));
    }
    void OnCleared(ZDataSet&, ZDataChangedEventArgs& args)
    {
        mHeard << QStringLiteral("cleared %1..%2").arg(args.mFirstIndex).arg(args.mLastIndex);
    }
    void OnChanged(ZDataSet&, ZDataChangedEventArgs& args)
    {
        // The two flags are printed as digits without a space, so "01" at the end means mPrimary
        // false and mCollecting true.
        mHeard << QStringLiteral("changed %1 %2..%3 %4%5")
                      .arg(args.mChangeType)
                      .arg(args.mFirstIndex)
                      .arg(args.mLastIndex)
                      .arg(int(args.mPrimary))
                      .arg(int(args.mCollecting));
    }
    // Recorded so that a stray event on the read interface breaks the comparison; no expected list
    // in these tests contains this text.
    void OnReadFaceChanged(IDataRead&, ZDataChangedEventArgs&) { mHeard << QStringLiteral("read face"); }

    QStringList mHeard;
};

class CopyStream : public Korvel::IDataStreamProvider
{
public:
    // Raises one event with count pairs laid out as time, value, time, value. Send(0.0, 3) passes
    // 0, 50, 0.01, 51, 0.02, 52.
    void Send(double firstTime, int count)
    {
        QVector<double> pairs;
        for (int i = 0; i < count; ++i)
            pairs << firstTime + i * 0.01 << 50.0 + i;
        // The count given is that of pairs, half the number of doubles in the array. The event
        // receives a pointer into a local vector, which is valid only until Send returns.
        Korvel::ZNewDataEventArgs args(pairs.constData(), int32_t(count));
        NewDataEvent.Raise(*this, args);
    }
};

ZDataSymbol Symbol(int32_t shape, uint32_t color)
{
    ZDataSymbol symbol;
    symbol.Set(shape, 9, color);
    return symbol;
}

// The start index of every segment, in order.
QVector<uint32_t> StartIndexes(ZDataSet& dataSet)
{
    // Segments are found through their rows: each row is looked up and a start is added when it
    // differs from the last one added. An empty data set gives an empty list, and a segment
    // without rows would not appear.
    QVector<uint32_t> starts;
    for (uint32_t i = 0; i < dataSet.GetCount(); ++i) {
        const ZDataSegment* segment = dataSet.FindSegment(i);
        if (segment && (starts.isEmpty() || starts.last() != segment->GetStartIndex()))
            starts.append(segment->GetStartIndex());
    }
    return starts;
}

// A snapshot by value, so the fields read before a copy can still be compared once the data set
// has changed. Of the symbol only the shape is kept; size and color are not compared.
struct Fields
{
    QUuid mId;
    int mGroup;
    uint32_t mNumber;
    QString mName;
    bool mReadOnly;
    int mIndVarType;
    int32_t mShape;

    explicit Fields(ZDataSet& dataSet)
        : mId(dataSet.GetID())
        , mGroup(dataSet.GetDataGroup())
        , mNumber(dataSet.GetDataGroupNumber())
        , mName(dataSet.GetName())
        , mReadOnly(dataSet.IsReadOnly())
        , mIndVarType(dataSet.GetIndVarType())
        , mShape(dataSet.GetSymbol().GetShape())
    {
    }
};

class ZDataSetCopyTest : public StagingFolderTest
{
protected:
    // Set before any data set is made on the container; the expected change text has its
    // collecting digit at 1.
    ZDataSetCopyTest() { mContainer.mCollecting = true; }

    // No segment (made for loading); one segment of texts; three segments over an interval
    // storage and explicit times.
    std::unique_ptr<ZDataSet> MakeSource(int segments)
    {
        // Any count other than 0 and 1 gives the three-segment layout. Its segments hold 4, 2 and
        // 3 rows and mix the storage kinds: interval with numbers, numbers with numbers, then
        // numbers with interval. The text segment includes an empty and a non-ASCII text, so both
        // go through the copy.
        std::unique_ptr<ZDataSet> source;
        if (segments == 0) {
            source = std::make_unique<ZDataSet>(&mContainer);
        } else if (segments == 1) {
            source = std::make_unique<ZDataSet>(QUuid::createUuid(), 3u, 2, true, 0,
                MakeCache(Series(0.0, 3)), MakeTextCache({ "a", "", "c\u00e9" }), &mContainer);
        } else {
            source = std::make_unique<ZDataSet>(QUuid::createUuid(), 3u, 2, true, 0,
                MakeIntervalCache(0.5, 4), MakeCache(Series(1.0, 4)), &mContainer);
            source->AppendSegment(MakeCache(Series(-7.0, 2, 0.25)), MakeCache({ 3.0, 3.75 }));
            source->AppendSegment(MakeCache(Series(20.0, 3)), MakeIntervalCache(0.1, 3));
        }
        // Name, symbol shape and group number differ from those in MakeTarget ("Source", 5 and 3
        // against "Target", 2 and 7), so a field that was copied can be told from one that was
        // kept.
        source->SetNameDirect(QStringLiteral("Source"));
        source->SetSymbol(Symbol(5, 0xFF00FF00u));
        return source;
    }

    enum class Target { Empty, HoldingValues, FedByStream };

    std::unique_ptr<ZDataSet> MakeTarget(Target kind)
    {
        // The row count before the copy depends on the kind: 0 when empty, 5 when holding values,
        // 3 when fed by the stream.
        auto target = std::make_unique<ZDataSet>(QUuid::createUuid(), 7u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache({}), MakeCache({}), &mContainer);
        if (kind == Target::HoldingValues)
            target->ReplaceStorage(MakeCache(Series(10.0, 5)), MakeCache(Series(0.0, 5, 0.1)));
        if (kind == Target::FedByStream) {
            target->ConnectStream(&mStream);
            mStream.Send(0.0, 3);
        }
        target->SetNameDirect(QStringLiteral("Target"));
        target->SetSymbol(Symbol(2, 0xFF0000FFu));
        // Both switches are turned on so that the tests can see a successful copy turn them off.
        target->SetCollecting(true);
        target->SetMonitoring(true);
        return target;
    }

    EditContainer mContainer;
    CopyStream mStream;
};

} // namespace

TEST_F(ZDataSetCopyTest, CopiesValuesSegmentsAndAskedFieldsAndAnnouncesOneAppend)
{
    const struct
    {
        Target kind;
        const char* name;
    } targets[] = { { Target::Empty, "empty" }, { Target::HoldingValues, "holding values" },
        { Target::FedByStream, "fed by a stream" } };
    for (int segments : { 0, 1, 3 }) {
        for (const auto& target : targets) {
            // The three low bits select the optional fields. With flags 5 (binary 101) the symbol
            // and the name come from the source, and the group number stays at the target's 7.
            for (int flags = 0; flags < 8; ++flags) {
                const bool copySymbol = flags & 1;
                const bool copyNumber = flags & 2;
                const bool copyName = flags & 4;
                const std::string what = std::to_string(segments) + " segment(s) into a target " + target.name
                    + ", flags " + std::to_string(flags);
                std::unique_ptr<ZDataSet> source = MakeSource(segments);
                const QByteArray sourceBits = StoredBits(*source);
                const Fields sourceFields(*source);
                std::unique_ptr<ZDataSet> copy = MakeTarget(target.kind);
                const QByteArray targetBits = StoredBits(*copy);
                const Fields targetFields(*copy);
                const uint32_t targetCount = copy->GetCount();
                // Created after MakeTarget has finished, so the events of filling the target are
                // not in the list.
                CopyListener listener(*copy);
                const QUuid newId = QUuid::createUuid();

                ASSERT_EQ(copy->CopyFrom(*source, newId, copySymbol, copyNumber, copyName), NoError) << what;

                const Fields copied(*copy);
                // Id, group, read-only flag and kind of independent variable are taken whatever
                // the flags say, and also when the source has no segment.
                EXPECT_EQ(copied.mId, newId) << what;
                EXPECT_EQ(copied.mGroup, sourceFields.mGroup) << what;
                EXPECT_EQ(copied.mReadOnly, sourceFields.mReadOnly) << what;
                EXPECT_EQ(copied.mIndVarType, sourceFields.mIndVarType) << what;
                EXPECT_EQ(copied.mNumber, copyNumber ? sourceFields.mNumber : targetFields.mNumber) << what;
                EXPECT_EQ(copied.mName, copyName ? sourceFields.mName : targetFields.mName) << what;
                EXPECT_EQ(copied.mShape, copySymbol ? sourceFields.mShape : targetFields.mShape) << what;
                EXPECT_FALSE(copy->IsCollecting()) << what;
                EXPECT_FALSE(copy->IsMonitoring()) << what;

                QStringList expected;
                if (segments == 0) {
                    // Nothing to copy: the values stay.
                    EXPECT_EQ(StoredBits(*copy), targetBits) << what;
                } else {
                    EXPECT_EQ(StoredBits(*copy), sourceBits) << what;
                    EXPECT_EQ(StartIndexes(*copy), StartIndexes(*source)) << what;
                    EXPECT_EQ(copy->GetSegmentCount(), segments) << what;
                    EXPECT_EQ(copy->GetCacheKind(), source->GetCacheKind()) << what;
                    // Clearing is announced only if there were rows to clear. The check also keeps
                    // targetCount - 1 from wrapping around on an unsigned zero. A target of five
                    // rows given the three-row text source hears "cleared 0..4" and then "changed
                    // 1 0..2 01".
                    if (targetCount > 0)
                        expected << QStringLiteral("cleared 0..%1").arg(targetCount - 1);
                    expected << QStringLiteral("changed 1 0..%1 01").arg(source->GetCount() - 1);
                }
                EXPECT_EQ(listener.mHeard, expected) << what;

                // The copy is a copy: editing it leaves the source as it was.
                if (copy->GetCount() > 0) {
                    // The copy has taken over the source's read-only flag, so the deletion has to
                    // be forced.
                    EXPECT_EQ(copy->DeleteValueAt(0, ZDataSet::EditPolicy::Forced), NoError) << what;
                    EXPECT_EQ(StoredBits(*source), sourceBits) << what;
                }

                // The former stream reaches nothing, also once the copy is gone.
                const QByteArray copyBits = StoredBits(*copy);
                // Drops the events of the copy and the deletion, leaving the list to show only
                // what the next send causes.
                listener.mHeard.clear();
                mStream.Send(1.0, 4);
                EXPECT_EQ(StoredBits(*copy), copyBits) << what;
                EXPECT_TRUE(listener.mHeard.isEmpty()) << what;
                copy.reset();
                // The data set is destroyed by now, so a handler still attached to the stream
                // would be called on a dead object.
                mStream.Send(2.0, 4);
            }
        }
    }
}

// Source and target are the same object here, so a copy that cleared its target before reading
// would lose the values. No event may be heard, because the values do not change, yet the stream
// must still be disconnected and collecting switched off.
TEST_F(ZDataSetCopyTest, ASelfCopyTakesTheFieldsAndKeepsItsValues)
{
    std::unique_ptr<ZDataSet> dataSet = MakeSource(3);
    dataSet->ConnectStream(&mStream);
    dataSet->SetCollecting(true);
    // Nothing has been sent since the stream was connected, so these bits are the ones MakeSource
    // stored.
    const QByteArray bits = StoredBits(*dataSet);
    const QVector<uint32_t> starts = StartIndexes(*dataSet);
    CopyListener listener(*dataSet);
    const QUuid newId = QUuid::createUuid();

    ASSERT_EQ(dataSet->CopyFrom(*dataSet, newId, true, true, true), NoError);
    EXPECT_EQ(dataSet->GetID(), newId);
    EXPECT_EQ(StoredBits(*dataSet), bits);
    EXPECT_EQ(StartIndexes(*dataSet), starts);
    EXPECT_EQ(dataSet->GetName(), QStringLiteral("Source"));
    EXPECT_EQ(dataSet->GetSymbol().GetShape(), 5);
    EXPECT_FALSE(dataSet->IsCollecting());
    mStream.Send(5.0, 2);
    EXPECT_EQ(StoredBits(*dataSet), bits);
    EXPECT_TRUE(listener.mHeard.isEmpty());
}

TEST_F(ZDataSetCopyTest, TheCopySavesAndLoadsBackEqualToTheSourceButForItsId)
{
    std::unique_ptr<ZDataSet> source = MakeSource(3);
    std::unique_ptr<ZDataSet> copy = MakeTarget(Target::HoldingValues);
    const QUuid newId = QUuid::createUuid();
    ASSERT_EQ(copy->CopyFrom(*source, newId, true, true, true), NoError);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    copy->Save(element);
    // Must run while the copy still exists. The copy is destroyed before Load, so what is loaded
    // can come only from the saved element and the files, not from a live data set.
    KeepValueFiles(*copy);
    copy.reset();

    // Uses the constructor that makes a data set without segments; Load then supplies both the
    // fields and the segments.
    ZDataSet loaded(&mContainer);
    loaded.Load(element);
    const Fields sourceFields(*source);
    const Fields loadedFields(loaded);
    EXPECT_EQ(loadedFields.mId, newId);
    EXPECT_EQ(loadedFields.mGroup, sourceFields.mGroup);
    EXPECT_EQ(loadedFields.mNumber, sourceFields.mNumber);
    EXPECT_EQ(loadedFields.mName, sourceFields.mName);
    EXPECT_EQ(loadedFields.mReadOnly, sourceFields.mReadOnly);
    EXPECT_EQ(loadedFields.mIndVarType, sourceFields.mIndVarType);
    EXPECT_EQ(loadedFields.mShape, sourceFields.mShape);
    EXPECT_EQ(StoredBits(loaded), StoredBits(*source));
    EXPECT_EQ(StartIndexes(loaded), StartIndexes(*source));
}

namespace {
// A number cache whose copy cannot be made (a full disk, say).
class UnclonableCache : public ZDataCache
{
public:
    UnclonableCache()
        : ZDataCache(false)
    {
    }
    // A null result is how a storage reports that it could not be cloned; CopyFrom is expected to
    // turn it into StorageBufferError.
    std::unique_ptr<IDataStorage> Clone() const override { return nullptr; }
};
} // namespace

// The copy has to be all or nothing. The source's first segment can be cloned and only the second
// fails, so a copy that replaced the target's storages one at a time would already have altered it
// when the error came up.
TEST_F(ZDataSetCopyTest, AStorageThatCannotBeClonedLeavesTheTargetAsItWas)
{
    auto source = std::make_unique<ZDataSet>(QUuid::createUuid(), 3u, 2, true, 0, MakeCache(Series(0.0, 2)),
        MakeCache(Series(5.0, 2)), &mContainer);
    auto* unclonable = new UnclonableCache;
    // Gives the segment one row, to match the single dependent value it is paired with.
    ASSERT_EQ(unclonable->AppendValues({ SetValue(1.0) }), NoError);
    source->AppendSegment(unclonable, MakeCache({ 9.0 }));
    std::unique_ptr<ZDataSet> target = MakeTarget(Target::FedByStream);
    const QUuid id = target->GetID();
    const QByteArray bits = StoredBits(*target);
    CopyListener listener(*target);

    LogCapture log;
    EXPECT_EQ(target->CopyFrom(*source, QUuid::createUuid(), true, true, true), StorageBufferError);
    EXPECT_TRUE(log.Contains(QStringLiteral("ZDataSet::CopyFrom : a storage of")));
    EXPECT_EQ(target->GetID(), id);
    EXPECT_EQ(target->GetName(), QStringLiteral("Target"));
    // MakeTarget had switched collecting on, and a failed copy must not get as far as switching it
    // off.
    EXPECT_TRUE(target->IsCollecting());
    EXPECT_EQ(StoredBits(*target), bits);
    EXPECT_TRUE(listener.mHeard.isEmpty());
    // Still fed by its stream.
    mStream.Send(1.0, 1);
    // Three rows from MakeTarget and the one just sent.
    EXPECT_EQ(target->GetCount(), 4u);
}
