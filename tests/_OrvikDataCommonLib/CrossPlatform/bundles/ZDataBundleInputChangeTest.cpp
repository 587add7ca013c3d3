/*
 * Feeds change, restart, segment and single-value events straight into the inputs of an alignment
 * bundle and checks what it does with them. A change either waits in mPendingChanges until the
 * rows are aligned or is reported at once through BundleDataChanged. Pending() and ChangeReports
 * turn both outcomes into short text lines, so a test can compare whole lists. SetUp leaves two
 * inputs with ten aligned rows, an empty queue and no reports, and the expected rows and flags
 * count from that state.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <functional>
#include <list>
#include <memory>

namespace {
// "first..last (aligned) type N" per bundle-data-changed event.
class ChangeReports : public ZEventHandlerHost
{
public:
    explicit ChangeReports(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ChangeReports::OnChanged));
    }
    // Hands over the lines and leaves the list empty, so each call covers only the events since
    // the last one.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines << QStringLiteral("%1..%2 (%3) type %4")
                      .arg(args.mFirstRow)
                      .arg(args.mLastRow)
                      .arg(args.mLastAlignedRow)
                      .arg(args.mChangeType);
    }
};

// Writes a queued change as, for example, "4..6 t3 f2 rw3": rows 4 to 6, change type 3, flags 2,
// rewind to row 3. A rewind row of -1 means no rewind.
QString Pending(const ZPendingChange& change)
{
    return QStringLiteral("%1..%2 t%3 f%4 rw%5")
        .arg(change.mFirstRow)
        .arg(change.mLastRow)
        .arg(change.mChangeType)
        .arg(change.mFlags)
        .arg(change.mRewindRow);
}

// Two inputs of ten rows each, aligned by index.
class ZDataBundleInputChangeTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mBundle = std::make_unique<AlignmentTestBundle>();
        mReports = std::make_unique<ChangeReports>(*mBundle);
        for (int i = 0; i < 2; ++i) {
            mRows.emplace_back();
            mRows.back().Fill(10, 1.0, 1.0);
            mInputs.push_back(mBundle->GetInputAt(mBundle->AddInput(ZDataToken())));
            mInputs.back()->AddUpstreamAdapter(&mRows.back());
        }
        // Queues and flushes one change over everything so that the ten rows are aligned before a
        // test starts; the report this makes is thrown away by Take().
        mBundle->QueueChange(0, -1, ZData::ReasonUserRequested, 0);
        mBundle->FlushPendingChanges();
        mReports->Take();
    }
    void TearDown() override
    {
        // The bundle goes before the rows, since its inputs point to the adapters in mRows.
        // mInputs holds plain pointers obtained from the bundle and must not be used once it is
        // gone.
        mReports.reset();
        mBundle.reset();
        mInputs.clear();
        mRows.clear();
        RepositoryTest::TearDown();
    }
    QStringList Queue() const
    {
        QStringList lines;
        for (const ZPendingChange& change : mBundle->mPendingChanges)
            lines << Pending(change);
        return lines;
    }
    // Both inputs grown to the rows.
    void Grow(uint32_t rows)
    {
        // Called ahead of the event under test, so that the rows the event names are there when
        // the bundle looks for them.
        for (ScriptedUpstreamAdapter& scripted : mRows)
            scripted.Fill(rows, 1.0, 1.0);
    }

    // A list keeps its elements in place while it grows. SetUp hands out the address of the first
    // adapter before it adds the second, which a vector could move.
    std::list<ScriptedUpstreamAdapter> mRows; // outlive the inputs
    std::vector<ZDataInput*> mInputs;
    std::unique_ptr<AlignmentTestBundle> mBundle;
    std::unique_ptr<ChangeReports> mReports;
};
} // namespace

TEST_F(ZDataBundleInputChangeTest, ChangedValuesAreQueuedForAlignmentOrReportedAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        ZData::ZDataChangedEventArgs change;
        QStringList queue;
        QStringList reports;
    };
    const auto change
        = [](int32_t first, int32_t last, int32_t type, bool flag = false, bool restart = false) {
              ZData::ZDataChangedEventArgs args(first, last, type, flag);
              args.mRestart = restart;
              return args;
          };
    const auto undefined = [this] { mBundle->mEffectiveAlignmentMode = 0; };
    const auto grown = [this] { Grow(15); };
    // The flags add up by bits: 2 marks a rewind, 16 carries the event flag, and a restart gives 2
    // + 4 = 6. A change at row 4 lies inside the ten aligned rows, so it rewinds to the row
    // before, 3. An append from row 10 on needs no rewind. A range such as 3..-1 is empty and
    // leaves neither a queued change nor a report.
    const Case cases[] = {
        { "undefined mode reports at once", undefined, change(3, 5, ZData::ChangeAppended), {},
            { "3..5 (5) type 3" } },
        { "undefined mode, nothing in the range", undefined, change(3, -1, ZData::ChangeAppended), {}, {} },
        { "an append after the aligned rows", grown, change(10, 14, ZData::ChangeAppended),
            { "10..14 t1 f0 rw-1" }, {} },
        { "an append while a segment is in progress",
            [this] {
                // The same append as in the case before, but with a segment in progress it is
                // queued as type 3 instead of 1.
                Grow(15);
                mBundle->mSegmentInProgress = true;
            },
            change(10, 14, ZData::ChangeAppended), { "10..14 t3 f0 rw-1" }, {} },
        { "the event flag is carried as bit 4", grown, change(10, 14, ZData::ChangeAppended, true),
            { "10..14 t1 f16 rw-1" }, {} },
        { "values changed inside the aligned rows rewind", nullptr, change(4, 6, ZData::ChangeModified),
            { "4..6 t3 f2 rw3" }, {} },
        { "a deletion queues its own change first", nullptr, change(7, 9, ZData::ChangeDeleted),
            { "7..9 t4 f0 rw-1", "7..9 t3 f0 rw-1" }, {} },
        { "a restart realigns from row 0", nullptr, change(0, 9, ZData::ChangeModified, false, true),
            { "0..9 t3 f6 rw-1" }, {} },
        { "an attribute change is reported at once", nullptr, change(2, 3, ZData::ChangeAttributeSelection),
            {}, { "2..3 (9) type 5" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new bundle, as the one before leaves queued changes and altered modes
        // behind. TearDown comes first because gtest has already run SetUp once, and gtest's own
        // TearDown then closes the last case. The setup functions reach mBundle through this, so
        // they act on the new bundle.
        TearDown();
        SetUp();
        if (c.setUp)
            c.setUp();
        ZData::ZDataChangedEventArgs args = c.change;
        mBundle->OnInputDataChanged(*mInputs.front(), args);
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_EQ(mReports->Take(), c.reports);
        EXPECT_EQ(mInputs.front()->GetRestartMark(), args.mRestart);
    }
}

// The event comes from the third input, while the preview adapter and the owner mark sit on the
// first, so the test shows that a restart clears them on the other inputs too.
TEST_F(ZDataBundleInputChangeTest, ARestartOfAnInputThatIsNoMeasurementDropsThePreviewsAndReportsAtOnce)
{
    WatchedMeasurement* entered = Register(100, "list");
    ZDataInput& input = *mBundle->GetInputAt(mBundle->AddInput(entered->GetDataToken()));
    ASSERT_EQ(input.GetDataSource(), entered);
    // Adding the input may leave changes and reports of its own; both are dropped so that only the
    // restart counts.
    mBundle->mPendingChanges.clear();
    mReports->Take();
    mInputs.front()->SetTemporaryAdapterType(ZDataAdapter::TypePreviewFixedValue);
    mInputs.front()->SetOwnerMark(true);

    ZData::ZDataChangedEventArgs args(0, 4, ZData::ChangeModified);
    args.mRestart = true;
    mBundle->OnInputDataChanged(input, args);
    EXPECT_EQ(mReports->Take(), QStringList { "0..4 (-1) type 3" }) << "the new input reset the rows";
    EXPECT_TRUE(mBundle->mPendingChanges.empty());
    EXPECT_EQ(mInputs.front()->GetTemporaryAdapterType(), 0u);
    EXPECT_FALSE(mInputs.front()->GetOwnerMark());
}

// While a segment runs the bundle holds no aligned rows. They come back only when the last input
// completes its frame, in one step that covers all twelve rows each input has by then.
TEST_F(ZDataBundleInputChangeTest, TheSegmentEndRealignsFromRowZeroOnceEveryInputHasFinished)
{
    for (ZDataInput* input : mInputs)
        input->OnFrameStarted(mRows.front());
    EXPECT_EQ(mBundle->AlignedRows(), 0u) << "a segment start throws the rows away";
    EXPECT_TRUE(mBundle->mPendingChanges.empty()) << "and queues nothing";
    Grow(12);

    mInputs.front()->OnFrameCompleted(mRows.front());
    EXPECT_TRUE(mBundle->mPendingChanges.empty()) << "the other input has not finished";
    EXPECT_EQ(mBundle->AlignedRows(), 0u);
    EXPECT_TRUE(mReports->Take().isEmpty());

    mInputs.back()->OnFrameCompleted(mRows.back());
    EXPECT_EQ(mBundle->AlignedRows(), 12u);
    EXPECT_EQ(mReports->Take(), QStringList { "0..11 (11) type 1" });
    EXPECT_TRUE(mBundle->mPendingChanges.empty()) << "aligned at once";
}

TEST_F(ZDataBundleInputChangeTest, ASingleValueInputReportsTheRowsOfItsDataSet)
{
    WatchedMeasurement* source = Register(1007, "five");
    ZDataSet* run = source->Add(1);
    for (int i = 0; i < 5; ++i)
        run->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(10 * i));
    ZDataToken token = source->GetDataToken();
    token.SetDataSetID(run->GetID());
    ZDataInput& withData = *mBundle->GetInputAt(mBundle->AddInput(token));
    // Drops what adding the input reported, so that just the two events below are compared.
    mReports->Take();

    ZData::ZDataSetSingletonValueChangedEventArgs args(QUuid(), 1, 1, nullptr, nullptr);
    // The range comes from the input's data set, five rows giving 0..4. The second input was added
    // with an empty token and has no data set, so it reports the single row 0..0.
    mBundle->OnInputSingletonValueChanged(withData, args);
    mBundle->OnInputSingletonValueChanged(*mInputs.front(), args);
    EXPECT_EQ(mReports->Take(), (QStringList { "0..4 (0) type 3", "0..0 (0) type 3" }));
}
