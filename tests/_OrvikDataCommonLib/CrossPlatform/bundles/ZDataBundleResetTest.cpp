/*
 * Puts a bundle's inputs together from small plans, resets its alignment and checks what follows:
 * the mode and time reference it settles on, the events it sends, the rows and caches it drops and
 * the change it queues. Rows are aligned when pending changes are flushed, so a test can look at
 * the bundle between a reset and the alignment after it. Events are kept as lines of text in the
 * order they arrive, which lets one comparison cover both their content and their sequence. The
 * fixture puts its own parameter control in place after the repository's, so that a run can be
 * declared manual by its ID.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/ParameterControlDouble.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace {
// Runs recorded by hand: their recording-mode parameter is 2.
class ManualRuns : public ParameterControlDouble
{
public:
    int32_t GetParameterValue(QVariant& value, const QUuid& rowId, const QUuid& id) override
    {
        // A run counts as manual just when its ID is in the set; other runs and other parameters
        // get NoSuchRow.
        if (id != BuiltInParameterIds[RecordingModeParameter] || !mManual.contains(rowId))
            return NoSuchRow;
        value = 2;
        return 0;
    }
    // Holds data set IDs, put in by Add for plans marked manual.
    QSet<QUuid> mManual;
};

// A calculated source that the bundle is told to align on.
class ReferenceMeasurement : public TestDataMeasurement
{
public:
    ReferenceMeasurement()
        : TestDataMeasurement(1007)
    {
    }
    // Lets the choice go to an input that would not win otherwise: the case below records it at
    // 0.01 without collecting, beside a live input at 0.1.
    bool IsTimeReference() const override { return true; }
};

// "first..last (aligned) type N reason R" per bundle-data-changed event, "reset period" per reset.
class ResetLog : public ZEventHandlerHost
{
public:
    // The handlers are bound to this object, so the log is dropped before the bundle it listens
    // to.
    explicit ResetLog(AlignmentTestBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ResetLog::OnChanged));
        bundle.mAlignmentResetEvent.AddHandler(ZTwoArgDelegate(this, &ResetLog::OnReset));
    }
    // Hands over the lines and leaves an empty list, so that the next call sees just what came
    // after this one.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        // The row numbers are printed as they come. With 50 aligned rows of 80 the line starts
        // "0..79 (50)": the first two are row indexes, while the number in brackets is a count,
        // one past the last aligned index 49.
        mLines << QStringLiteral("%1..%2 (%3) type %4 reason %5")
                      .arg(args.mFirstRow)
                      .arg(args.mLastRow)
                      .arg(args.mLastAlignedRow)
                      .arg(args.mChangeType)
                      .arg(args.mReason);
    }
    void OnReset(IBundleDetail&, ZAlignmentResetEventArgs& args)
    {
        mLines << QStringLiteral("reset %1").arg(args.mSamplePeriod);
    }
};

// What an input reads: a recorded run at a sample period, a time-measurement token, or a run of a
// source that declares itself the time reference.
struct InputPlan
{
    enum Kind { Run, Time, ReferenceRun };
    // Plans are filled by position: kind, period, rows, live, manual. A changed order of these
    // fields would change the meaning of the braces in the cases.
    Kind mKind = Run;
    double mPeriod = 0.1;
    int mRows = 10;
    bool mLive = false;
    bool mManual = false;
};

InputPlan Live(double period, int rows)
{
    return { InputPlan::Run, period, rows, true, false };
}

// The tests that loop over cases call TearDown and SetUp themselves, so both must work any number
// of times on one fixture object.
class ZDataBundleResetTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        // The repository comes first, because its own set-up also registers a parameter control
        // and the last one registered has to be the manual-run double.
        RepositoryTest::SetUp();
        // After the repository's own.
        ZData::IDataParameterControl::Register(&mManualRuns);
        mBundle = std::make_unique<AlignmentTestBundle>();
        mLog = std::make_unique<ResetLog>(*mBundle);
    }
    void TearDown() override
    {
        // Reverse order of the set-up: the log goes before the bundle whose events it handles, and
        // the bundle before the repository its inputs read from.
        mLog.reset();
        mBundle.reset();
        RepositoryTest::TearDown();
    }

    // A run of the source, evenly spaced at the period, with v = 2 t.
    static ZDataSet* Record(TestDataMeasurement& source, double period, int rows)
    {
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // Both storages are handed back through the reference arguments and passed on to
        // CreateDataSet, which likewise fills in the ID used for the lookup.
        source.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, period, true);
        source.CreateDataSet(id, ZDataSet::DataGroupRun, 1, QUuid::createUuid(), QStringLiteral("Run 1"),
            ZDataSet::IndVarTime, false, independent, dependent, period);
        ZDataSet* run = source.LookupDataSet(id);
        // Times are multiplied out rather than summed, so rounding does not build up. Ten rows at
        // 0.1 run from time 0 to 0.9 with values 0 to 1.8.
        for (int i = 0; i < rows; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * period), ZDataValue::MakeSet(2 * i * period));
        return run;
    }
    // An input as planned, appended to the bundle.
    ZDataInput& Add(const InputPlan& plan)
    {
        // A time input has no run of its own, so period, rows and the two flags of the plan are
        // not used here.
        if (plan.mKind == InputPlan::Time) {
            mBundle->AddInput(mRepository->GetMasterTimeToken());
            return *mBundle->GetInputAt(mBundle->GetInputCount() - 1);
        }
        TestDataMeasurement* source = plan.mKind == InputPlan::ReferenceRun ? new ReferenceMeasurement
                                                                            : new TestDataMeasurement(1000);
        mRepository->AddDataSource(source);
        // The rows are recorded before the run goes live or joins the bundle, so the input finds
        // them there from the start.
        ZDataSet* run = Record(*source, plan.mPeriod, plan.mRows);
        if (plan.mLive)
            source->ResumeCollection(run->GetID(), 1);
        if (plan.mManual)
            mManualRuns.mManual.insert(run->GetID());
        // The source's token is narrowed to the run just recorded, which ties the input to that
        // run.
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(run->GetID());
        const int index = mBundle->AddInput(token);
        return *mBundle->GetInputAt(index);
    }

    // Registered by address, so it is a member that outlasts SetUp rather than a local there.
    ManualRuns mManualRuns;
    std::unique_ptr<AlignmentTestBundle> mBundle;
    std::unique_ptr<ResetLog> mLog;
};

// Both markers are negative and so cannot be mistaken for an input index.
constexpr int NoReference = -1;
constexpr int TimeInputReference = -2;
} // namespace

// Compares the mode asked for with the mode in force: one open input beside a time input asks for
// interpolation and gets index alignment.
TEST_F(ZDataBundleResetTest, TheInputsDecideTheModeInForceAndTheTimeReference)
{
    using Mode = ZDataBundle::AlignmentMode;
    const InputPlan time { InputPlan::Time };
    const InputPlan run { InputPlan::Run };
    InputPlan manual { InputPlan::Run };
    manual.mManual = true;
    InputPlan declared { InputPlan::ReferenceRun, 0.01, 100 };
    struct Case
    {
        const char* name;
        int32_t mode;
        int burst;
        std::vector<InputPlan> inputs;
        int32_t effective;
        int reference; // input index, NoReference or TimeInputReference
        std::vector<bool> timeAligned; // empty: not looked at
    };
    // In the cases on speed, 100 rows at 0.1 and 1000 rows at 0.01 both cover about ten seconds,
    // so the period decides and not the length. Each pair appears in both orders, to show that
    // position does not decide either.
    const Case cases[] = {
        { "one open input beside a time input aligns by index", Mode::AlignmentTimeInterpolated, 0,
            { time, run }, Mode::AlignmentIndex, NoReference, { false, false } },
        { "two open inputs align by time", Mode::AlignmentTimeInterpolated, 0,
            { Live(0.1, 10), Live(0.1, 10) }, Mode::AlignmentTimeInterpolated, 0, { true, true } },
        { "the first time input does not count", Mode::AlignmentTimeInterpolated, 0, { time, run, run },
            Mode::AlignmentTimeInterpolated, 1, {} },
        { "a manual run aligns by index", Mode::AlignmentTimeInterpolated, 0, { run, manual },
            Mode::AlignmentIndex, NoReference, { false, false } },
        { "the slower live input, slow one first", Mode::AlignmentTimeInterpolated, 0,
            { Live(0.1, 100), Live(0.01, 1000) }, Mode::AlignmentTimeInterpolated, 0, {} },
        { "the slower live input, slow one second", Mode::AlignmentTimeInterpolated, 0,
            { Live(0.01, 1000), Live(0.1, 100) }, Mode::AlignmentTimeInterpolated, 1, {} },
        { "a source that declares itself the reference wins", Mode::AlignmentTimeInterpolated, 0,
            { Live(0.01, 1000), Live(0.1, 100), declared }, Mode::AlignmentTimeInterpolated, 2, {} },
        { "recorded runs alone align on one of them", Mode::AlignmentTimeInterpolated, 0, { run, run },
            Mode::AlignmentTimeInterpolated, 0, { true, true } },
        { "a live input is chosen before a recorded one", Mode::AlignmentTimeInterpolated, 0,
            { run, Live(0.1, 10) }, Mode::AlignmentTimeInterpolated, 1, {} },
        { "interleaved aligns on the bundle's time input", Mode::AlignmentTimeInterleaved, 0,
            { Live(0.1, 10), Live(0.1, 10) }, Mode::AlignmentTimeInterleaved, TimeInputReference,
            { true, true } },
        { "frames keep the mode asked for", Mode::AlignmentTimeInterpolated, 1, { Live(0.1, 10) },
            Mode::AlignmentTimeInterpolated, 0, { true } },
        { "index mode", Mode::AlignmentIndex, 0, { Live(0.1, 10), Live(0.1, 10) }, Mode::AlignmentIndex,
            NoReference, { false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh repository and bundle for the case. The calls stay paired, since the framework
        // has already called SetUp once and calls TearDown after the loop.
        TearDown();
        SetUp();
        // The pointers are kept while more inputs are added, which relies on the bundle not moving
        // the inputs it has.
        std::vector<ZDataInput*> inputs;
        for (const InputPlan& plan : c.inputs)
            inputs.push_back(&Add(plan));
        mBundle->SetBurstMode(c.burst);
        mBundle->SetAlignmentMode(c.mode);
        // The reset comes last, when inputs, burst mode and alignment mode are all in place, and
        // the mode and reference are read straight after it without a flush.
        mBundle->ResetAlignment(ZData::ReasonUserRequested, 0, false);

        EXPECT_EQ(mBundle->mEffectiveAlignmentMode, c.effective);
        // -1 stands for no reference, -2 for the time input the bundle makes itself, and other
        // numbers for a place in the case's input list.
        const ZDataInput* expected = c.reference == NoReference ? nullptr
            : c.reference == TimeInputReference                 ? mBundle->GetTimeInput()
                                                                : inputs.at(size_t(c.reference));
        // Without this check a missing time input and a missing reference would compare equal,
        // both null, and the case would pass.
        if (c.reference == TimeInputReference)
            EXPECT_NE(expected, nullptr) << "two time-aligned inputs make the bundle's time input";
        EXPECT_EQ(mBundle->mTimeReference, expected);
        if (!c.timeAligned.empty()) {
            std::vector<bool> aligned;
            for (ZDataInput* input : inputs)
                aligned.push_back(input->IsTimeAligned());
            EXPECT_EQ(aligned, c.timeAligned);
        }
    }
}

// The events describe the bundle as it was before the removal, although the shorter input is the
// one taken out.
TEST_F(ZDataBundleResetTest, ARemovalReportsTheRowsThrownAwayAndQueuesAFreshAlignment)
{
    struct Case
    {
        const char* name;
        int32_t rowLimit;
        std::vector<int> rows;
        QStringList events;
    };
    const Case cases[] = {
        { "the rows every input had", ZDataBundle::RowsEveryInputHas, { 50, 80 },
            { "reset 0", "0..49 (50) type 4 reason 1" } },
        { "without the limit, the longest input's rows", 0, { 50, 80 },
            { "reset 0", "0..79 (50) type 4 reason 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before the inputs are added, so that the limit already holds when their rows are
        // first aligned.
        mBundle->mRowLimitMode = c.rowLimit;
        for (int rows : c.rows)
            Add({ InputPlan::Run, 0.1, rows });
        mBundle->FlushPendingChanges();
        // Inputs of 50 and 80 rows share 50, so both cases start with 50 aligned rows and differ
        // just in the last row reported: 49 with the limit, 79 without.
        ASSERT_EQ(mBundle->AlignedRows(), 50u);
        // Drops the events of the set-up, so the next Take shows those of the removal alone.
        mLog->Take();

        mBundle->RemoveInput(0);
        EXPECT_EQ(mLog->Take(), c.events);
        EXPECT_EQ(mBundle->AlignedRows(), 0u);
        ASSERT_EQ(mBundle->mPendingChanges.size(), 1u);
        const ZPendingChange& change = mBundle->mPendingChanges.front();
        EXPECT_EQ(change.mFirstRow, 0);
        // A last row of -1 below a first row of 0 names no real rows. The rows thrown away are
        // told in the event, not in the queued change.
        EXPECT_EQ(change.mLastRow, -1);
        EXPECT_EQ(change.mReason, ZData::ReasonInputAddedRemoved);
    }
}

// The counterpart of a reset on user request: with ReasonUndefined the bundle stays empty even of
// pending work, so a flush would have nothing to align from this reset.
TEST_F(ZDataBundleResetTest, ASegmentStartClearsTheRowsButQueuesNothing)
{
    Add(Live(0.1, 10));
    mBundle->FlushPendingChanges();
    ASSERT_EQ(mBundle->AlignedRows(), 10u);
    mLog->Take();

    mBundle->ResetAlignment(ZData::ReasonUndefined, 0, false);
    EXPECT_EQ(mBundle->AlignedRows(), 0u);
    EXPECT_TRUE(mBundle->mPendingChanges.empty());
    EXPECT_FALSE(mBundle->IsAlignmentComplete());
    // The single line also shows that no data-changed event was sent. The period reported is 1
    // although the input was recorded at 0.1.
    EXPECT_EQ(mLog->Take(), QStringList { "reset 1" }) << "no reference and no time input";
}

TEST_F(ZDataBundleResetTest, AResetEmptiesTheCachesOfTimeAlignedInputsAndAlignsAgain)
{
    ZDataInput& first = Add(Live(0.1, 10));
    ZDataInput& second = Add(Live(0.1, 10));
    // Two open inputs are needed here: a single one beside a time input would fall back to index
    // alignment and have no cache to empty.
    mBundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    ASSERT_TRUE(first.HasAlignedCache());
    ASSERT_TRUE(second.HasAlignedCache());
    mBundle->FlushPendingChanges();
    EXPECT_EQ(first.GetCount(), 10u);

    mBundle->ResetAlignment(ZData::ReasonUserRequested, 0, false);
    // In a time mode the input's count is that of its cached rows, so it drops to 0 although the
    // run still holds its ten.
    EXPECT_EQ(first.GetCount(), 0u) << "the rows aligned before are gone";
    EXPECT_EQ(mBundle->AlignedRows(), 0u);
    mBundle->FlushPendingChanges();
    EXPECT_EQ(first.GetCount(), 10u) << "aligned once more, not appended to the old rows";
    EXPECT_EQ(mBundle->AlignedRows(), 10u);

    mBundle->SetAlignmentMode(ZDataBundle::AlignmentIndex);
    EXPECT_FALSE(first.HasAlignedCache()) << "index mode reads the chain";
}

// Two measurements of recorded runs against each other: without a live input the time modes still
// align the rows, on the slower run's times, with the faster run's values at those times.
TEST_F(ZDataBundleResetTest, RecordedRunsAlignByTimeWithoutALiveInput)
{
    // Both runs end at 0.9: nine steps of 0.1 and eighteen of 0.05. Thus each time of the slow run
    // lies within the fast one.
    InputPlan slow { InputPlan::Run, 0.1, 10 };
    InputPlan fast { InputPlan::Run, 0.05, 19 };
    ZDataInput& first = Add(fast);
    ZDataInput& second = Add(slow);
    mBundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    mBundle->ResetAlignment(ZData::ReasonUserRequested, 0, false);
    // The slower run is the reference although it was added second.
    ASSERT_EQ(mBundle->mTimeReference, &second);
    mBundle->FlushPendingChanges();

    EXPECT_EQ(mBundle->AlignedRows(), 10u);
    // First, middle and last row. Row 4 is time 0.4, which is row 8 of the fast run, value 0.8;
    // the tolerance absorbs the rounding between 8 * 0.05 and 4 * 0.1.
    for (uint32_t row : { 0u, 4u, 9u }) {
        ZDataValue value;
        ASSERT_EQ(first.GetValue(row, value), uint32_t(ZData::NoError)) << row;
        EXPECT_NEAR(value.GetValue(), 2 * 0.1 * row, 1e-9) << row;
    }
}
