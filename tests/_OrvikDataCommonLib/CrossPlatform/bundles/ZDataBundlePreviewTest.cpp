/*
 * Checks which preview adapters a bundle puts on its inputs during recording, which row they show,
 * and what listeners hear when an input's connection changes. The fixture builds sources with runs
 * under one shared run id, writes the recording mode and that id into the bundle's collection
 * state, and then has the inputs updated. The previews are read back through the adapter chain,
 * where type 0 stands for none. Later tests log connection events together with the bundle's state
 * at that moment, move the preview row through the repository's sampling targets, and replace a
 * source under an owner that may refuse.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceReplacedEventArgs.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace {
// The source type decides the preview in manual mode: the cases below expect a fixed value on type
// 1001 and a sliding window on type 1000.
constexpr int32_t Entered = 1001;
constexpr int32_t Sensor = 1000;
constexpr uint32_t FixedValue = ZDataAdapter::TypePreviewFixedValue;
constexpr uint32_t Window = ZDataAdapter::TypePreviewSlidingWindow;
constexpr uint32_t FixedText = ZDataAdapter::TypePreviewFixedStringValue;

// A measurement whose own data sets are runs, as a sensor's are.
class RunMeasurement : public TestDataMeasurement
{
public:
    explicit RunMeasurement(int32_t type, int32_t group = ZDataSet::DataGroupRun)
        : TestDataMeasurement(type)
    {
        // The group is set on the source itself; the replacement test compares sources by it, and
        // a source of another group is not followed there.
        SetDataGroup(group);
    }
};

// Entries of text.
class TextMeasurement : public TestDataMeasurement
{
public:
    explicit TextMeasurement(int32_t type)
        : TestDataMeasurement(type)
    {
    }
    // This answer is the one difference from the plain test source, and it is what turns the fixed
    // value preview of an entered input into a fixed text.
    int32_t GetKindCodeB() const override { return 2; }
};

// Inputs on runs of one run id, recorded by hand or before the start.
class ZDataBundlePreviewTest : public RepositoryTest
{
protected:
    // Tests that run through a table also call this themselves, after TearDown, to start a case
    // with an empty bundle and a new run id.
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mBundle = std::make_unique<AlignmentTestBundle>();
        mRunId = QUuid::createUuid();
    }
    void TearDown() override
    {
        // The bundle goes first, so its inputs let go of their sources while the repository that
        // was given those sources still stands.
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // An input on the run of a new source of the type, sampled at the period; live while recorded.
    ZDataInput& Add(int32_t type, bool recorded, double period = 0.1, int rows = 10, bool text = false)
    {
        auto* source = text ? new TextMeasurement(type) : new TestDataMeasurement(type);
        // The source is handed to the repository before any run is made, and the test does not
        // delete it.
        mRepository->AddDataSource(source);
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        source->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, period, true);
        // The run carries the fixture's run id, the same one that Track declares current; a
        // preview depends on the two matching. The call fills in the data set's own id, which is
        // then used to look the run up.
        source->CreateDataSet(id, ZDataSet::DataGroupRun, 1, mRunId, QStringLiteral("Run 1"),
            ZDataSet::IndVarTime, false, independent, dependent, period);
        ZDataSet* run = source->LookupDataSet(id);
        // Row i holds the value i at time i * period, so a preview value can be read as its row
        // number: row 3 shows 3.0 and, at the default period, lies at 0.3.
        for (int i = 0; i < rows; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * period), ZDataValue::MakeSet(i));
        // Collection is resumed before the input is added, so the input already finds a live run
        // when it connects.
        if (recorded)
            source->ResumeCollection(run->GetID(), 2);
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(run->GetID());
        return *mBundle->GetInputAt(mBundle->AddInput(token));
    }
    // Puts the bundle into a recording mode without a real recording. The state has to be written
    // before the loop, because updating an input works from it, and inputs added later are updated
    // by their own connection.
    void Track(int32_t mode, double window = 0.0)
    {
        mBundle->mCollectionState.mRecordingMode = mode;
        mBundle->mCollectionState.mCurrentRunId = mRunId;
        mBundle->mCollectionState.mStartOffset = window;
        for (int i = 0; i < mBundle->GetInputCount(); ++i)
            mBundle->UpdateInputTracking(*mBundle->GetInputAt(i));
    }
    // One entry for an input, in input order, so the result compares directly with a case's list.
    std::vector<uint32_t> PreviewTypes() const
    {
        std::vector<uint32_t> types;
        for (int i = 0; i < mBundle->GetInputCount(); ++i)
            types.push_back(mBundle->GetInputAt(i)->GetTemporaryAdapterType());
        return types;
    }

    QUuid mRunId;
    std::unique_ptr<AlignmentTestBundle> mBundle;
};
} // namespace

TEST_F(ZDataBundlePreviewTest, EachRecordingModePlacesItsPreviews)
{
    struct InputCase
    {
        int32_t type;
        bool recorded;
        bool text = false;
    };
    struct Case
    {
        const char* name;
        int32_t mode;
        std::vector<InputCase> inputs;
        std::vector<uint32_t> previews;
        // The row expected after the update; -1 means that the bundle has no preview row.
        int previewRow;
    };
    // Mode 2 needs inputs live on the current run: with nothing recorded the same two sources get
    // no preview and the row stays at -1. Mode 4 gives windows to sensors but sets no row, and
    // mode 1 places nothing even on live inputs.
    const Case cases[] = {
        { "manual: a fixed value on the entered input, a window on the sensor", 2,
            { { Entered, true }, { Sensor, true } }, { FixedValue, Window }, 0 },
        { "manual: a fixed text on entered texts", 2, { { Entered, true, true }, { Sensor, true } },
            { FixedText, Window }, 0 },
        { "manual, nothing recorded into the run", 2, { { Entered, false }, { Sensor, false } }, { 0, 0 },
            -1 },
        { "pre-start on the run", 4, { { Sensor, true }, { Sensor, true } }, { Window, Window }, -1 },
        { "continuous mode places none", 1, { { Entered, true }, { Sensor, true } }, { 0, 0 }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repository and bundle are rebuilt for the case, since sources and inputs would otherwise
        // pile up. The framework's own SetUp came before the loop and its TearDown follows, so the
        // calls remain paired.
        TearDown();
        SetUp();
        for (const InputCase& input : c.inputs)
            Add(input.type, input.recorded, 0.1, 10, input.text);
        Track(c.mode);
        EXPECT_EQ(PreviewTypes(), c.previews);
        EXPECT_EQ(mBundle->mPreviewRow, c.previewRow);
    }
}

TEST_F(ZDataBundlePreviewTest, APreviewIsKeptWhileWantedAndGoesWithATimeInput)
{
    Add(Entered, true);
    ZDataInput& sensor = Add(Sensor, true);
    Track(2);
    ZDataAdapter* window = sensor.FindInChain(Window, true);
    ASSERT_NE(window, nullptr);
    // In manual mode the window has a size of 25, with no time span passed to Track.
    EXPECT_EQ(static_cast<ZPreviewDataSlidingWindowAdapter*>(window)->GetWindowSize(), 25u);
    Track(2);
    // Pointer equality is the point of the check: a second update in the same mode must leave the
    // adapter in place, not build another of the same type.
    EXPECT_EQ(sensor.FindInChain(Window, true), window) << "the same adapter, not a new one";

    // A column of times recorded with the run.
    ASSERT_TRUE(Add(1002, true).IsConnected());
    // One connected input of type 1002 is enough to take the previews off the two inputs that had
    // them.
    Track(2);
    EXPECT_EQ(PreviewTypes(), (std::vector<uint32_t> { 0, 0, 0 }));
    EXPECT_EQ(sensor.FindInChain(Window, true), nullptr);
}

TEST_F(ZDataBundlePreviewTest, BeforeTheStartASensorShowsTheTimeWindowsRows)
{
    ZDataInput& sensor = Add(Sensor, true, 0.1);
    Add(Sensor, true, 0.1);
    // The 10.0 becomes the state's start offset. Divided by the period of 0.1 it gives 100 steps,
    // and 100 steps have 101 rows at their ends.
    Track(4, 10.0);
    auto* window = dynamic_cast<ZPreviewDataSlidingWindowAdapter*>(sensor.FindInChain(Window, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowSize(), 101u) << "10 s at 0.1 s, both ends";
}

TEST_F(ZDataBundlePreviewTest, ATokenWithoutADataSetTakesOneByTheGenericTokenMode)
{
    // The same two ids are used for the sources made in a case, so a run of one source can be
    // paired with the run of the other that has the same id.
    const QList<QUuid> runs { QUuid::createUuid(), QUuid::createUuid() };
    // A source with the two runs, numbered 1 and 2.
    const auto source = [this, &runs](int32_t type) {
        auto* made = new RunMeasurement(type);
        mRepository->AddDataSource(made);
        for (int i = 0; i < runs.size(); ++i)
            made->Add(i + 1, ZDataSet::DataGroupRun, runs.at(i));
        return made;
    };
    // Without a second argument the token names a source but has a null data set id, which is the
    // kind the generic token mode has to resolve.
    const auto token = [](TestDataMeasurement* of, const QUuid& dataSet = QUuid()) {
        ZDataToken made = of->GetDataToken();
        made.SetDataSetID(dataSet);
        return made;
    };
    struct Case
    {
        const char* name;
        int32_t mode;
        bool firstOnRun1;
        QUuid expected;
    };
    // In the pairing case the first input shows run 1 although run 2 is the latest, so the
    // expected runs.at(0) cannot come from simply taking the newest. In mode 0 the second input
    // keeps a null data set id.
    const Case cases[] = {
        { "the latest run", 1, false, runs.at(1) },
        { "the run that pairs with the other input's", 2, true, runs.at(0) },
        { "no mode, no run", 0, false, QUuid() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        mBundle->SetGenericTokenMode(c.mode);
        TestDataMeasurement* first = source(Sensor);
        mBundle->AddInput(token(first, c.firstOnRun1 ? runs.at(0) : runs.at(1)));
        // The first input must be in place before this one, because mode 2 looks at it to choose
        // the run.
        const int index = mBundle->AddInput(token(source(Sensor)));
        EXPECT_EQ(mBundle->GetInputAt(index)->GetDataSetID(), c.expected);
    }

    // The index measurement reads its one fixed data set.
    mBundle->SetGenericTokenMode(1);
    // Its data set is added under a fixed, known id, and the generic token must arrive at exactly
    // that id.
    auto* index = new TestDataMeasurement(1006);
    mRepository->AddDataSource(index);
    index->Add(1, ZDataSet::DataGroupRun, IndexMeasurementId);
    EXPECT_EQ(mBundle->GetInputAt(mBundle->AddInput(token(index)))->GetDataSetID(), IndexMeasurementId);
}

TEST_F(ZDataBundlePreviewTest, TheManualPreviewShowsTheEnteredValueAtThePreviewRow)
{
    ZDataInput& entered = Add(Entered, true);
    Add(Sensor, true);
    // A row that is already set is kept when the manual mode places its previews; in the table
    // above, where none had been set, the row became 0.
    mBundle->mPreviewRow = 3;
    Track(2);
    auto* fixed = dynamic_cast<ZPreviewDataFixedValueAdapter*>(entered.FindInChain(FixedValue, true));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetFixedValue().GetValue(), 3.0) << "the value entered at row 3";
    // Reading the value at row 3 must not leave the adapter beginning there.
    EXPECT_EQ(fixed->GetStart(), 0u) << "the start is back where it was";
}

namespace {
// The connection notices in order, each with the mode in force and the input's preview when heard.
class ConnectionNotices : public ZEventHandlerHost
{
public:
    // Subscribes on construction, so it has to exist before the connection whose notices are
    // wanted.
    explicit ConnectionNotices(AlignmentTestBundle& bundle)
        : mBundle(bundle)
    {
        bundle.InputDataSourceConnected.AddHandler(ZTwoArgDelegate(this, &ConnectionNotices::OnSource));
        bundle.InputDataSourceReplaced.AddHandler(ZTwoArgDelegate(this, &ConnectionNotices::OnReplaced));
        bundle.InputDataSetConnected.AddHandler(ZTwoArgDelegate(this, &ConnectionNotices::OnDataSet));
    }
    // Returns the lines and empties the log in one step, so an expectation sees what was heard
    // since the previous Take. The remembered pointers are not cleared.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;
    // These hold what the latest notice reported and are overwritten by the next one.
    ZData::IDataSource* mOld = nullptr;
    ZData::IDataSource* mNew = nullptr;
    ZData::IDataInfo* mOldDataSet = nullptr;

private:
    // Reads the bundle while the event is being delivered. If the bundle raised an event before it
    // had updated its mode or previews, the old values would end up in the line.
    QString State(int input) const
    {
        return QStringLiteral("mode %1 preview %2")
            .arg(mBundle.mEffectiveAlignmentMode)
            .arg(mBundle.GetInputAt(input)->GetTemporaryAdapterType());
    }
    void OnSource(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
    {
        mLines << QStringLiteral("source %1: %2").arg(args.mInput).arg(State(args.mInput));
        mNew = args.mNewSource;
        mOld = args.mPreviousSource;
    }
    void OnReplaced(ZData::IDataBundle&, ZData::ZInputDataSourceReplacedEventArgs& args)
    {
        mLines << QStringLiteral("replaced %1 (%2): %3")
                      .arg(args.mInput)
                      .arg(args.mValue ? "true" : "false")
                      .arg(State(args.mInput));
        mNew = args.mNewSource;
        mOld = args.mPreviousSource;
    }
    void OnDataSet(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        // No mark means that the event's id agrees with its data set; the other two marks make a
        // disconnection or a disagreement visible in the compared text.
        const char* mark = !args.mNewDataSet               ? " none"
            : args.mNewDataSet->GetID() == args.mDataSetId ? ""
                                                           : " (id differs)";
        mLines << QStringLiteral("data set %1%2: %3").arg(args.mInput).arg(mark).arg(State(args.mInput));
        mOldDataSet = args.mPreviousDataSet;
    }

    AlignmentTestBundle& mBundle;
};
} // namespace

TEST_F(ZDataBundlePreviewTest, ConnectionNoticesComeWithTheModeAndPreviewsAlreadyUpToDate)
{
    ConnectionNotices notices(*mBundle);
    mBundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    // There are no inputs yet, so the loop in Track has nothing to update. What counts is the
    // state left behind, by which the inputs added below get their previews while connecting.
    Track(4);
    ZDataInput& first = Add(Sensor, true);
    EXPECT_EQ(
        notices.Take(), (QStringList { "source 0: mode 1 preview 1015", "data set 0: mode 1 preview 1015" }));
    // With one input the effective mode is 1 although interpolation was asked for; the second
    // input brings it to 3, and disconnecting it further down returns it to 1.
    ZDataInput& second = Add(Sensor, true);
    EXPECT_EQ(
        notices.Take(), (QStringList { "source 1: mode 3 preview 1015", "data set 1: mode 3 preview 1015" }));
    EXPECT_EQ(notices.mNew, second.GetDataSource());
    EXPECT_EQ(notices.mOld, nullptr);
    ASSERT_NE(first.GetTemporaryAdapterType(), 0u);

    // A source replaced by one whose only run was recorded earlier: the preview has gone when heard.
    auto* earlier = new TestDataMeasurement(Sensor);
    mRepository->AddDataSource(earlier);
    // The new random id differs from the current run's id, so the replacing run does not qualify
    // for a preview.
    ZDataSet* earlierRun = earlier->Add(1, ZDataSet::DataGroupRun, QUuid::createUuid());
    // Both pointers are noted before the call, since the input answers with the new connection
    // afterwards.
    ZData::IDataSource* replacedSource = second.GetDataSource();
    ZData::IDataInfo* replacedRun = second.GetDataInfo();
    mBundle->SetInputDataConnection(&second, earlier, earlierRun->GetID(), true, false, true, 1);
    EXPECT_EQ(notices.Take(),
        (QStringList { "replaced 1 (true): mode 3 preview 0", "data set 1: mode 3 preview 0" }));
    EXPECT_EQ(notices.mNew, earlier);
    EXPECT_EQ(notices.mOld, replacedSource);
    EXPECT_EQ(notices.mOldDataSet, replacedRun);

    // Disconnected, the input is heard without source and data set.
    mBundle->DisconnectInput(1);
    // The source notice comes before the data set notice here as well, and both already carry the
    // mode for the single input that is left.
    EXPECT_EQ(
        notices.Take(), (QStringList { "source 1: mode 1 preview 0", "data set 1 none: mode 1 preview 0" }));
    EXPECT_EQ(notices.mNew, nullptr);
}

TEST_F(ZDataBundlePreviewTest, TheSamplingTargetsRowIsThePreviewRow)
{
    // A sampling target is the input's own token with a row written into it.
    const auto target = [](ZDataInput& input, int row) {
        ZDataToken token = input.GetDataToken();
        token.SetRowIndex(row);
        return token;
    };
    // Gives -1.0 when there is no fixed value adapter or its value is not set. The rows hold 0 to
    // 9, so this cannot be mistaken for a value.
    const auto shown = [](ZDataInput& input) {
        auto* fixed = dynamic_cast<ZPreviewDataFixedValueAdapter*>(input.FindInChain(FixedValue, true));
        return fixed && fixed->GetFixedValue().IsSet() ? fixed->GetFixedValue().GetValue() : -1.0;
    };
    ZDataInput& entered = Add(Entered, true);
    ZDataInput& sensor = Add(Sensor, true);
    // Targets set before the manual pass give its first preview row.
    mRepository->SetManualSamplingTargets({ target(entered, 6) });
    Track(2);
    EXPECT_EQ(mBundle->mPreviewRow, 6);
    EXPECT_EQ(shown(entered), 6.0);

    struct Case
    {
        const char* name;
        QVector<ZDataToken> targets;
        int row;
        double value;
    };
    // Registered with the repository but on no input of the bundle, so a target naming it has to
    // be passed over.
    auto* stranger = new TestDataMeasurement(Sensor);
    mRepository->AddDataSource(stranger);
    ZDataToken elsewhere = stranger->GetDataToken();
    elsewhere.SetRowIndex(1);
    // The cases run in order on one bundle and build on each other. The second moves the value to
    // 2.0 by the sensor's target at row 2, and the last two expect that 2.0 to remain although
    // their row is -1.
    const Case cases[] = {
        { "the entered input's target", { target(entered, 4) }, 4, 4.0 },
        { "the first target that names an input, the sensor's", { elsewhere, target(sensor, 2) }, 2, 2.0 },
        { "no input named: no row, the value stays", { elsewhere }, -1, 2.0 },
        { "no targets", {}, -1, 2.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no Track call here: setting the targets in the repository is enough to move the
        // bundle's row and its preview.
        mRepository->SetManualSamplingTargets(c.targets);
        EXPECT_EQ(mBundle->mPreviewRow, c.row);
        // The state takes the whole list, including targets that match no input.
        EXPECT_EQ(mBundle->mCollectionState.mManualSamplingTargets.size(), c.targets.size());
        EXPECT_EQ(shown(entered), c.value);
    }

    // A suspended bundle does not follow the targets.
    mBundle->SetSuspended(true);
    mRepository->SetManualSamplingTargets({ target(entered, 3) });
    // Row 3 would be valid for the entered input, so the -1 left by the last case shows that the
    // change was ignored.
    EXPECT_EQ(mBundle->mPreviewRow, -1);
}

namespace {
// An owner that lets its bundles follow a replaced source, or refuses it.
class ReplacingOwner : public ZData::IDataBundleOwner
{
public:
    QString GetOwnerName() const override { return QStringLiteral("test"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    // Ignores the id it is asked about and answers with the flag as it stands, so a test can
    // change the owner's mind between two calls.
    bool AcceptsSourceReplacement(const QUuid&) const override { return mAccepts; }
    bool mAccepts = true;
};
} // namespace

TEST_F(ZDataBundlePreviewTest, AReplacedSourceIsFollowedOnlyWhereTheOwnerAcceptsAndTheDataGroupMatches)
{
    // Declared before the bundle that gets its address, so it is destroyed after it.
    ReplacingOwner owner;
    AlignmentTestBundle bundle(&owner);
    ConnectionNotices notices(bundle);
    const auto source = [this](int32_t group) {
        auto* made = new RunMeasurement(Sensor, group);
        mRepository->AddDataSource(made);
        // The three sources get a run with the same id, which lets an input find its run again on
        // the replacement.
        made->Add(1, ZDataSet::DataGroupRun, mRunId);
        return made;
    };
    RunMeasurement* replaced = source(ZDataSet::DataGroupRun);
    RunMeasurement* replacement = source(ZDataSet::DataGroupRun);
    RunMeasurement* otherGroup = source(2);
    ZDataToken token = replaced->GetDataToken();
    token.SetDataSetID(mRunId);
    ZDataInput& first = *bundle.GetInputAt(bundle.AddInput(token));
    // Two inputs on the same source, so that one replacement call has to move both.
    ZDataInput& second = *bundle.GetInputAt(bundle.AddInput(token));
    // Drops the notices of connecting, so the comparison below starts from an empty log.
    notices.Take();

    // Owner and data group are tried in their four combinations. Refused with a matching group,
    // refused with another group and accepted with another group leave the input where it was; the
    // replacement goes through when both conditions hold.
    owner.mAccepts = false;
    bundle.ReplaceInputDataSource(replaced->GetEUID(), replacement->GetEUID(), 1);
    EXPECT_EQ(first.GetDataSource(), replaced) << "the owner refuses";
    bundle.ReplaceInputDataSource(replaced->GetEUID(), otherGroup->GetEUID(), 1);
    EXPECT_EQ(first.GetDataSource(), replaced) << "another data group";
    EXPECT_EQ(notices.Take(), QStringList());

    owner.mAccepts = true;
    bundle.ReplaceInputDataSource(replaced->GetEUID(), otherGroup->GetEUID(), 1);
    EXPECT_EQ(first.GetDataSource(), replaced) << "another data group";
    bundle.ReplaceInputDataSource(replaced->GetEUID(), replacement->GetEUID(), 1);
    for (ZDataInput* input : { &first, &second }) {
        EXPECT_EQ(input->GetDataSource(), replacement);
        EXPECT_EQ(input->GetDataSetID(), mRunId) << "the same run of the replacement";
    }
    // Input 0 gets its source and data set notices before input 1 gets any. The preview is 0
    // because this bundle was not put into a recording mode.
    EXPECT_EQ(notices.Take(),
        (QStringList { "replaced 0 (true): mode 1 preview 0", "data set 0: mode 1 preview 0",
            "replaced 1 (true): mode 1 preview 0", "data set 1: mode 1 preview 0" }));
    EXPECT_EQ(notices.mOld, replaced);
    EXPECT_EQ(notices.mNew, replacement);
}
