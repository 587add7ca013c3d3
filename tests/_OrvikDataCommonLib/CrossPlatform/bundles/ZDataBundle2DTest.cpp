/*
 * Checks how a bundle pairs an x column and a y column into rows, and what reads, appends, undos,
 * snapshots, statistics, searches and selection events make of those rows. The fixture registers
 * two measurements and a shared bundle; tests fill runs, bind them by token and read the effects
 * back from the bundle or the data sets. A time column starts from the token of the repository's
 * master time, usually with a run's id put on it. Statistics and nearest-row answers return
 * through a message queue attached to the test thread, so those tests wait for them.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/ScriptedBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// Group that the prediction calls ask of the y run: appends to a run in another group, and its
// deletion as a prediction, answer InvalidOperation.
constexpr int32_t PredictionGroup = 12;
// Group in which CreateSnapshot puts its data sets. Fill is also given it to make a run that
// counts as a snapshot already.
constexpr int32_t ScopeSnapshotGroup = 9;

class SnapshotOwner : public ZData::IDataBundleOwner
{
public:
    // The answer about the time offset is the one thing that varies between owners; the name is
    // fixed and a source replacement is refused whatever its id.
    explicit SnapshotOwner(bool wantsOffset)
        : mWantsOffset(wantsOffset)
    {
    }
    QString GetOwnerName() const override { return QStringLiteral("ZRenderSet"); }
    bool WantsSnapshotTimeOffset() const override { return mWantsOffset; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private:
    bool mWantsOffset;
};

// Two measurements and a two-column bundle over them, index-aligned so that rows are the values.
class ZDataBundle2DTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mX = Register(1007, "distance");
        mY = Register(1007, "force");
        mFace = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        ASSERT_NE(mFace, nullptr);
        // Mode 1 pairs by index, so row i is value i of x beside value i of y. A new bundle starts
        // in mode 3, which is why it is set here.
        mFace->SetAlignmentMode(1);
    }
    void TearDown() override
    {
        // The bundle goes back to the repository that made it before the base class tears its own
        // part down.
        mRepository->DeleteBundle(mFace);
        RepositoryTest::TearDown();
    }
    // A data set of the measurement holding values 0..count-1, writable unless asked otherwise.
    static ZDataToken Fill(WatchedMeasurement* source, int count, int32_t group = 1, bool readOnly = false,
        double zeroOffset = 0.0)
    {
        // Starts null and receives the new data set's id from CreateDataSet; the lookup and the
        // returned token both depend on it.
        QUuid made;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        source->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
        source->CreateDataSet(made, group, 1, QUuid::createUuid(), QStringLiteral("run"),
            ZDataSet::IndVarTime, readOnly, independent, dependent, zeroOffset);
        ZDataSet* run = source->GetDataSet(made);
        // Value i gets the time i * 0.1, so the value 5 lies at 0.5. The appends are forced
        // because a run made read-only has to be filled too.
        for (int value = 0; value < count; ++value)
            run->AppendValue(
                ZDataValue::MakeSet(value * 0.1), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        ZDataToken token = source->GetDataToken();
        // The id ties the token to this run, so binding it does not pick another run that an
        // earlier Fill gave the same measurement.
        token.SetDataSetID(made);
        return token;
    }
    // Counts one column's own values, which can be more than the rows both columns share.
    int Count(int column) { return mFace->GetInputNumberOfValues(column); }

    WatchedMeasurement* mX = nullptr;
    WatchedMeasurement* mY = nullptr;
    ZData::IDataBundle2D* mFace = nullptr;
};
} // namespace

TEST_F(ZDataBundle2DTest, ANewBundleHasTwoColumnsAlignedOnTimeWithPreview)
{
    // The fixture has already changed the alignment of mFace, so the starting settings have to be
    // read from a fresh bundle.
    ZData::IDataBundle* fresh = mRepository->CreateBundle2D(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetAlignmentMode(), 3);
    EXPECT_EQ(fresh->GetGenericTokenMode(), 3);
    EXPECT_TRUE(fresh->IsPreviewEnabled());
    EXPECT_EQ(fresh->GetPreviewAdapterType(), 25);
    EXPECT_EQ(fresh->GetNumberOfInputs(), 2);
    EXPECT_EQ(fresh->GetBundleKind(), 1);
    // The two columns are fixed: adding answers -1, and removing changes nothing even for the
    // valid index 0.
    EXPECT_EQ(fresh->AddInput(ZDataToken()), -1);
    fresh->RemoveInput(0);
    EXPECT_EQ(fresh->GetNumberOfInputs(), 2);
    mRepository->DeleteBundle(fresh);
}

TEST_F(ZDataBundle2DTest, BlockReadsCutToTheShorterColumnAndRefuseRowsOutside)
{
    mFace->SetInput(0, Fill(mX, 10));
    mFace->SetInput(1, Fill(mY, 7));
    struct Case
    {
        const char* name;
        int first;
        int count;
        int answer;
        // The count is passed by reference and written back. A successful read sets it to the rows
        // delivered, a refused first row leaves a positive count as it was, and a negative count
        // comes back as 0.
        int countAfter;
    };
    // With 10 values in x and 7 in y the last shared row is 6. First 5 with count 10 therefore
    // delivers rows 5 and 6, and the largest int is cut to 7 in the same way, while first 7 is
    // already outside although x has a value there.
    const Case cases[] = {
        { "cut to the shorter column", 5, 10, ZData::NoError, 2 },
        { "whole", 0, 7, ZData::NoError, 7 },
        { "count past 2^31 - 1", 0, std::numeric_limits<int>::max(), ZData::NoError, 7 },
        { "first at the shorter end", 7, 10, ZData::InvalidIndex, 10 },
        { "first -1", -1, 3, ZData::InvalidIndex, 3 },
        { "count 0", 2, 0, ZData::InvalidIndex, 0 },
        { "count -4", 2, -4, ZData::InvalidIndex, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = c.count;
        QVector<ZDataValue> x;
        QVector<ZDataValue> y;
        EXPECT_EQ(mFace->GetRawDataRange2D(c.first, count, x, y), c.answer);
        EXPECT_EQ(count, c.countAfter);
        if (c.answer == ZData::NoError) {
            ASSERT_EQ(x.size(), c.countAfter);
            ASSERT_EQ(y.size(), c.countAfter);
            // Both columns hold their row number, so a shifted block shows at its ends: from row 5
            // with two rows, x has to end at 6 and y has to begin at 5.
            EXPECT_EQ(x.last().GetValue(), c.first + c.countAfter - 1);
            EXPECT_EQ(y.first().GetValue(), c.first);
        }
    }
    // One row read where only y fails still answers.
    ZDataValue x;
    ZDataValue y;
    EXPECT_EQ(mFace->GetRawDataAtIndex2D(8, x, y), int(ZData::NoError));
    EXPECT_EQ(x.GetValue(), 8.0);
    // Row 12 lies beyond both columns, unlike row 8, which x still holds. The count of valid rows
    // stays that of the shorter column.
    EXPECT_EQ(mFace->GetRawDataAtIndex2D(12, x, y), int(ZData::InvalidIndex));
    EXPECT_EQ(mFace->GetNumberOfValidRows(), 7);
}

TEST_F(ZDataBundle2DTest, ColumnOperationsRefuseColumnsOtherThanXAndY)
{
    mFace->SetInput(0, Fill(mX, 3, PredictionGroup));
    mFace->SetInput(1, Fill(mY, 3, PredictionGroup));
    // These are the neighbours of the valid columns 0 and 1, one on each side.
    for (int column : { -1, 2 }) {
        SCOPED_TRACE(column);
        EXPECT_EQ(
            mFace->SetInputDataAtIndex(column, 0, ZDataValue::MakeSet(5), 0), int(ZData::InputIndexInvalid));
        EXPECT_EQ(
            mFace->SetInputStringAtIndex(column, 0, QStringLiteral("5"), 0), int(ZData::InputIndexInvalid));
        // The call gives no answer to check, so the values read from row 0 at the end of the test
        // have to show that it changed nothing there.
        mFace->StartInterpolation(0, ZDataValue::MakeSet(1), column);
        ZSelection x;
        ZSelection y;
        mFace->MakeValueSelections(column, ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), x, column,
            ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), y);
        // Both selections start without a bundle, and a refused column has to leave them so; a
        // caller can tell by the null pointer that no selection was made.
        EXPECT_EQ(x.mBundle, nullptr);
        EXPECT_EQ(y.mBundle, nullptr);
    }
    ZDataValue value;
    for (int column : { 0, 1 }) {
        // Row 0 still holds the 0 from Fill and not the 5 that was offered as a number and as
        // text.
        ASSERT_EQ(mFace->GetInputRawValueAtIndex(column, 0, value), int(ZData::NoError));
        EXPECT_EQ(value.GetValue(), 0.0);
    }
}

TEST_F(ZDataBundle2DTest, AppendsOfPredictionRowsAreUndoneOneCallAtATime)
{
    mFace->SetInput(0, Fill(mX, 0, PredictionGroup));
    mFace->SetInput(1, Fill(mY, 0, PredictionGroup));
    // What can be undone is a call and not a row. The two calls add two rows and then one, so the
    // first undo takes (3, 30) alone and the second takes both earlier rows together.
    EXPECT_EQ(mFace->AppendDataPoints({ ZDataValue::MakeSet(1), ZDataValue::MakeSet(2) },
                  { ZDataValue::MakeSet(10), ZDataValue::MakeSet(20) }),
        int(ZData::NoError));
    EXPECT_EQ(mFace->AppendDataPoint(ZDataValue::MakeSet(3), ZDataValue::MakeSet(30)), int(ZData::NoError));
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(Count(1), 3);

    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(0), 2);
    EXPECT_EQ(Count(1), 2);
    ZDataValue x;
    ZDataValue y;
    // Row 1 is the last row of the first call; reading (2, 20) there shows that the undo took from
    // the end and left the older rows alone.
    ASSERT_EQ(mFace->GetRawDataAtIndex2D(1, x, y), int(ZData::NoError));
    EXPECT_EQ(x.GetValue(), 2.0);
    EXPECT_EQ(y.GetValue(), 20.0);
    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(1), 0);
    // Nothing left to undo.
    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
}

TEST_F(ZDataBundle2DTest, AppendsBesideATimeColumnAreUndoneFromYOneCallAtATime)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    mFace->SetInput(0, time->GetDataToken());
    mFace->SetInput(1, mY->GetDataToken());
    // The tokens bound above were given no data set id. The prediction run is made before the
    // first append, since the appends need a y run in the prediction group.
    mFace->CreatePredictionDataSet();
    // The time column is y's own times: each call undoes the one y entry it made.
    for (int call = 0; call < 3; ++call) {
        // Call 0 appends the times 0 and 1, call 1 the times 2 and 3, call 2 the times 4 and 5,
        // with values ten times as large, so that row r always holds (r, 10 * r).
        const double at = 2.0 * call;
        ASSERT_EQ(mFace->AppendDataPoints({ ZDataValue::MakeSet(at), ZDataValue::MakeSet(at + 1) },
                      { ZDataValue::MakeSet(10 * at), ZDataValue::MakeSet(10 * at + 10) }),
            int(ZData::NoError));
    }
    ASSERT_EQ(Count(1), 6);
    // Each undo takes the two rows of one call. With 4 left, the last row has to be row 3 with (3,
    // 30), which shows that times and values were removed together.
    for (int left : { 4, 2, 0 }) {
        EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
        EXPECT_EQ(Count(1), left);
        ZDataValue x;
        ZDataValue y;
        if (left > 0) {
            ASSERT_EQ(mFace->GetRawDataAtIndex2D(left - 1, x, y), int(ZData::NoError));
            EXPECT_EQ(x.GetValue(), double(left - 1));
            EXPECT_EQ(y.GetValue(), 10.0 * (left - 1));
        }
    }
    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(1), 0);
}

TEST_F(ZDataBundle2DTest, AppendsThatCannotBeRecordedChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        int32_t yGroup;
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        int answer;
        // Rows that each column has to gain; 0 means that the call must leave neither rows nor a
        // record for the undo.
        int added;
    };
    // Unequal lengths are an error, but two empty vectors are a successful call that does nothing.
    // Not-a-number and infinity are accepted like other numbers, so that case adds both of its
    // rows.
    const Case cases[] = {
        { "lengths differ", PredictionGroup, { ZDataValue::MakeSet(1) }, {}, ZData::InvalidValue, 0 },
        { "empty", PredictionGroup, {}, {}, ZData::NoError, 0 },
        { "y outside the prediction group", 1, { ZDataValue::MakeSet(1) }, { ZDataValue::MakeSet(2) },
            ZData::InvalidOperation, 0 },
        { "not a number and infinite", PredictionGroup, { ZDataValue::MakeSet(nan), ZDataValue::MakeSet(1) },
            { ZDataValue::MakeSet(2), ZDataValue::MakeSet(infinity) }, ZData::NoError, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case binds fresh runs of one row, so the counts start from 1 and do not depend on
        // the case before.
        mFace->SetInput(0, Fill(mX, 1, PredictionGroup));
        mFace->SetInput(1, Fill(mY, 1, c.yGroup));
        EXPECT_EQ(mFace->AppendDataPoints(c.xs, c.ys), c.answer);
        EXPECT_EQ(Count(0), 1 + c.added);
        EXPECT_EQ(Count(1), 1 + c.added);
        if (c.added == 0) {
            // Nothing was recorded either: the undo finds nothing of this call.
            EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
            // The one row came from Fill and not from an append through the bundle, so the undo
            // must not reach back to it.
            EXPECT_EQ(Count(0), 1);
        }
    }
    ZDataValue x;
    ZDataValue y;
    // The runs of the last case are still bound: row 0 is from Fill, row 1 has the x that is not a
    // number, and row 2 is (1, infinity).
    ASSERT_EQ(mFace->GetRawDataAtIndex2D(2, x, y), int(ZData::NoError));
    EXPECT_TRUE(std::isinf(y.GetValue()));
}

TEST_F(ZDataBundle2DTest, AYColumnThatRefusesAppendsLeavesXAsItWas)
{
    mFace->SetInput(0, Fill(mX, 2, PredictionGroup));
    // Only y is read-only. Had the append written x before y refused, x would be left with three
    // rows and the two columns would no longer match.
    mFace->SetInput(1, Fill(mY, 2, PredictionGroup, true));
    const int answer = mFace->AppendDataPoint(ZDataValue::MakeSet(5), ZDataValue::MakeSet(50));
    EXPECT_EQ(answer, int(ZData::DataIsReadOnly));
    EXPECT_EQ(Count(0), 2);
    EXPECT_EQ(Count(1), 2);
    // The refused call left no record, so this undo answers NoError and takes none of x's two
    // rows.
    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(0), 2);
}

TEST_F(ZDataBundle2DTest, ASnapshotUnderAnOwnerThatAsksForItStartsAtZeroTimeOnce)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    // The last argument gives the run a zero offset of 2.5, which the offset adapter is expected
    // to cancel.
    const ZDataToken snapshot = Fill(mY, 4, ScopeSnapshotGroup, false, 2.5);
    struct Case
    {
        bool wants;
        int adapters;
    };
    for (const Case& c : { Case { true, 1 }, Case { false, 0 } }) {
        SCOPED_TRACE(c.wants);
        // The bundle is created with a pointer to this owner, which lives until the end of the
        // loop pass and so outlasts the DeleteBundle there.
        SnapshotOwner owner(c.wants);
        auto* face = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(&owner));
        ASSERT_NE(face, nullptr);
        // y is bound before the time column, so the snapshot is already in place when the time
        // token that names it arrives.
        face->SetInput(1, snapshot);
        ZDataToken timeToken = time->GetDataToken();
        timeToken.SetDataSetID(snapshot.GetDataSetID());
        face->SetInput(0, timeToken);
        face->SetInput(0, timeToken);
        // Binding x a second time and setting the burst mode must not stack another offset on the
        // first; two of them would shift the times by -5.
        face->SetBurstMode(0);
        ZDataInput* x = static_cast<ZDataBundle2D*>(face)->GetInputAt(0);
        int found = 0;
        // The chain is walked from the input upstream to its end, and each offset adapter is
        // counted, so a duplicate is found wherever it sits.
        for (ZDataAdapter* adapter = x->GetUpstream(); adapter; adapter = adapter->GetUpstream()) {
            if (auto* offset = dynamic_cast<ZAdapterOffset*>(adapter)) {
                ++found;
                EXPECT_EQ(offset->GetAdapterType(), 1012);
                // This is the zero offset of 2.5 negated, which brings the start of the snapshot
                // to zero.
                EXPECT_EQ(offset->GetOffset(), -2.5);
            }
        }
        EXPECT_EQ(found, c.adapters);
        mRepository->DeleteBundle(face);
    }
}

TEST_F(ZDataBundle2DTest, ASnapshotTakesTheColumnsThatAreNotTime)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    const ZDataToken run = Fill(mY, 4);
    ZDataToken timeToken = time->GetDataToken();
    timeToken.SetDataSetID(run.GetDataSetID());
    struct Case
    {
        const char* name;
        ZDataToken x;
        // Tells whether mX has to gain a snapshot data set as well. A time column gets none, since
        // its times go into the data set made for y.
        bool xTaken;
    };
    const Case cases[] = {
        { "x is time", timeToken, false },
        { "x is a measurement", Fill(mX, 4), true },
    };
    // Each case has its own snapshot number, so the lookup in mX by group and number speaks of
    // that case alone.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mFace->SetInput(1, run);
        mFace->SetInput(0, c.x);
        mFace->CompleteAlignment(4, false);
        // A snapshot is made from aligned rows, so the test first makes sure that there are some;
        // otherwise a failure below would say little.
        ASSERT_GT(mFace->GetNumberOfRows(), 0);
        QUuid snapshotId;
        EXPECT_EQ(
            mFace->CreateSnapshot(snapshotId, number, QStringLiteral("%1 snapshot %2")), int(ZData::NoError));
        ASSERT_FALSE(snapshotId.isNull());
        // The id handed back is looked up in y's measurement, which is a sampled column in both
        // cases, whereas mX is searched by group and number.
        ZDataSet* made = mY->GetDataSet(snapshotId);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetDataGroup(), ScopeSnapshotGroup);
        EXPECT_EQ(made->GetCount(), 4u);
        EXPECT_EQ(mX->FindDataSet(ScopeSnapshotGroup, number) != nullptr, c.xTaken);
        ++number;
    }
}

TEST_F(ZDataBundle2DTest, AnUndoWhoseDeletionFailedKeepsItsRowsForASecondTry)
{
    const ZDataToken xRun = Fill(mX, 0, PredictionGroup);
    const ZDataToken yRun = Fill(mY, 0, PredictionGroup);
    mFace->SetInput(0, xRun);
    mFace->SetInput(1, yRun);
    ASSERT_EQ(mFace->AppendDataPoints({ ZDataValue::MakeSet(1), ZDataValue::MakeSet(2) },
                  { ZDataValue::MakeSet(10), ZDataValue::MakeSet(20) }),
        int(ZData::NoError));
    // Someone else took the y rows: the undo takes x's and fails on y's.
    ZDataSet* y = mY->GetDataSet(yRun.GetDataSetID());
    QUuid none;
    // The rows are deleted on the data set itself and not through the bundle, whose record of the
    // append still names both of them.
    ASSERT_EQ(y->DeleteData(none, 0, 1, false), uint32_t(ZData::NoError));
    EXPECT_NE(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(0), 0);

    // With the rows back the second call removes y's rows only; x's are not taken twice.
    y->AppendValues({ ZDataValue::MakeSet(0), ZDataValue::MakeSet(1) },
        { ZDataValue::MakeSet(10), ZDataValue::MakeSet(20) }, ZDataSet::EditPolicy::Forced);
    // y has its two rows back and x is empty, so the second undo has to work from what remained of
    // the first and not from the whole call.
    ASSERT_EQ(Count(1), 2);
    EXPECT_EQ(mFace->UndoAppendData(), int(ZData::NoError));
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(0), 0);
}

TEST_F(ZDataBundle2DTest, ASelectionEventGoesOutOnceForEachColumnOfItsRun)
{
    const ZDataToken shared = Fill(mY, 3);
    const ZDataToken other = Fill(mX, 3);
    struct Heard : ZEventHandlerHost
    {
        int count = 0;
        // Counts raises and not selections, so one selection that concerns both columns is counted
        // twice.
        void OnApplied(ZData::IDataBundle&, ZData::ZSelectionEventArgs&) { ++count; }
    } heard;
    mFace->SelectionApplied1.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnApplied));
    // ApplySelectionAdded is called on the concrete class, while the listener is attached through
    // the interface; both are the same bundle.
    auto* bundle = static_cast<ZDataBundle2D*>(mFace);
    struct Case
    {
        const char* name;
        ZDataToken x;
        int raised;
    };
    const Case cases[] = {
        { "both columns read the run", shared, 2 },
        { "only y reads it", other, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mFace->SetInput(0, c.x);
        mFace->SetInput(1, shared);
        heard.count = 0;
        // The selection carries the token of y's run. The bundle compares it with each column in
        // turn, so binding that run to x as well brings a second raise.
        bundle->ApplySelectionAdded(ZData::ZSelectionEventArgs(ZSelection(QUuid::createUuid(), shared)));
        EXPECT_EQ(heard.count, c.raised);
    }
    heard.count = 0;
    // The token belongs to mY but names a data set that no column reads, so the same measurement
    // alone is no reason to raise the event.
    ZDataToken unrelated = mY->GetDataToken();
    unrelated.SetDataSetID(QUuid::createUuid());
    bundle->ApplySelectionAdded(ZData::ZSelectionEventArgs(ZSelection(QUuid::createUuid(), unrelated)));
    EXPECT_EQ(heard.count, 0);
}

TEST_F(ZDataBundle2DTest, TheStartValueOfATimeColumnIsThatOfTheOtherColumnsRun)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    const ZDataToken run = Fill(mY, 3);
    ZDataSet* yRun = mY->GetDataSet(run.GetDataSetID());
    ZDataToken timeToken = time->GetDataToken();
    timeToken.SetDataSetID(run.GetDataSetID());
    // The time token already names y's run, yet that is not enough to edit its times: the calls
    // below are refused until y itself is bound.
    mFace->SetInput(0, timeToken);
    // Without a run in y there is nothing to start.
    EXPECT_EQ(mFace->SetInputStartValue(0, 1.0), int(ZData::NoDataConnection));
    EXPECT_EQ(mFace->ShiftInputStartValue(0, 1.0), int(ZData::NoDataConnection));
    EXPECT_FALSE(mFace->IsInputRawDataEditable(0));
    mFace->SetInput(1, run);
    EXPECT_EQ(mFace->GetInputStartValue(0), 0.0);
    EXPECT_TRUE(mFace->IsInputRawDataEditable(0));

    // The time column moves the times of y's run, and y's values stay.
    NoticeCounter notices(*yRun);
    ASSERT_EQ(mFace->SetInputStartValue(0, 5.0), int(ZData::NoError));
    EXPECT_EQ(mFace->GetInputStartValue(0), 5.0);
    ASSERT_EQ(mFace->ShiftInputStartValue(0, 1.0), int(ZData::NoError));
    EXPECT_EQ(mFace->GetInputStartValue(0), 6.0);
    // There is one notice for the set and one for the shift, although each of them moves three
    // times.
    EXPECT_EQ(notices.mCount, 2);
    const QVector<double> times = ReadTimes(*yRun);
    ASSERT_EQ(times.size(), 3);
    // The times 0, 0.1 and 0.2 are moved to start at 5 and then shifted by 1, so the third ends at
    // 6.2.
    EXPECT_NEAR(times[2], 6.2, 1e-9);
    EXPECT_EQ(ReadValues(*yRun), (QVector<double> { 0.0, 1.0, 2.0 }));
    // Each change is one transaction of y's run. Recovering the newest takes back the shift alone,
    // from 6 to 5, and leaves the one of the set.
    EXPECT_EQ(yRun->GetTransactionCount(), 2);
    ASSERT_EQ(yRun->RecoverOffset(yRun->GetNewestTransactionID()), ZData::NoError);
    EXPECT_EQ(mFace->GetInputStartValue(0), 5.0);

    // Refused values change nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(mFace->SetInputStartValue(0, nan), int(ZData::InvalidValue));
    EXPECT_EQ(mFace->ShiftInputStartValue(0, nan), int(ZData::InvalidValue));
    // The refusal holds for y's own column as well as for the time column.
    EXPECT_EQ(mFace->SetInputStartValue(1, nan), int(ZData::InvalidValue));
    EXPECT_EQ(mFace->GetInputStartValue(0), 5.0);
    // A refused value must not leave a transaction behind either, or a later recovery would take
    // back a change that never happened.
    EXPECT_EQ(yRun->GetTransactionCount(), 1);

    // An adapter that computes y's values leaves its times alone.
    ASSERT_TRUE(mFace->SetInputAdapter(1, ZAdapterSetting(ZAdapterSetting::ActionAdd, 1007, 1.5)));
    // The question is about column 0, but the answer changes with the adapter on column 1, because
    // the time column edits the times of y's run.
    EXPECT_FALSE(mFace->IsInputRawDataEditable(0));
}

TEST_F(ZDataBundle2DTest, EachColumnsStatisticsCountOnlyTheRowsBothColumnsHold)
{
    // The statistics' results come back through this thread's queue.
    WinThreadWithMessageQueue mainQueue;
    // The queue has to be attached before the statistics are restarted, since their results are
    // handed to this thread through it.
    mainQueue.Attach(QThread::currentThread());
    mFace->SetInput(0, Fill(mX, 10));
    const ZDataToken yRun = Fill(mY, 7);
    mFace->SetInput(1, yRun);
    // Gives each result up to five seconds. The record's entries are read only once it is
    // complete; the count has to match exactly and the mean within 1e-9.
    const auto settled = [&](int column, double count, double mean) {
        return QTest::qWaitFor(
            [&] {
                const ZStatisticsRecord record = mFace->GetInputStatistics(column);
                const QList<ZPhysicalQuantity>& entries = record.mStatistics;
                return record.mComplete && entries[ZDataStatistics::Count].GetValue() == count
                    && std::abs(entries[ZDataStatistics::Mean].GetValue() - mean) < 1e-9;
            },
            5000);
    };
    for (int column : { 0, 1 })
        mFace->RestartInputStatistics(column);
    // The shared rows 0 to 6 sum to 21, and 21 over 7 gives 3. Counting x's ten values on their
    // own would give 4.5.
    EXPECT_TRUE(settled(0, 7, 3.0)) << "x counted rows y does not hold";
    EXPECT_TRUE(settled(1, 7, 3.0));

    // Rows the partner fills later join the other column's statistics; a row it holds no number
    // in stays out of both.
    ZDataSet* run = mY->GetDataSet(yRun.GetDataSetID());
    ASSERT_NE(run, nullptr);
    // y gains rows 7, 8 and 9, with no number in row 8. Each time is worked out from the current
    // count, which keeps the spacing at 0.1.
    for (double value : { 7.0, std::nan(""), 9.0 })
        run->AppendValue(ZDataValue::MakeSet(run->GetCount() * 0.1), ZDataValue::MakeSet(value),
            ZDataSet::EditPolicy::Forced);
    // The values 0 to 9 sum to 45; without row 8 there remain 37 over 9 rows. The same holds for
    // x, although x does have a number in row 8.
    EXPECT_TRUE(settled(0, 9, 37.0 / 9));
    EXPECT_TRUE(settled(1, 9, 37.0 / 9));
}

TEST_F(ZDataBundle2DTest, ASnapshotTakesTheFrameWindowOrTheSegmentRead)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    const ZDataToken run = Fill(mY, 100);
    ZDataToken timeToken = time->GetDataToken();
    timeToken.SetDataSetID(run.GetDataSetID());
    mFace->SetInput(1, run);
    mFace->SetInput(0, timeToken);
    struct Case
    {
        const char* name;
        int burstMode;
        bool framed;
        uint32_t count;
        double firstValue;
    };
    const Case cases[] = {
        { "frames read from the one finished segment", 1, false, 100, 0.0 },
        { "a frame window", 0, true, 11, 45.0 },
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same bundle, so the second has to switch the burst mode back to 0
        // before it adds its frame adapter.
        mFace->SetBurstMode(c.burstMode);
        if (c.framed) {
            auto* frame = new ZFrameAdapter(false, false);
            // The adapter is handed over here and not deleted by the test; the pointer is used
            // afterwards just to set the frame.
            mFace->AddInputAdapter(1, frame);
            // Spans of 0.5 around the frame time 5.0 cover 4.5 to 5.5, and with rows 0.1 apart
            // these are rows 45 to 55, eleven in all. The range is asserted before the snapshot is
            // taken, so a wrong window is not mistaken for a wrong snapshot.
            frame->SetSpans(0.5, 0.5);
            frame->SetFrameTime(5.0);
            int32_t first = -1;
            int32_t last = -1;
            frame->GetRowRange(first, last);
            ASSERT_EQ(first, 45);
            ASSERT_EQ(last, 55);
        }
        mFace->CompleteAlignment(100, false);
        QUuid snapshotId;
        ASSERT_EQ(mFace->CreateSnapshot(snapshotId, number++, QStringLiteral("%1 %2")), int(ZData::NoError));
        ZDataSet* made = mY->GetDataSet(snapshotId);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetCount(), c.count);
        ZDataValue value;
        ASSERT_EQ(made->GetValue(0, value), uint32_t(ZData::NoError));
        // Values equal their row numbers in the source run, so 45 shows that the copy starts at
        // the first row of the window, and 0 that it starts with the run.
        EXPECT_EQ(value.GetValue(), c.firstValue);
    }
}

TEST_F(ZDataBundle2DTest, AFileNamesTheSharedTimeMeasurementNotTheBundlesOwn)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    const ZDataToken run = Fill(mY, 4);
    ZDataToken timeToken = time->GetDataToken();
    timeToken.SetDataSetID(run.GetDataSetID());
    mFace->SetInput(1, run);
    mFace->SetInput(0, timeToken);
    // Binding the master's token gives the bundle a time source of its own, with an id other than
    // the master's. That id belongs to this one bundle, so the saved element has to carry the
    // master's instead.
    const QUuid ownTime = mFace->GetInputToken(0).GetEUID();
    ASSERT_NE(ownTime, time->GetEUID());

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    mFace->Save(element);
    const QDomElement saved = element.firstChildElement(QStringLiteral("BundleInput"));
    EXPECT_EQ(QUuid(saved.attribute(QStringLiteral("BundleMeasID"))), time->GetEUID());

    // The second bundle is loaded while the first still exists, so it has to make a third time
    // source and may share neither the master nor the first bundle's own.
    ZData::IDataBundle* loaded = mRepository->CreateBundle2D(nullptr);
    loaded->Load(element);
    const QUuid loadedTime = loaded->GetInputToken(0).GetEUID();
    EXPECT_NE(loadedTime, time->GetEUID());
    EXPECT_NE(loadedTime, ownTime);
    // The new time source is found through the repository by its id, so it is registered there and
    // not merely held by the bundle.
    auto* follower = dynamic_cast<ZData::IIndependentMeasurement*>(mRepository->FindDataSource(loadedTime));
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->GetIndependentKind(), ZData::IIndependentMeasurement::TimeKind);
    mRepository->DeleteBundle(loaded);
}

namespace {
// The rows of the bundle's nearest-point answers, -1 for none.
struct NearestRows : ZEventHandlerHost
{
    explicit NearestRows(ZData::IDataBundle& bundle)
    {
        bundle.NearestPointFound.AddHandler(ZTwoArgDelegate(this, &NearestRows::OnFound));
    }
    bool WaitFor(int count)
    {
        // Waiting this way keeps the event loop running, which the queued answers need. It ends as
        // soon as at least this many have come, so callers compare the whole list afterwards to
        // catch one too many.
        return QTest::qWaitFor([&] { return rows.size() >= count; }, 2000);
    }
    void OnFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
    {
        rows << args.mRow;
        dataSets << args.mDataSetId;
    }
    QVector<int> rows;
    // Filled in step with rows, but the tests clear rows alone, so only the last entries of the
    // two are sure to belong together.
    QVector<QUuid> dataSets;
};
} // namespace

TEST_F(ZDataBundle2DTest, TheNearestRowWeighsYByTheRatioAndOnlyTheLatestRequestIsAnswered)
{
    // The finder's answers come back through this thread's queue.
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    mFace->SetInput(0, Fill(mX, 10));
    const ZDataToken yRun = Fill(mY, 10);
    mFace->SetInput(1, yRun);
    NearestRows heard(*mFace);
    // Rows are (i, i); the target (3.4, 7) lies nearest row 3 in x alone and row 7 in y alone.
    struct Case
    {
        const char* name;
        double ratio;
        int row;
    };
    // With equal weights the squared distance of row 5 is 1.6 * 1.6 + 2 * 2 = 6.56, against 7.76
    // for row 6 and 9.36 for row 4. At ratio 0 just x counts, and 3.4 is closest to 3; at 100 a
    // miss of one in y outweighs the whole distance in x, so row 7 wins.
    const Case cases[] = {
        { "equal weights", 1.0, 5 },
        { "y weighs nothing", 0.0, 3 },
        { "y weighs a hundredfold", 100.0, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.rows.clear();
        mFace->FindNearestPoint(3.4, 7.0, 1.0, c.ratio, false);
        // The request returns before its answer is delivered; listeners are called later, when the
        // event loop runs.
        EXPECT_TRUE(heard.rows.isEmpty());
        ASSERT_TRUE(heard.WaitFor(1));
        EXPECT_EQ(heard.rows, QVector<int> { c.row });
    }
    EXPECT_EQ(heard.dataSets.last(), yRun.GetDataSetID());

    // A newer request drops the older one's answer; a third shows that none came in between.
    heard.rows.clear();
    mFace->FindNearestPoint(0.0, 0.0, 1.0, 1.0, false);
    // Both requests are made before the event loop runs again. Row 0, the answer to the first,
    // could therefore only come late, and the full list of 9 and 4 leaves no place for it.
    mFace->FindNearestPoint(9.0, 9.0, 1.0, 1.0, false);
    ASSERT_TRUE(heard.WaitFor(1));
    mFace->FindNearestPoint(4.0, 4.0, 1.0, 1.0, false);
    ASSERT_TRUE(heard.WaitFor(2));
    EXPECT_EQ(heard.rows, (QVector<int> { 9, 4 }));

    // After a cancel the bundle still answers.
    heard.rows.clear();
    mFace->CancelFindNearestPoint();
    mFace->FindNearestPoint(2.0, 2.0, 1.0, 1.0, false);
    ASSERT_TRUE(heard.WaitFor(1));
    EXPECT_EQ(heard.rows.last(), 2);
}

TEST_F(ZDataBundle2DTest, ANearestSearchOfADeletedOrEmptyBundleAnswersSafely)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    // Without rows the answer says no row.
    NearestRows heard(*mFace);
    // No column is bound, yet an answer has to come, or a listener would wait for it in vain.
    mFace->FindNearestPoint(1.0, 1.0, 1.0, 1.0, false);
    ASSERT_TRUE(heard.WaitFor(1));
    EXPECT_EQ(heard.rows, QVector<int> { -1 });

    // Deleted while its worker reads the rows: the worker ends before the inputs go (ASan).
    auto* doomed = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(doomed, nullptr);
    // This bundle does not come from the fixture and starts in mode 3, so it needs the same index
    // alignment as mFace.
    doomed->SetAlignmentMode(1);
    doomed->SetInput(0, Fill(mX, 200000));
    doomed->SetInput(1, Fill(mY, 200000));
    NearestRows doomedHeard(*doomed);
    // The target is the last of 200000 rows and the deletion follows at once, so the search can
    // still be running when the bundle goes.
    doomed->FindNearestPoint(199999.0, 199999.0, 1.0, 1.0, false);
    mRepository->DeleteBundle(doomed);
    // An answer posted before the deletion would be delivered by these two calls. The listener of
    // the deleted bundle has to stay empty, and the one on mFace keeps its single answer.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(doomedHeard.rows.isEmpty());
    EXPECT_EQ(heard.rows.size(), 1);
}

namespace {
// Reports the natural independent variable it is given for every data set.
class NaturalMeasurement : public WatchedMeasurement
{
public:
    NaturalMeasurement()
        : WatchedMeasurement(1007, QStringLiteral("natural"))
    {
    }
    int32_t GetDataSetNaturalIndependentVariable(const QUuid&, QUuid& sourceId) const override
    {
        // The data set asked about is ignored. The source id is written for every kind, also where
        // it is null, and the test changes both members between its cases.
        sourceId = mSourceId;
        return mKind;
    }
    int32_t mKind = 0;
    QUuid mSourceId;
};
} // namespace

TEST_F(ZDataBundle2DTest, TheNaturalIndependentColumnIsBoundByTheKindTheSourcedColumnReports)
{
    auto* natural = new NaturalMeasurement;
    // The repository receives the object here, and the test does not delete it.
    mRepository->AddDataSource(natural);
    const ZDataToken run = Fill(natural, 3);
    // The x column's measurement: runs 2 and 1, and its data set of the natural one's run.
    ZDataSet* xSecond = mX->Add(2);
    // Run 2 was added before run 1, so the expected "first data set" is the one with the lowest
    // run number and not the one added first.
    ZDataSet* xFirst = mX->Add(1);
    // Takes over the id of the natural measurement's run, as two measurements recorded together
    // would share it; the case of the same run is found by this id.
    ZDataSet* xSameRun = mX->Add(3, 1, run.GetDataSetID());
    WatchedMeasurement* empty = Register(1007, "empty");
    const QUuid unknown = QUuid::createUuid();
    struct Case
    {
        const char* name;
        int32_t kind;
        QUuid sourceId;
        // The column that was bound, so 0 stands for x, or -1 when nothing was bound.
        int answer;
        ZData::IDataSource* boundSource;
        QUuid boundDataSet;
    };
    // The time case carries no source id, while kinds 4 and 5 look theirs up in the repository. A
    // source that is unknown or has no data sets leads to -1, as does a kind that names no
    // variable.
    const Case cases[] = {
        { "time: the time measurement on the same run", 1, {}, 0, mRepository->GetMasterTime(),
            run.GetDataSetID() },
        { "a source of its own, its first data set", 4, mX->GetEUID(), 0, mX, xFirst->GetID() },
        { "a source of its own, the same run", 5, mX->GetEUID(), 0, mX, xSameRun->GetID() },
        { "a source of its own without data sets", 4, empty->GetEUID(), -1, nullptr, {} },
        { "a source the repository does not know", 5, unknown, -1, nullptr, {} },
        { "no natural independent variable", 3, {}, -1, nullptr, {} },
    };
    ASSERT_EQ(xSameRun->GetID(), run.GetDataSetID());
    ASSERT_NE(xSecond->GetID(), xFirst->GetID());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Binding needs a column without a source, so x is emptied again after the case before.
        mFace->ClearInput(0);
        mFace->SetInput(1, run);
        natural->mKind = c.kind;
        natural->mSourceId = c.sourceId;
        EXPECT_EQ(mFace->BindNaturalIndependentInput(), c.answer);
        if (c.answer == -1) {
            // A failed binding has to leave x empty and not half bound to a source without a data
            // set.
            EXPECT_EQ(mFace->GetInputDataSource(0), nullptr);
            continue;
        }
        ZData::IDataSource* bound = mFace->GetInputDataSource(0);
        ASSERT_NE(bound, nullptr);
        // The time measurement is the bundle's own follower of the repository's.
        if (c.boundSource == mRepository->GetMasterTime())
            EXPECT_EQ(bound->GetSourceType(), c.boundSource->GetSourceType());
        else
            EXPECT_EQ(bound, c.boundSource);
        EXPECT_EQ(mFace->GetInputToken(0).GetDataSetID(), c.boundDataSet);
    }

    // Both columns sourced: nothing to bind.
    mFace->SetInput(0, xFirst->GetToken());
    // This kind and source could be bound in the table above, so the -1 comes from both columns
    // being taken.
    natural->mKind = 4;
    natural->mSourceId = mX->GetEUID();
    EXPECT_EQ(mFace->BindNaturalIndependentInput(), -1);
}

TEST_F(ZDataBundle2DTest, ASnapshotOfARunRecordedInSeveralSegmentsTakesThemAll)
{
    struct Case
    {
        const char* name;
        double period; // 0: stored times
    };
    const Case cases[] = {
        { "stored times", 0.0 },
        { "times at a fixed interval", 0.1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run of five values, continued later in a segment of three.
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // The flag and the period go together: a positive period asks for times at an interval,
        // and 0 for times stored one by one.
        const bool interval = c.period > 0.0;
        mY->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, c.period, interval);
        mY->CreateDataSet(id, 1, 1, QUuid::createUuid(), QStringLiteral("run"), ZDataSet::IndVarTime, false,
            independent, dependent, c.period);
        ZDataSet* run = mY->GetDataSet(id);
        ASSERT_NE(run, nullptr);
        const auto append = [run](double time, double value) {
            run->AppendValue(
                ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        };
        for (int i = 0; i < 5; ++i)
            append(i * 0.1, i);
        mY->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, c.period, interval);
        // The dependent storage comes first here, while CreateStoragesForType and CreateDataSet
        // take the independent one first. Both pointers were filled anew for this segment, as the
        // first pair already belongs to the run.
        run->AppendSegment(dependent, independent);
        // The second segment starts at 10.0 and not at 0.5, where the first would go on. A
        // snapshot that counted all times from one start would give row 5 a wrong time.
        for (int i = 0; i < 3; ++i)
            append(10.0 + i * 0.1, 50 + i);
        ASSERT_EQ(run->GetSegmentCount(), 2);
        ASSERT_EQ(run->GetCount(), 8u);

        ZDataToken time = mRepository->GetMasterTime()->GetDataToken();
        time.SetDataSetID(id);
        mFace->SetInput(1, run->GetToken());
        mFace->SetInput(0, time);
        mFace->CompleteAlignment(100, false);
        QUuid snapshotId;
        ASSERT_EQ(mFace->CreateSnapshot(snapshotId, 1, QStringLiteral("%1")), int(ZData::NoError));
        ZDataSet* made = mY->GetDataSet(snapshotId);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetCount(), 8u);
        const std::vector<double> times { 0.0, 0.1, 0.2, 0.3, 0.4, 10.0, 10.1, 10.2 };
        const std::vector<double> values { 0, 1, 2, 3, 4, 50, 51, 52 };
        for (uint32_t row = 0; row < 8; ++row) {
            ZDataValue t;
            ZDataValue v;
            ASSERT_EQ(made->GetIndependentValue(row, t), uint32_t(ZData::NoError));
            ASSERT_EQ(made->GetValue(row, v), uint32_t(ZData::NoError));
            // Times may be worked out from the interval and are compared within a tolerance;
            // values are copied and have to match exactly.
            EXPECT_NEAR(t.GetValue(), times[row], 1e-9) << "row " << row;
            EXPECT_EQ(v.GetValue(), values[row]) << "row " << row;
        }
        // Both columns are emptied, so the next case does not start from a run of this one.
        mFace->ClearInput(0);
        mFace->ClearInput(1);
    }
}

TEST_F(ZDataBundle2DTest, OneRowReadsAnswerForBothColumnsAndTheLatestOnlyWhileCollecting)
{
    mFace->SetInput(0, Fill(mX, 10));
    mFace->SetInput(1, Fill(mY, 7));
    mFace->CompleteAlignment(7, false);
    ZDataValue x;
    ZDataValue y;
    // The last row is the last one both columns hold, row 6, although x goes on to 9.
    ASSERT_EQ(mFace->GetLastRawData2D(x, y), int(ZData::NoError));
    EXPECT_EQ(x.GetValue(), 6.0);
    EXPECT_EQ(y.GetValue(), 6.0);
    QVariant shownX;
    QVariant shownY;
    EXPECT_EQ(mFace->GetDataAtIndex2D(3, shownX, shownY), int(ZData::NoError));
    EXPECT_TRUE(shownX.isValid() && shownY.isValid());
    EXPECT_EQ(mFace->GetDataAtIndex2D(-1, shownX, shownY), int(ZData::InvalidIndex));
    // y evaluated at its own independent value: rows lie 0.1 apart.
    ZDataValue evaluated;
    ASSERT_EQ(mFace->GetDependentValueAt(ZDataValue::MakeSet(0.5), evaluated), int(ZData::NoError));
    // The value 5 was stored at the time 0.5. The x column plays no part here, since y is looked
    // up by the times of its own run.
    EXPECT_DOUBLE_EQ(evaluated.GetValue(), 5.0);
    // Nothing is collected: the latest values are not there, and what the caller held is cleared.
    EXPECT_EQ(mFace->GetLatestRawData2D(x, y), int(ZData::ValueNotFound));
    EXPECT_TRUE(x.IsUnset());
    EXPECT_TRUE(y.IsUnset());
}

TEST_F(ZDataBundle2DTest, APredictionRunIsDeletedRecoverablyAndComesBackOnRestore)
{
    // Registered with 1000, where mX and mY have 1007; a run of mY is refused because it is no
    // sensor measurement.
    WatchedMeasurement* sensor = Register(1000, "voltage");
    struct Case
    {
        const char* name;
        WatchedMeasurement* y;
        int32_t group;
        bool connected;
        int answer;
    };
    const Case refused[] = {
        { "x not connected", sensor, PredictionGroup, false, ZData::NoDataConnection },
        { "outside the prediction group", sensor, 1, true, ZData::InvalidOperation },
        { "no sensor measurement", mY, PredictionGroup, true, ZData::UninitializedStorage },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // The bundle keeps its x column from one case to the next, so it is emptied before each,
        // and the unconnected case really has none.
        mFace->ClearInput(0);
        if (c.connected)
            mFace->SetInput(0, Fill(mX, 2, PredictionGroup));
        const ZDataToken y = Fill(c.y, 2, c.group);
        mFace->SetInput(1, y);
        EXPECT_EQ(mFace->DeletePredictionDataSet(), c.answer);
        // A refusal must not remove the run on its way out.
        EXPECT_NE(c.y->LookupDataSet(y.GetDataSetID()), nullptr) << "left in place";
    }
    mFace->SetInput(0, Fill(mX, 2, PredictionGroup));
    const ZDataToken y = Fill(sensor, 2, PredictionGroup);
    mFace->SetInput(1, y);
    EXPECT_EQ(mFace->DeletePredictionDataSet(), int(ZData::NoError));
    // The run can no longer be looked up, but its id is kept in the token here, and the restore
    // has to bring it back under that same id.
    EXPECT_EQ(sensor->LookupDataSet(y.GetDataSetID()), nullptr);
    mFace->RestorePredictionDataSet();
    EXPECT_NE(sensor->LookupDataSet(y.GetDataSetID()), nullptr);
    // The stack is empty again: a second restore does nothing.
    mFace->RestorePredictionDataSet();
    EXPECT_NE(sensor->LookupDataSet(y.GetDataSetID()), nullptr);
}

namespace {
// "updated HIGH COUNT" or "activated" per selection event the bundle raises.
class AnnouncedSelections : public ZEventHandlerHost
{
public:
    explicit AnnouncedSelections(ZData::IDataBundle& bundle)
    {
        // Both events write to one list, so their order relative to each other can be compared as
        // well as their number.
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &AnnouncedSelections::OnUpdated));
        bundle.SelectionApplied3.AddHandler(ZTwoArgDelegate(this, &AnnouncedSelections::OnActivated));
    }
    QStringList mLines;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        // The lower end of the range is 0 throughout, so the upper end and the count are enough to
        // tell the states apart.
        mLines << QStringLiteral("updated %1 %2")
                      .arg(args.mSelection.mUpperValue.GetValue())
                      .arg(args.mSummary.mCount);
    }
    void OnActivated(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
    {
        mLines << QStringLiteral("activated");
    }
};
} // namespace

// A change of a selection reaches the queue once from the selection's set and once from its scope,
// and a graph's tool hands each new range over twice: listeners hear each state once. A state handed
// over after it was announced (a forced hand-over), a new summary, or the same state after another
// selection task is announced again.
TEST_F(ZDataBundle2DTest, AStateOfASelectionWaitingTwiceInTheQueueIsAnnouncedOnce)
{
    // Its tasks run when the test calls RunAttributeTask, so several can wait in the queue
    // together, which is the situation under test.
    ScriptedBundle2D bundle;
    bundle.SetInput(1, Fill(mY, 5));
    const ZDataToken token = bundle.GetTokenOfInput(*bundle.GetInputAt(1));
    // Keeps the selection as it was before it got a range; the copy changed below shares its id,
    // so both are states of one selection.
    ZSelection before(QUuid::createUuid(), token);
    ZSelection selection = before;
    AnnouncedSelections heard(bundle);
    using Args = ZUpdateAlignedDataAttributeTaskArgs;
    const auto update = [&](double high, int count = 0, const ZSelection& previous = ZSelection()) {
        // The captured selection is changed before the arguments are built. When it is also passed
        // as the previous one, both are therefore the same state, as in a hand-over without
        // change.
        selection.SetValueRange(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(high));
        ZSelectionSummary summary;
        summary.mCount = count;
        bundle.QueueAttributeTask(1,
            std::make_unique<Args>(token, -1, -1, Args::SelectionUpdated,
                ZData::ZSelectionUpdatedEventArgs(selection, previous, summary)));
    };
    const auto runAll = [&] {
        // Twenty is more than the tasks waiting at any point of this test, so the last calls meet
        // an empty queue.
        for (int task = 0; task < 20; ++task)
            bundle.RunAttributeTask();
    };

    update(2, 0, before); // from the set
    update(2, 0, before); // from the scope
    update(2, 0, selection); // handed over again unchanged
    runAll();
    EXPECT_EQ(heard.mLines, QStringList { "updated 2 0" });

    heard.mLines.clear();
    update(2); // forced: queued after the announcement
    update(3);
    update(3);
    update(3, 4); // the points found
    runAll();
    // Four tasks give three lines: the two equal updates to 3 become one, while the third has the
    // same range but a new count and is kept.
    EXPECT_EQ(heard.mLines, (QStringList { "updated 2 0", "updated 3 0", "updated 3 4" }));

    heard.mLines.clear();
    update(3, 4);
    bundle.QueueAttributeTask(1,
        std::make_unique<Args>(
            token, -1, -1, Args::SelectionActivated, ZData::ZSelectionEventArgs(selection)));
    update(3, 4);
    runAll();
    // The two updates are equal but have the activation between them. Merging them would hide that
    // the state was handed over again after it, so all three are heard in the order they were
    // queued.
    EXPECT_EQ(heard.mLines, (QStringList { "updated 3 4", "activated", "updated 3 4" }));
}
