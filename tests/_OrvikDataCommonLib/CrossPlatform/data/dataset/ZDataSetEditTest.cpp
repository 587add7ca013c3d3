/*
 * Tests the ways a ZDataSet takes in and changes data: blocks from a connected stream, single and
 * ranged edits, encoded blocks and text blocks. The fixture's Make builds a data set over fresh
 * caches, ties it to a container that reports a run in progress and attaches a ClearingListener. A
 * test then sends or edits, and checks the return code, the stored rows and the recorded events
 * together, since a refused or failed write must leave both rows and events as they were. The
 * container is the second witness: it counts end-time notices and collects storage failures. Make
 * has to come first in a test, because the data set and listener do not exist before it.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <unistd.h>

using namespace ZData;

namespace {
class CollectingEditContainer : public StubDataSetContainer
{
public:
    CollectingEditContainer()
    {
        mPeriod = 0.001;
        mFixedRate = true;
        mCollecting = true;
    }
};

// One change event reduced to what the tests compare. Both indexes are inclusive, so a single
// changed row 5 is heard as 5 to 5.
struct Heard
{
    int32_t first;
    int32_t last;
    int32_t type;
    // True for the blocks that arrive by stream or WriteEncodedBlock in these tests, false for
    // edits made through the other calls.
    bool primary;
    bool operator==(const Heard& o) const
    {
        return first == o.first && last == o.last && type == o.type && primary == o.primary;
    }
};

// GoogleTest prints a failed comparison through this operator. It finds it by argument-dependent
// lookup, so the operator has to stay in the same namespace as Heard.
std::ostream& operator<<(std::ostream& out, const Heard& h)
{
    return out << "[" << h.first << "," << h.last << "] type " << h.type << (h.primary ? " primary" : "");
}

// Hears the data set's change events and checks that the read face hears the same, right after.
class ClearingListener : public ZEventHandlerHost
{
public:
    explicit ClearingListener(ZDataSet& dataSet)
    {
        // The handlers are attached after the data set is built, so the lists hold only what
        // happens from then on. DataCleared has its own list, which lets a test tell a clear from
        // an ordinary change.
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ClearingListener::OnDataSetChanged));
        static_cast<IDataRead&>(dataSet).DataChanged.AddHandler(
            ZTwoArgDelegate(this, &ClearingListener::OnDataChanged));
        dataSet.DataCleared.AddHandler(ZTwoArgDelegate(this, &ClearingListener::OnCleared));
    }
    void OnDataSetChanged(ZDataSet&, ZDataChangedEventArgs& args)
    {
        mChanges.append(Heard { args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mPrimary });
        ++mPendingRead;
    }
    void OnDataChanged(IDataRead&, ZDataChangedEventArgs& args)
    {
        // A failed ASSERT returns from this handler only; the test body runs on, with the counter
        // still raised.
        ASSERT_EQ(mPendingRead, 1) << "the read face hears each change once, after the data set";
        --mPendingRead;
        EXPECT_EQ(
            mChanges.last(), (Heard { args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mPrimary }));
    }
    void OnCleared(ZDataSet&, ZDataChangedEventArgs& args)
    {
        mCleared.append(Heard { args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mPrimary });
    }
    QVector<Heard> mChanges;
    QVector<Heard> mCleared;
    // Changes heard from the data set but not yet from the read face. It goes to 1 in
    // OnDataSetChanged and back to 0 in OnDataChanged, so a read event that comes first finds 0,
    // and one that was skipped earlier leaves 2 at the next change.
    int mPendingRead = 0;
};

class EditStream : public Korvel::IDataStreamProvider
{
public:
    // The pairs lie flat as time, value, time, value, so the sample count is half the vector's
    // size: four doubles are two samples. The event arguments are given a pointer into the vector,
    // which lives until Send returns.
    void Send(const QVector<double>& pairs)
    {
        Korvel::ZNewDataEventArgs args(pairs.constData(), int32_t(pairs.size() / 2));
        NewDataEvent.Raise(*this, args);
    }
};

class ZDataSetEditTest : public StagingFolderTest
{
protected:
    // Without a dependent storage each value is 100 times its time, so a test can tell from a
    // value which row it came from: time 3 carries 300. A test may call Make repeatedly; each call
    // replaces the data set first and then the listener, with empty event lists.
    void Make(const QVector<double>& times, bool readOnly = false, IDataStorage* dependent = nullptr)
    {
        QVector<double> values;
        for (double t : times)
            values.append(t * 100.0);
        mDataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, readOnly,
            ZDataSet::IndVarTime, MakeCache(times), dependent ? dependent : MakeCache(values), &mContainer);
        mListener = std::make_unique<ClearingListener>(*mDataSet);
    }

    QVector<double> Times() { return ReadTimes(*mDataSet); }

    QVector<double> Values() { return ReadValues(*mDataSet); }

    static ZDataValue V(double x) { return ZDataValue::MakeSet(x); }

    // Declared before the data set, which is given its address, so that it is destroyed after it.
    // The listener comes last and goes first.
    CollectingEditContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<ClearingListener> mListener;
};
} // namespace

TEST_F(ZDataSetEditTest, StreamAppendsOnlyTheSamplesInsideItsBoundsOneEventPerBlock)
{
    // 1 kHz for half a second in blocks of 100 samples, shifted by -0.1 s, starting after 0.05 s and
    // ending at 0.25 s: kept are the shifted times 0.051 .. 0.250.
    Make({});
    EditStream stream;
    mDataSet->ConnectStream(&stream);
    mDataSet->SetTimeOrigin(0.1);
    mDataSet->SetStartBound(V(0.05));
    mDataSet->SetEndTime(0.25);
    for (int block = 0; block < 5; ++block) {
        QVector<double> times;
        for (int i = 0; i < 100; ++i)
            times.append((block * 100 + i) * 0.001);
        stream.Send(Pairs(times));
    }
    const QVector<double> kept = Times();
    ASSERT_EQ(kept.size(), 200);
    EXPECT_NEAR(kept.first(), 0.051, 1e-12);
    EXPECT_NEAR(kept.last(), 0.250, 1e-12);
    // The time origin shifts times but not values: the first kept sample was sent at 0.151 s with
    // the value 15.1 and is stored at 0.051 s.
    EXPECT_NEAR(Values().first(), 15.1, 1e-9);
    // Block 1 holds shifted times 0.000 .. 0.099 (kept from 0.051), block 2 0.100 .. 0.199, block 3
    // 0.200 .. 0.299 (kept up to 0.250), then nothing.
    EXPECT_EQ(mListener->mChanges,
        (QVector<Heard> { { 0, 48, ChangeAppended, true }, { 49, 148, ChangeAppended, true },
            { 149, 199, ChangeAppended, true } }));
    // The fourth block passes the end and the fifth lies wholly beyond it, yet the container is
    // told once.
    EXPECT_EQ(mContainer.mEndTimeReached, 1);
    EXPECT_TRUE(mDataSet->IsEndTimeReached());

    // Disconnected: further blocks change nothing.
    mDataSet->DisconnectStream();
    stream.Send(Pairs({ 0.2 }));
    EXPECT_EQ(mDataSet->GetCount(), 200u);
}

TEST_F(ZDataSetEditTest, StreamBoundsCompareWithTolerance)
{
    // One block sent to an empty data set whose end time is 5.0, with the times that should remain
    // and whether the block reaches the end.
    struct Case
    {
        QVector<double> times;
        double startBound; // NaN: none
        QVector<double> kept;
        bool endReached;
    };
    const double none = std::nan("");
    // A time 5e-10 past the end still counts as the end and is kept; a time 5e-10 past the start
    // bound still counts as the bound and is dropped. The block of 5.2 and 6.0 stores nothing but
    // reaches the end all the same, while an empty block does neither.
    for (const Case& c : { Case { { 4.9, 5.0000000005, 5.1 }, none, { 4.9, 5.0000000005 }, true },
             Case { { 1.0, 2.0000000005, 3.0 }, 2.0, { 3.0 }, false }, Case { { 1.0, 2.0 }, 2.0, {}, false },
             Case { { 5.2, 6.0 }, none, {}, true }, Case { {}, none, {}, false } }) {
        Make({});
        EditStream stream;
        // The container is shared by the cases, unlike the data set, so its count has to be reset
        // by hand.
        mContainer.mEndTimeReached = 0;
        mDataSet->ConnectStream(&stream);
        mDataSet->SetEndTime(5.0);
        // NaN compares unequal even to itself, so the missing bound has to be recognised with
        // isnan.
        if (!std::isnan(c.startBound))
            mDataSet->SetStartBound(V(c.startBound));
        stream.Send(Pairs(c.times));
        EXPECT_EQ(Times(), c.kept) << c.times.size();
        // A block of which nothing is kept raises no change event at all, rather than one with an
        // empty range.
        EXPECT_EQ(mListener->mChanges.size(), c.kept.isEmpty() ? 0 : 1);
        EXPECT_EQ(mContainer.mEndTimeReached, c.endReached ? 1 : 0);
        // The 7.0 passes the end in each case. Where the first block had not reached the end the
        // notice comes now; where it had, the count must stay at 1.
        stream.Send(Pairs({ 4.0, 7.0 }));
        EXPECT_EQ(mContainer.mEndTimeReached, 1) << "told once";
    }
}

TEST_F(ZDataSetEditTest, StreamMarksPreviewValuesWhileTheAppendFlagIsSet)
{
    Make({});
    EditStream stream;
    mDataSet->ConnectStream(&stream);
    // The flag acts on blocks as they arrive: row 1 comes in while it is set and is marked as
    // preview, row 2 comes in after it was cleared and is not.
    mDataSet->SetAppendFlag(true);
    stream.Send(Pairs({ 0.0, 0.001 }));
    ZDataValue value;
    ASSERT_EQ(mDataSet->GetValue(1, value), NoError);
    EXPECT_TRUE(value.HasFlags(AttributePreview));
    mDataSet->SetAppendFlag(false);
    stream.Send(Pairs({ 0.002 }));
    ASSERT_EQ(mDataSet->GetValue(2, value), NoError);
    EXPECT_FALSE(value.HasFlags(AttributePreview));
}

TEST_F(ZDataSetEditTest, StreamStorageFailureIsReportedEachTime)
{
    auto* failing = new ZDataCache(false);
    // Only the values go to this failing storage; the times get an ordinary cache. The count of 0
    // below therefore shows that a time whose value could not be stored does not become a row.
    failing->SetMappedFile(std::make_unique<LimitedMappedFile>(0, true));
    Make({}, false, failing);
    EditStream stream;
    mDataSet->ConnectStream(&stream);
    stream.Send(Pairs({ 0.0, 0.001 }));
    stream.Send(Pairs({ 0.002 }));
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    EXPECT_TRUE(mListener->mChanges.isEmpty());
    // One entry for each block sent. Unlike the end-time notice, a failure is not held back after
    // the first.
    EXPECT_EQ(mContainer.mFailures, (QVector<uint32_t> { FileSystemError, FileSystemError }));
}

TEST_F(ZDataSetEditTest, EditsAnnounceTheirChanges)
{
    Make(Series(0, 5));
    // Index 5 equals the row count, so the call appends instead of overwriting and is announced as
    // such.
    EXPECT_EQ(mDataSet->SetValueAt(5, V(5), V(55)), NoError);
    // WriteValueAt inserts before an existing row: the old row 2 moves to 3 and nothing is
    // overwritten.
    EXPECT_EQ(mDataSet->WriteValueAt(2, V(1.5), V(15)), NoError);
    EXPECT_EQ(mDataSet->ReplaceValueAt(0, V(0), V(0)), NoError); // unchanged: nothing
    EXPECT_EQ(mDataSet->ReplaceValueAt(0, V(0), V(7)), NoError);
    // There are seven rows at this point, so index 9 is out of range. The refused calls leave no
    // entry in the event list below.
    EXPECT_EQ(mDataSet->ReplaceValueAt(9, V(0), V(7)), InvalidIndex);
    EXPECT_EQ(mDataSet->DeleteValueAt(1), NoError);
    EXPECT_EQ(mDataSet->DeleteValueAt(9), InvalidIndex);
    EXPECT_EQ(mListener->mChanges,
        (QVector<Heard> { { 5, 5, ChangeAppended, false }, { 2, 2, ChangeInserted, false },
            { 0, 0, ChangeModified, false }, { 1, 1, ChangeDeleted, false } }));
    // Starting from 0, 100, 200, 300, 400, the append adds 55 at the end, the insert puts 15
    // before 200, the replacement turns 0 into 7 and the deletion of row 1 takes out 100.
    EXPECT_EQ(Values(), (QVector<double> { 7, 15, 200, 300, 400, 55 }));
    EXPECT_EQ(Times(), (QVector<double> { 0, 1.5, 2, 3, 4, 5 }));
}

TEST_F(ZDataSetEditTest, AppendsShiftByTheTimeOffsetAndAnnounceTheAddedRange)
{
    Make(Series(0, 2));
    // The origin is subtracted from each time appended afterwards: 10, 11 and 12 are stored as 7,
    // 8 and 9. The rows already there keep 0 and 1.
    mDataSet->SetTimeOrigin(3.0);
    EXPECT_EQ(mDataSet->AppendValue(V(10), V(1)), NoError);
    EXPECT_EQ(mDataSet->AppendValues({ V(11), V(12) }, { V(2), V(3) }), NoError);
    EXPECT_EQ(Times(), (QVector<double> { 0, 1, 7, 8, 9 }));
    // AppendValues announces its two rows as one range, not as one event for each row.
    EXPECT_EQ(mListener->mChanges,
        (QVector<Heard> { { 2, 2, ChangeAppended, false }, { 3, 4, ChangeAppended, false } }));
}

TEST_F(ZDataSetEditTest, ReadOnlyDataSetsRefuseEditsUnlessForced)
{
    Make(Series(0, 5), true);
    EXPECT_EQ(mDataSet->AppendValue(V(5), V(1)), DataIsReadOnly);
    EXPECT_EQ(mDataSet->AppendTextValue(V(5), ZTextValue(QStringLiteral("1"))), DataIsReadOnly);
    EXPECT_EQ(mDataSet->AppendValues({ V(5) }, { V(1) }), DataIsReadOnly);
    EXPECT_EQ(mDataSet->SetValueAt(1, V(1), V(1)), DataIsReadOnly);
    EXPECT_EQ(mDataSet->WriteValueAt(5, V(5), V(1)), DataIsReadOnly);
    EXPECT_EQ(mDataSet->ReplaceValueAt(1, V(1), V(1)), DataIsReadOnly);
    EXPECT_EQ(mDataSet->ClearRange(0, 1), DataIsReadOnly);
    EXPECT_EQ(mDataSet->DeleteValueAt(0), DataIsReadOnly);
    EXPECT_EQ(Values(), Series(0, 5, 100));
    EXPECT_TRUE(mListener->mChanges.isEmpty());

    // Forced gets past the read-only check for that one call. Row 1 changes from 100 to 1, then
    // row 0 is deleted, which leaves 1 at the front.
    EXPECT_EQ(mDataSet->ReplaceValueAt(1, V(1), V(1), ZDataSet::EditPolicy::Forced), NoError);
    EXPECT_EQ(mDataSet->DeleteValueAt(0, ZDataSet::EditPolicy::Forced), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 1, 200, 300, 400 }));
}

TEST_F(ZDataSetEditTest, ClearRangeAndClear)
{
    Make(Series(0, 10));
    // Both ends are included, and the rows stay in place with unset values: row 3 reads as unset,
    // row 5 still holds 500. Reversed ends, or a start at the row count of 10, give InvalidIndex.
    EXPECT_EQ(mDataSet->ClearRange(2, 4), NoError);
    EXPECT_EQ(mDataSet->ClearRange(4, 2), InvalidIndex);
    EXPECT_EQ(mDataSet->ClearRange(10, 12), InvalidIndex);
    ZDataValue value;
    ASSERT_EQ(mDataSet->GetValue(3, value), NoError);
    EXPECT_TRUE(value.IsUnset());
    ASSERT_EQ(mDataSet->GetValue(5, value), NoError);
    EXPECT_EQ(value.GetValue(), 500.0);
    EXPECT_EQ(mListener->mChanges, (QVector<Heard> { { 2, 4, ChangeModified, false } }));

    EXPECT_EQ(mDataSet->Clear(), NoError);
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    // Clearing an empty data set succeeds but announces nothing, so the list below holds just the
    // first clear, with the ten rows that were there.
    EXPECT_EQ(mDataSet->Clear(), NoError);
    EXPECT_EQ(mListener->mCleared, (QVector<Heard> { { 0, 9, ChangeDeleted, false } }));
    // Clear is heard through DataCleared alone; the single change is still the one from
    // ClearRange.
    EXPECT_EQ(mListener->mChanges.size(), 1);
}

TEST_F(ZDataSetEditTest, ClearRangeWritesLargeRangesInChunks)
{
    Make(Series(0, 250000));
    // The range stops one row short of the end, so the last row, 249999 with the value 24999900,
    // shows that nothing past the range is written.
    EXPECT_EQ(mDataSet->ClearRange(0, 249998), NoError);
    uint32_t count = 3;
    bool allUnset = false;
    EXPECT_EQ(mDataSet->AreValuesUnset(99999, count, allUnset), NoError);
    EXPECT_TRUE(allUnset);
    ZDataValue value;
    ASSERT_EQ(mDataSet->GetValue(249999, value), NoError);
    EXPECT_EQ(value.GetValue(), 24999900.0);
    // However many writes the range takes, listeners hear one change that covers the whole of it.
    EXPECT_EQ(mListener->mChanges, (QVector<Heard> { { 0, 249998, ChangeModified, false } }));
}

TEST_F(ZDataSetEditTest, EditStorageFailuresAreReturnedAndReported)
{
    auto* failing = new ZDataCache(false);
    failing->SetMappedFile(std::make_unique<LimitedMappedFile>(0, true));
    Make({}, false, failing);
    // An edit has a caller to answer, so it returns the error as well as passing it to the
    // container; a stream block can only do the latter.
    EXPECT_EQ(mDataSet->AppendValue(V(0), V(1)), FileSystemError);
    EXPECT_EQ(mDataSet->WriteValueAt(0, V(0), V(1)), FileSystemError);
    EXPECT_EQ(mContainer.mFailures, (QVector<uint32_t> { FileSystemError, FileSystemError }));
    EXPECT_TRUE(mListener->mChanges.isEmpty());
}

// The values' file is cut short by another process while the data set is open: reads and edits
// report FileSystemError, the edit also to the container, and the program goes on.
TEST_F(ZDataSetEditTest, AValueFileCutShortIsAStorageFailureNotACrash)
{
    QVector<double> times;
    for (int i = 0; i < 3000; ++i)
        times.append(i);
    Make(times);
    auto* values = dynamic_cast<ZStorageCacheBase*>(mDataSet->FindSegment(0)->GetDependentStorage());
    ASSERT_NE(values, nullptr);
    // Shortens the file by its path while the data set still holds it open. Touching a mapped page
    // beyond the end of its file raises SIGBUS on POSIX systems, which would end the test program.
    ASSERT_EQ(::truncate(QFile::encodeName(values->GetFullPath()).constData(), 0), 0);

    uint32_t count = 3000;
    QVector<ZDataValue> read;
    EXPECT_EQ(mDataSet->GetValues(0, count, read), FileSystemError);
    ZDataValue value;
    EXPECT_EQ(mDataSet->GetValue(2999, value), FileSystemError);
    EXPECT_EQ(mDataSet->AppendValue(V(3000), V(1)), FileSystemError);
    // The one entry is from AppendValue. The two failed reads before it returned the error to
    // their caller and did not reach the container.
    EXPECT_EQ(mContainer.mFailures, (QVector<uint32_t> { FileSystemError }));
    EXPECT_TRUE(mListener->mChanges.isEmpty());
    // The times live in a file of their own and stay readable, until it is cut short too.
    EXPECT_EQ(mDataSet->GetIndependentValue(2999, value), NoError);
    EXPECT_EQ(value.GetValue(), 2999.0);
    EXPECT_EQ(mDataSet->FindTimeIndex(V(2500)), 2500u);
    auto* timeFile = dynamic_cast<ZStorageCacheBase*>(mDataSet->FindSegment(0)->GetIndependentStorage());
    ASSERT_NE(timeFile, nullptr);
    ASSERT_EQ(::truncate(QFile::encodeName(timeFile->GetFullPath()).constData(), 0), 0);
    // FindTimeIndex returns an index and has no room for an error code, so unreadable times look
    // the same as a time that is not found.
    EXPECT_EQ(mDataSet->FindTimeIndex(V(2500)), NoIndex);
    EXPECT_EQ(mDataSet->GetIndependentValue(2999, value), FileSystemError);
}

TEST_F(ZDataSetEditTest, RenameAndSymbolAnnounceRealChangesOnly)
{
    Make({});
    QStringList names;
    int symbols = 0;
    // A local struct cannot use the variables of the function around it, so it is given pointers
    // to them.
    struct Host : ZEventHandlerHost
    {
        QStringList* names;
        int* symbols;
        void OnName(IDataInfo&, ZDataSetNameChangedEventArgs& a) { names->append(a.mName); }
        void OnSymbol(IDataInfo&, ZDataSymbolChangedEventArgs&) { ++*symbols; }
    } host;
    host.names = &names;
    host.symbols = &symbols;
    mDataSet->NameChanged.AddHandler(ZTwoArgDelegate(&host, &Host::OnName));
    mDataSet->SymbolChanged.AddHandler(ZTwoArgDelegate(&host, &Host::OnSymbol));
    mDataSet->SetNameDirect(QStringLiteral("Run 1"));
    mDataSet->SetNameDirect(QStringLiteral("Run 1"));
    mDataSet->SetNameDirect(QStringLiteral("Run 2"));
    EXPECT_EQ(names, (QStringList { QStringLiteral("Run 1"), QStringLiteral("Run 2") }));
    EXPECT_EQ(mDataSet->GetName(), QStringLiteral("Run 2"));

    ZDataSymbol symbol = mDataSet->GetSymbol();
    mDataSet->SetSymbol(symbol);
    EXPECT_EQ(symbols, 0);
    // Flipping the low eight bits gives a colour that differs from the present one whatever that
    // is, so the second SetSymbol is a real change.
    symbol.SetColor(symbol.GetColor() ^ 0xFFu);
    mDataSet->SetSymbol(symbol);
    EXPECT_EQ(symbols, 1);
    EXPECT_TRUE(mDataSet->GetSymbol() == symbol);
}

namespace {
// Packs the values as stored records of StoredSize bytes each, one after another, and turns the
// whole into Base64 text.
QByteArray Encode(const QVector<double>& values)
{
    QByteArray bytes(values.size() * ZDataValue::StoredSize, '\0');
    for (int i = 0; i < values.size(); ++i)
        ZDataValue::WriteRecord(reinterpret_cast<unsigned char*>(bytes.data()) + i * ZDataValue::StoredSize,
            ZDataValue::MakeSet(values[i]));
    return bytes.toBase64();
}
} // namespace

TEST_F(ZDataSetEditTest, EncodedBlocksOverwriteExtendOrFillAGap)
{
    struct Case
    {
        uint32_t first;
        QVector<double> times;
        QVector<double> expectedTimes; // unset values read as 0
        Heard heard;
    };
    // Each case starts with two rows. The first row of the block decides the kind of change: at 2
    // or beyond it is an append, below 2 a modification, even where the block runs on past the end
    // as rows 1 to 3 do. The block at row 4 leaves rows 2 and 3 unset, and its event names row 4
    // only.
    for (const Case& c : { Case { 2, { 2, 3, 4 }, { 0, 1, 2, 3, 4 }, { 2, 4, ChangeAppended, true } },
             Case { 0, { 5, 6 }, { 5, 6 }, { 0, 1, ChangeModified, true } },
             Case { 1, { 7, 8, 9 }, { 0, 7, 8, 9 }, { 1, 3, ChangeModified, true } },
             Case { 4, { 4 }, { 0, 1, 0, 0, 4 }, { 4, 4, ChangeAppended, true } } }) {
        Make(Series(0, 2));
        QVector<double> values;
        for (double t : c.times)
            values.append(t * 100.0);
        // The times of all rows come first, then all the values. Two Base64 texts can be joined
        // like this only if the first ends without padding, that is, if its byte count is a
        // multiple of three.
        const QByteArray text = Encode(c.times) + Encode(values);
        EXPECT_EQ(
            mDataSet->WriteEncodedBlock(c.first, uint32_t(c.times.size()), true, text.constData()), NoError);
        EXPECT_EQ(Times(), c.expectedTimes) << c.first;
        EXPECT_EQ(mListener->mChanges, QVector<Heard> { c.heard }) << c.first;
        ZDataValue value;
        ASSERT_EQ(mDataSet->GetValue(c.first, value), NoError);
        EXPECT_EQ(value.GetValue(), c.times.first() * 100.0);
    }
}

TEST_F(ZDataSetEditTest, EncodedBlocksOfTheWrongShapeChangeNothing)
{
    Make(Series(0, 2));
    const QByteArray good = Encode({ 5, 6 }) + Encode({ 50, 60 });
    QByteArray badCharacters = good;
    // The character is outside the Base64 alphabet, but the text keeps its length, so a check of
    // the length alone would let it through.
    badCharacters[3] = '*';
    struct Case
    {
        QByteArray text;
        bool hasIndependent;
        bool null;
        uint32_t result;
    };
    // Four characters stand for three bytes, so the first two cases are three bytes short and
    // three bytes long for two rows. The fourth is twice as long as values alone would be. The
    // last has the right length for values alone, but this data set keeps times too and answers
    // StorageBufferError.
    for (const Case& c : { Case { good.left(good.size() - 4), true, false, InvalidOperation },
             Case { good + "AAAA", true, false, InvalidOperation },
             Case { badCharacters, true, false, InvalidOperation },
             Case { good, false, false, InvalidOperation },
             Case { QByteArray(), true, true, StorageBufferError },
             Case { Encode({ 50, 60 }), false, false, StorageBufferError } }) {
        EXPECT_EQ(mDataSet->WriteEncodedBlock(0, 2, c.hasIndependent, c.null ? nullptr : c.text.constData()),
            c.result)
            << c.text.constData();
    }
    // A start far past the end would allocate the rows before it.
    EXPECT_EQ(mDataSet->WriteEncodedBlock(2 + ZDataSet::MaxEncodedBlockRows + 1, 2, true, good.constData()),
        InvalidOperation);
    // The number of rows in one block has the same limit; one row more is refused before the
    // length of the text could matter to the result.
    EXPECT_EQ(mDataSet->WriteEncodedBlock(0, ZDataSet::MaxEncodedBlockRows + 1, true, good.constData()),
        InvalidOperation);
    EXPECT_EQ(Values(), (QVector<double> { 0, 100 }));
    EXPECT_TRUE(mListener->mChanges.isEmpty());
}

TEST_F(ZDataSetEditTest, TextBlocksReplaceRowsOfOneSegmentAsOneChange)
{
    Make(Series(0, 4), false, MakeTextCache({ "a", "b", "c", "d" }));
    const QVector<ZTextValue> texts { ZTextValue(QStringLiteral("x")), ZTextValue(QStringLiteral("y")) };
    // Rows 1 and 2 get new texts and new times in one call, so one modification is heard. The time
    // of row 2 moves from 2 to 2.5.
    EXPECT_EQ(
        mDataSet->ReplaceTextValues(1, { V(1), V(2.5) }, texts, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mListener->mChanges, (QVector<Heard> { { 1, 2, ChangeModified, false } }));
    EXPECT_EQ(Times(), (QVector<double> { 0, 1, 2.5, 3 }));
    // Past the end, or with independent values of another length: refused, nothing changed.
    EXPECT_NE(mDataSet->ReplaceTextValues(3, { V(3), V(4) }, texts, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(
        mDataSet->ReplaceTextValues(0, { V(0) }, texts, ZDataSet::EditPolicy::Checked), InvalidOperation);
    // Read back after the two refused calls, so the untouched a and d also show that neither call
    // wrote part of its block.
    QStringList read;
    for (uint32_t row = 0; row < mDataSet->GetCount(); ++row) {
        ZTextValue text;
        mDataSet->GetDisplayValue(row, text);
        read << text.GetText();
    }
    EXPECT_EQ(read, QStringList({ "a", "x", "y", "d" }));
    EXPECT_EQ(mListener->mChanges.size(), 1);
}
