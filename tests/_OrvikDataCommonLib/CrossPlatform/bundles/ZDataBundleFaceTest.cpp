/*
 * Checks a data bundle through the interface its callers use: how inputs are read, aligned,
 * adapted, tracked, saved and loaded, and how bad input numbers and repeated settings are
 * answered. The fixture registers one measurement, makes runs in it and connects bundle inputs to
 * them by token. Many tests walk a table of cases in order against one bundle, so the state a row
 * expects can depend on the rows before it. Log objects turn events into lines or counts that show
 * what was raised and in which order. The later tests use one-column bundles, which the repository
 * creates and takes back through DeleteBundle.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

#include <functional>
#include <limits>
#include <memory>

namespace {
// Records the face's row reports, progress steps and quiet-while-loading events.
class FaceLog : public ZEventHandlerHost
{
public:
    // Reports are recorded from construction on, so a test creates the log after its set-up calls
    // to keep their events out of the first Take.
    explicit FaceLog(ZData::IDataBundle& face)
    {
        face.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &FaceLog::OnRows));
        face.Progress.AddHandler(ZTwoArgDelegate(this, &FaceLog::OnProgress));
        // Both unit events go to one handler and leave the same line, so a log shows that a unit
        // report came for an input but not which of the two events sent it.
        face.InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &FaceLog::OnUnit));
        face.InputSourceUnitChanged.AddHandler(ZTwoArgDelegate(this, &FaceLog::OnUnit));
        face.InputAdapterChanged.AddHandler(ZTwoArgDelegate(this, &FaceLog::OnAdapter));
    }
    // Hands over the lines and leaves the log empty, so each call covers just what was raised
    // since the call before it. An event left untaken would turn up in the next comparison.
    QStringList Take() { return std::exchange(mLines, QStringList()); }

    QStringList mLines;

private:
    void OnRows(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        // The row numbers are inclusive: a change of a whole four-row input for reason 6 is logged
        // as "rows 0-3 reason 6". Tests compare this text exactly, so a change of wording breaks
        // them.
        mLines << QStringLiteral("rows %1-%2 reason %3")
                      .arg(args.mFirstRow)
                      .arg(args.mLastRow)
                      .arg(args.mReason);
    }
    void OnProgress(ZData::IDataBundle&, ZData::ZProgressEventArgs& args)
    {
        mLines << QStringLiteral("progress %1").arg(args.mStep);
    }
    void OnUnit(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
    {
        mLines << QStringLiteral("unit %1").arg(args.mInput);
    }
    void OnAdapter(ZData::IDataBundle&, ZData::ZInputAdapterChangedEventArgs& args)
    {
        mLines << QStringLiteral("adapter %1").arg(args.mInput);
    }
};

// A two-column bundle over two runs of one measurement, each holding values 0..count-1.
class ZDataBundleFaceTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // The measurement is registered before the bundle is made and starts without a run of the
        // fixture's own; NewRun adds those as a test asks for them.
        mSource = Register(1007, "speed");
        mBundle = std::make_unique<TwoColumnTestBundle>();
    }
    void TearDown() override
    {
        // The bundle goes first because its inputs are connected to runs of a measurement
        // registered with the repository, which the base class takes down next.
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // Adds a run to the shared measurement and returns a token naming both. Values count up by 1
    // and times by 0.1, so NewRun(4) holds values 0, 1, 2, 3 at times 0, 0.1, 0.2, 0.3. A raw
    // value that no adapter has changed therefore equals its row number, which many expectations
    // rely on.
    ZDataToken NewRun(int count)
    {
        ZDataSet* run = mSource->Add(1);
        for (int value = 0; value < count; ++value)
            run->AppendValue(ZDataValue::MakeSet(value * 0.1), ZDataValue::MakeSet(value));
        ZDataToken token = mSource->GetDataToken();
        // The token comes from the measurement, so the run's ID has to be set on it; without that,
        // two calls would not yield tokens that tell their runs apart.
        token.SetDataSetID(run->GetID());
        return token;
    }
    // Looked up afresh on each call, so it follows a test that replaces mBundle. A reference kept
    // from before such a replacement would point into the destroyed bundle.
    ZData::IDataBundle& Face() { return *mBundle->GetDataBundle(); }

    WatchedMeasurement* mSource = nullptr;
    std::unique_ptr<TwoColumnTestBundle> mBundle;
};

using Probe = std::function<QString(ZData::IDataBundle&, int)>;
struct ProbeCase
{
    const char* name;
    Probe probe;
    // The answer expected for a bad input number, as text, so that codes, counts, flags, IDs and
    // names fit in one table.
    QString bad;
};

// Also takes the flags and enumeration values of the probes, which convert to int first: true
// becomes "1".
QString Number(int value)
{
    return QString::number(value);
}
} // namespace

// Runs each probe of the table with input numbers that name no input and compares its answer as
// text. The answers differ by kind: status calls give InputIndexInvalid, counts give 0, the unit
// gives -1, and the token and name come back null or empty. A bad number reads as empty, yet also
// as valid.
TEST_F(ZDataBundleFaceTest, EveryInputOperationAnswersABadInputNumberAndChangesNothing)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(10)), 0);
    ASSERT_EQ(mBundle->AddInput(NewRun(10)), 1);
    const QString invalid = Number(ZData::InputIndexInvalid);
    const ProbeCase cases[] = {
        // Inputs.
        { "token", [](ZData::IDataBundle& b, int i) { return b.GetInputToken(i).GetEUID().toString(); },
            QUuid().toString() },
        { "empty", [](ZData::IDataBundle& b, int i) { return Number(b.IsInputEmpty(i)); }, "1" },
        { "valid", [](ZData::IDataBundle& b, int i) { return Number(b.IsInputValid(i)); }, "1" },
        { "unit", [](ZData::IDataBundle& b, int i) { return Number(b.GetInputUnit(i)); }, "-1" },
        { "set unit", [](ZData::IDataBundle& b, int i) { return Number(b.SetInputUnit(i, 3)); }, invalid },
        { "values", [](ZData::IDataBundle& b, int i) { return Number(b.GetInputNumberOfValues(i)); }, "0" },
        { "tracking", [](ZData::IDataBundle& b, int i) { return Number(b.GetInputTrackingMode(i)); }, "0" },
        { "source type", [](ZData::IDataBundle& b, int i) { return Number(b.GetInputDataSourceType(i)); },
            "0" },
        { "error reset", [](ZData::IDataBundle& b, int i) { return Number(b.ResetInputErrorToSource(i)); },
            invalid },
        { "start value", [](ZData::IDataBundle& b, int i) { return Number(b.SetInputStartValue(i, 1.0)); },
            invalid },
        { "name", [](ZData::IDataBundle& b, int i) { return b.GetInputName(i, 0, 0); }, QString() },
        // Reads.
        { "value",
            [](ZData::IDataBundle& b, int i) {
                QVariant v;
                return Number(b.GetInputValueAtIndex(i, 0, v));
            },
            invalid },
        { "raw value",
            [](ZData::IDataBundle& b, int i) {
                ZDataValue v;
                return Number(b.GetInputRawValueAtIndex(i, 0, v));
            },
            invalid },
        { "raw block",
            [](ZData::IDataBundle& b, int i) {
                QVector<ZDataValue> v;
                return Number(b.GetInputRawValues(i, 0, 2, v));
            },
            invalid },
        { "row for value",
            [](ZData::IDataBundle& b, int i) {
                ZDataValue found;
                QVariant display;
                // Starts at 7 so that the expected -1 proves the call wrote to its output on
                // failure. The probe joins the code and the row into one text, which is why the
                // expected answer is the code followed by "-1".
                int row = 7;
                bool flag = true;
                return Number(
                           b.GetInputRowForValue(i, ZDataValue::MakeSet(1), true, found, display, row, flag))
                    + Number(row);
            },
            invalid + "-1" },
        { "display range",
            [](ZData::IDataBundle& b, int i) {
                ZDataValue low, high;
                return Number(b.GetInputDisplayRange(i, low, high));
            },
            invalid },
        // Adapters.
        { "add adapter", [](ZData::IDataBundle& b, int i) { return Number(b.AddInputAdapter(i, nullptr)); },
            "2" },
        { "set adapter",
            [](ZData::IDataBundle& b, int i) {
                return Number(b.SetInputAdapter(i, ZAdapterSetting(ZAdapterSetting::ActionAdd, 1007, 1.5)));
            },
            "0" },
        { "get adapter",
            [](ZData::IDataBundle& b, int i) {
                ZAdapterSetting setting;
                return Number(b.GetInputAdapter(i, 1003, setting));
            },
            "0" },
        // Selections.
        { "select all", [](ZData::IDataBundle& b, int i) { return Number(b.SelectAll(i).mType); }, "0" },
        { "ranges", [](ZData::IDataBundle& b, int i) { return Number(b.GetInputSelectedRangeCount(i)); },
            "0" },
    };
    // With inputs 0 and 1 present, -1 lies below the range, 2 is the first number past it and 5 is
    // well past it. Testing 2 catches a check that compares with the count by "greater than"
    // alone.
    for (int input : { -1, 2, 5 }) {
        for (const ProbeCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 of input %2").arg(c.name).arg(input).toStdString());
            EXPECT_EQ(c.probe(Face(), input), c.bad);
        }
    }
    // The setters on bad inputs left both inputs as they were.
    for (int input : { -1, 2, 5 }) {
        // These calls give no answer to compare, so their effect is looked for on the real inputs
        // afterwards. Mode 0 differs from the mode 3 the inputs hold, and clearing would
        // disconnect an input, so a call that landed on the wrong input would show.
        Face().SetInputTrackingMode(input, 0);
        Face().ClearInput(input);
        Face().SetInputErrorAmount(input, 0, 4.0);
    }
    for (int input : { 0, 1 }) {
        EXPECT_TRUE(Face().IsInputConnected(input));
        EXPECT_EQ(Face().GetInputTrackingMode(input), 3);
        EXPECT_EQ(Face().GetInputNumberOfValues(input), 10);
    }
}

TEST_F(ZDataBundleFaceTest, ReadsRefuseRowsAndCountsOutsideTheInput)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(10)), 0);
    // An empty token still makes an input, number 1, but one without a connection. That separates
    // the answer for a missing connection from the one for a bad input number.
    ASSERT_EQ(mBundle->AddInput(ZDataToken()), 1);
    const QString invalidIndex = Number(ZData::InvalidIndex);
    struct Case
    {
        const char* name;
        int input;
        int first;
        int count;
        QString answer;
    };
    // The run has rows 0 to 9, so row 9 is the last that can be read and row 10 the first that
    // cannot. A count of zero or less is refused even though its first row exists.
    const Case cases[] = {
        { "row -1", 0, -1, 1, invalidIndex },
        { "row count", 0, 10, 1, invalidIndex },
        { "count 0", 0, 0, 0, invalidIndex },
        { "count -3", 0, 0, -3, invalidIndex },
        { "last row", 0, 9, 1, Number(ZData::NoError) },
        { "unconnected", 1, 0, 1, Number(ZData::NoDataConnection) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<ZDataValue> values;
        const int block = Face().GetInputRawValues(c.input, c.first, c.count, values);
        // The single-row read takes no count, so it is asked just in the cases that want one row.
        // Those include the last row, the row past the end and the unconnected input.
        if (c.count == 1) {
            ZDataValue value;
            EXPECT_EQ(Number(Face().GetInputRawValueAtIndex(c.input, c.first, value)), c.answer);
        }
        // The block's answer is compared where the first row is negative or the count asks for
        // nothing. The other cases are judged by the single-row read above.
        if (c.count <= 0 || c.first < 0)
            EXPECT_EQ(Number(block), c.answer);
    }
    // A start value that is not a number is refused before the data set is asked.
    EXPECT_EQ(
        Face().SetInputStartValue(0, std::numeric_limits<double>::quiet_NaN()), int(ZData::InvalidValue));
    // A usable number gets past the check of the value, so the answer here comes from the missing
    // connection.
    EXPECT_EQ(Face().SetInputStartValue(1, 2.0), int(ZData::NoDataConnection));
}

// Sets and shifts the start of one run through the face, then reads the run itself to see what
// moved. The rows build on each other: a set to 3.0 gives times 3.0 to 3.3, a shift by -1.0 gives
// 2.0 to 2.3, and the six cases after that must leave the start at 2.0.
TEST_F(ZDataBundleFaceTest, AStartValueMovesTheTimesOfTheInputsRunAndNothingElse)
{
    const ZDataToken first = NewRun(4);
    const ZDataToken second = NewRun(4);
    ASSERT_EQ(mBundle->AddInput(first), 0);
    ASSERT_EQ(mBundle->AddInput(second), 1);
    ZDataSet* run = mSource->GetDataSet(first.GetDataSetID());
    ZDataSet* other = mSource->GetDataSet(second.GetDataSetID());
    // Both runs belong to the same measurement, so the other run's times are kept to show that a
    // move reaches the input's own run and not the whole source.
    const QVector<double> otherTimes = ReadTimes(*other);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        int input;
        bool shift;
        double value;
        int answer;
        // The run's start after this case, whether or not the case moved it. A refused case
        // repeats the value of the one before.
        double firstTime;
    };
    const Case cases[] = {
        { "set", 0, false, 3.0, ZData::NoError, 3.0 },
        { "shift", 0, true, -1.0, ZData::NoError, 2.0 },
        { "same start", 0, false, 2.0, ZData::NoError, 2.0 },
        { "no number", 0, false, nan, ZData::InvalidValue, 2.0 },
        { "no number shifted", 0, true, nan, ZData::InvalidValue, 2.0 },
        { "input -1", -1, false, 1.0, ZData::InputIndexInvalid, 2.0 },
        { "input 2", 2, true, 1.0, ZData::InputIndexInvalid, 2.0 },
        { "input 5", 5, false, 1.0, ZData::InputIndexInvalid, 2.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One table serves both calls: the same number is an absolute start for the set and a
        // distance for the shift.
        const int answer = c.shift ? Face().ShiftInputStartValue(c.input, c.value)
                                   : Face().SetInputStartValue(c.input, c.value);
        EXPECT_EQ(answer, c.answer);
        const QVector<double> times = ReadTimes(*run);
        ASSERT_EQ(times.size(), 4);
        EXPECT_NEAR(times[0], c.firstTime, 1e-9);
        // The last time is checked with the first: three steps of 0.1 must still lie between them,
        // so the run moved as a whole and was not stretched.
        EXPECT_NEAR(times[3], c.firstTime + 0.3, 1e-9);
        EXPECT_EQ(ReadValues(*run), (QVector<double> { 0.0, 1.0, 2.0, 3.0 }));
        EXPECT_EQ(ReadTimes(*other), otherTimes);
    }
    // Two moves, each undoable; an unchanged start records nothing.
    EXPECT_EQ(run->GetTransactionCount(), 2);
    // The newest transaction is the shift by -1.0, so recovering it takes the start from 2.0 back
    // to 3.0, where the set had left it.
    ASSERT_EQ(run->RecoverOffset(run->GetNewestTransactionID()), ZData::NoError);
    EXPECT_NEAR(ReadTimes(*run)[0], 3.0, 1e-9);

    // Each input moves its own run.
    EXPECT_EQ(Face().ShiftInputStartValue(1, 10.0), int(ZData::NoError));
    EXPECT_NEAR(ReadTimes(*other)[0], otherTimes[0] + 10.0, 1e-9);
}

// Asks for more rows than an input has and looks at which progress events come out. The number of
// rows present decides, not the number asked for: 20000 rows asked of a five-row input frame no
// progress, while the same request to an input that holds them does.
TEST_F(ZDataBundleFaceTest, CompleteAlignmentAlignsTheRowsThereWithoutProgressForRowsThatAreNot)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(5)), 0);
    FaceLog log(Face());
    struct Case
    {
        int rows;
        bool progress;
        QStringList steps;
    };
    const Case cases[] = {
        { 9999, true, {} },
        { 20000, false, {} },
        // Five rows are there: no progress is framed for rows that do not exist.
        { 20000, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Face().CompleteAlignment(c.rows, c.progress);
        // The log also records row reports, which this test does not judge, so just the progress
        // lines are kept. Taking them inside the loop keeps one case's events out of the next.
        QStringList steps = log.Take().filter(QStringLiteral("progress"));
        EXPECT_EQ(steps, c.steps);
    }
    EXPECT_TRUE(Face().IsAlignmentComplete());
    // Row numbers start at 0, so five rows end at 4. A request for 20000 rows must not move this
    // mark past the data.
    EXPECT_EQ(Face().GetLastAlignedRow(), 4);

    // Twenty thousand rows there: progress is framed and reaches the face's subscriber. The index pass
    // aligns every row present in the first block, so one step follows the one at the start.
    mBundle = std::make_unique<TwoColumnTestBundle>();
    ASSERT_EQ(mBundle->AddInput(NewRun(20000)), 0);
    // The earlier log was subscribed to the bundle just replaced, so the new face needs a log of
    // its own. The three calls before left that first bundle aligned, which is why a fresh one is
    // used here.
    FaceLog framed(Face());
    Face().CompleteAlignment(20000, true);
    EXPECT_EQ(framed.Take().filter(QStringLiteral("progress")),
        (QStringList { "progress 1", "progress 2", "progress 2", "progress 3" }));
    EXPECT_EQ(Face().GetLastAlignedRow(), 19999);
}

// Loads a saved element that points the input at another measurement, once with data attached and
// once detached. The log must hold one row report or nothing at all, so a unit or adapter event
// raised during the load would fail the comparison.
TEST_F(ZDataBundleFaceTest, LoadingKeepsTheQuietEventsQuietThenRealignsOnceUnlessDetached)
{
    WatchedMeasurement* other = Register(1007, "force");
    ZDataSet* run = other->Add(1);
    // Three rows, against four in the run the input starts with. The reported range 0-2 therefore
    // proves that the realignment used the newly loaded run.
    for (int value = 0; value < 3; ++value)
        run->AppendValue(ZDataValue::MakeSet(value), ZDataValue::MakeSet(value));
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    Face().CompleteAlignment(4, false);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    element.setAttribute(QStringLiteral("BundleAlignmentMode"), 1);
    QDomElement input = document.createElement(QStringLiteral("BundleInput"));
    input.setAttribute(QStringLiteral("BundleIndex"), 0);
    input.setAttribute(QStringLiteral("BundleMeasID"), other->GetEUID().toString());
    input.setAttribute(QStringLiteral("BundleDataSetID"), run->GetID().toString());
    element.appendChild(input);
    // An input the bundle lacks is skipped.
    QDomElement missing = input.cloneNode().toElement();
    // The bundle has just input 0, so this copy names one that does not exist. The count of inputs
    // stays at 1 after the load, which shows that loading does not create inputs to suit the file.
    missing.setAttribute(QStringLiteral("BundleIndex"), 1);
    element.appendChild(missing);

    for (bool detached : { false, true }) {
        SCOPED_TRACE(detached ? "detached" : "attached");
        Face().SetDataDisconnected(detached);
        // Aligning before the log exists keeps this call's row report out of it. On the second
        // pass the input already reads the other measurement, and the detached load must still
        // leave alignment incomplete without a report.
        Face().CompleteAlignment(4, false);
        FaceLog log(Face());
        Face().Load(element);
        // The open's one realignment, done before Load returns.
        EXPECT_EQ(log.Take(), detached ? QStringList() : QStringList { "rows 0-2 reason 9" });
        EXPECT_EQ(mBundle->IsAlignmentComplete(), !detached);
        EXPECT_EQ(Face().GetNumberOfInputs(), 1);
        // Checked in both passes: being detached holds back the realignment but not the new
        // connection of the input.
        EXPECT_EQ(Face().GetInputToken(0).GetEUID(), other->GetEUID());
    }
}

// Sets values that are already in force and expects silence, then stores a mode on a bundle
// without data, then locks and unlocks. The reset counter and the log are attached after the first
// alignment, so the set-up itself is not counted.
TEST_F(ZDataBundleFaceTest, SettingsThatDoNotChangeRaiseNothingAndLockingCopiesIntoEveryInput)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 1);
    Face().CompleteAlignment(4, false);
    int resets = 0;
    struct ResetCounter : ZEventHandlerHost
    {
        // The count lives outside the handler so that one total covers both bundles: the counter
        // is subscribed to each of them and must still stand at 0 at the end of the silent part.
        int* count;
        void OnReset(IBundleDetail&, ZAlignmentResetEventArgs&) { ++*count; }
    } counter;
    counter.count = &resets;
    mBundle->mAlignmentResetEvent.AddHandler(ZTwoArgDelegate(&counter, &ResetCounter::OnReset));
    FaceLog log(Face());
    Face().SetAlignmentMode(Face().GetAlignmentMode());
    // The four rows were aligned above, so a second request for them finds no work and reports no
    // rows.
    Face().CompleteAlignment(4, false);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(log.Take(), QStringList());
    // A new mode without a connected input is stored only.
    TwoColumnTestBundle unconnected;
    unconnected.AddInput(ZDataToken());
    ZData::IDataBundle& idle = *unconnected.GetDataBundle();
    unconnected.mAlignmentResetEvent.AddHandler(ZTwoArgDelegate(&counter, &ResetCounter::OnReset));
    idle.SetAlignmentMode(2);
    EXPECT_EQ(idle.GetAlignmentMode(), 2);
    EXPECT_EQ(resets, 0);

    // Locking gives both inputs tracking mode 0 and unlocking gives them mode 3, so the setting is
    // copied into the inputs and not just kept on the bundle. Both calls answer 2 with the two
    // inputs here.
    EXPECT_EQ(Face().SetAllInputLocked(true), 2);
    EXPECT_FALSE(Face().IsAllInputTrackingLatest());
    for (int input : { 0, 1 })
        EXPECT_EQ(Face().GetInputTrackingMode(input), 0);
    EXPECT_EQ(Face().SetAllInputLocked(false), 2);
    EXPECT_TRUE(Face().IsAllInputTrackingLatest());
    for (int input : { 0, 1 })
        EXPECT_EQ(Face().GetInputTrackingMode(input), 3);
}

// Adds one offset and follows it through the events, the values and its removal. The adapter line
// must come before the row line: a subscriber that reads rows when told of their change then
// already knows about the adapter.
TEST_F(ZDataBundleFaceTest, AnOffsetAdapterIsAnnouncedBeforeTheRowsItChanged)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    FaceLog log(Face());
    const ZAdapterSetting add(ZAdapterSetting::ActionAdd, ZDataAdapter::TypeOffset, 2.0);
    EXPECT_TRUE(Face().SetInputAdapter(0, add));
    EXPECT_EQ(log.Take(), (QStringList { "adapter 0", "rows 0-3 reason 6" }));
    ZDataValue value;
    ASSERT_EQ(Face().GetInputRawValueAtIndex(0, 1, value), int(ZData::NoError));
    // Row 1 holds 1.0 and the offset adds 2.0. The raw read already passes through the adapter, so
    // it gives 3.0.
    EXPECT_EQ(value.GetValue(), 3.0);
    // Present already: nothing added, nothing raised; removed once, then absent.
    EXPECT_FALSE(Face().SetInputAdapter(0, add));
    const ZAdapterSetting remove(ZAdapterSetting::ActionRemove, ZDataAdapter::TypeOffset);
    EXPECT_TRUE(Face().SetInputAdapter(0, remove));
    EXPECT_FALSE(Face().SetInputAdapter(0, remove));
    // One pair of lines for three requests: the repeated add and the second removal left nothing
    // in the log, and the removal that worked reported the same range as the add.
    EXPECT_EQ(log.Take(), (QStringList { "adapter 0", "rows 0-3 reason 6" }));
    ZAdapterSetting setting;
    EXPECT_FALSE(Face().GetInputAdapter(0, ZDataAdapter::TypeOffset, setting));
}

// Sends a series of requests to one input and reads row 2 after each. The answer, the events and
// the value have to agree: a request that returns false raises nothing and leaves row 2 as the
// request before left it.
TEST_F(ZDataBundleFaceTest, AdapterRequestsMakeChangeAndRemoveTheAdaptersTheyName)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    FaceLog log(Face());
    using S = ZAdapterSetting;
    // The whole input is reported for each change, even for the preview that is asked for row 2
    // alone.
    const QStringList announced { "adapter 0", "rows 0-3 reason 6" };
    // Applied in order to one input of values 0..3; row 2 is read after each request.
    struct Request
    {
        const char* name;
        ZAdapterSetting setting;
        bool changed;
        double row2;
    };
    // Row 2 starts at 2. Squaring gives 4 and negation -2, not -4, so the change replaced the
    // calculation instead of adding one. In the same way the second offset goes from 12 to 2.5,
    // since 0.5 takes the place of 10. After each removal row 2 must read 2 again, or something
    // was left in the chain.
    const Request requests[] = {
        { "a quick calculation squares", S(S::ActionAdd, ZDataAdapter::TypeQuickCalc, 1), true, 4.0 },
        { "its kind changes to negation", S(S::ActionChange, ZDataAdapter::TypeQuickCalc, 6), true, -2.0 },
        { "and it goes", S(S::ActionRemove, ZDataAdapter::TypeQuickCalc), true, 2.0 },
        { "the clock-time shift is the bundle's own", S(S::ActionAdd, ZDataAdapter::TypeOffset3, 1.0), false,
            2.0 },
        { "an unknown type makes nothing", S(S::ActionAdd, 999, 1.0), false, 2.0 },
        { "a second offset kind is added", S(S::ActionAddOrChange, ZDataAdapter::TypeOffset2, 10.0), true,
            12.0 },
        { "and changed in place", S(S::ActionAddOrChange, ZDataAdapter::TypeOffset2, 0.5), true, 2.5 },
        { "and removed", S(S::ActionRemove, ZDataAdapter::TypeOffset2), true, 2.0 },
        { "a change of an absent adapter", S(S::ActionChange, ZDataAdapter::TypeOffset, 1.0), false, 2.0 },
        { "a fixed-value preview from row 2",
            S(S::ActionAdd, ZDataAdapter::TypePreviewFixedValue, 2u, 2u, 7.5), true, 7.5 },
        { "three parameters are not changed",
            S(S::ActionChange, ZDataAdapter::TypePreviewFixedValue, 0u, 1u, 1.0), false, 7.5 },
        { "an unknown action", S(7, ZDataAdapter::TypePreviewFixedValue, 0u), false, 7.5 },
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        EXPECT_EQ(Face().SetInputAdapter(0, request.setting), request.changed);
        EXPECT_EQ(log.Take(), request.changed ? announced : QStringList());
        ZDataValue value;
        ASSERT_EQ(Face().GetInputRawValueAtIndex(0, 2, value), int(ZData::NoError));
        EXPECT_DOUBLE_EQ(value.GetValue(), request.row2);
    }
    ZAdapterSetting made;
    ASSERT_TRUE(Face().GetInputAdapter(0, ZDataAdapter::TypePreviewFixedValue, made));
    // The refused change asked for rows 0 and 1, so reading back 2 and 2 shows that it altered no
    // part of the adapter.
    EXPECT_EQ(made.mParameter1.toInt(), 2);
    EXPECT_EQ(made.mParameter2.toInt(), 2);
}

// Drives smoothing through add, change and removal on a run that swings between 11 and 9, where
// the smoothed value can be worked out by hand. A count of 0 means no smoothing, and the raw data
// counts as editable just in that state.
TEST_F(ZDataBundleFaceTest, ASmoothingRequestSmoothsTheInputOverItsCountUntilItGoes)
{
    ZDataSet* run = mSource->Add(1);
    // Even rows hold 11 and odd rows 9, a swing of 1 around 10. With twelve rows, row 6 has three
    // neighbours on both sides, so a seven-row window fits around it without meeting an end.
    for (int i = 0; i < 12; ++i)
        run->AppendValue(ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(i % 2 ? 9.0 : 11.0));
    ZDataToken token = mSource->GetDataToken();
    token.SetDataSetID(run->GetID());
    ASSERT_EQ(mBundle->AddInput(token), 0);
    FaceLog log(Face());
    using S = ZAdapterSetting;
    const QStringList announced { "adapter 0", "rows 0-11 reason 6" };
    // Seven quartic points bring an alternation of 1 down to 89/231; five pass it through.
    const double seven = 10.0 - 89.0 / 231.0;
    struct Request
    {
        const char* name;
        ZAdapterSetting setting;
        bool changed;
        int smoothing;
        double row6;
    };
    // Five rows leave row 6 at 11.0, the same as no smoothing, because a quartic passes exactly
    // through five points. The value alone could not tell those two states apart; the reported
    // count of 5 or 0 does.
    const Request requests[] = {
        { "added over seven rows", S(S::ActionAdd, ZDataAdapter::TypeSmooth, 7u), true, 7, seven },
        { "a second one is refused", S(S::ActionAdd, ZDataAdapter::TypeSmooth, 9u), false, 7, seven },
        { "four rows are taken as five", S(S::ActionChange, ZDataAdapter::TypeSmooth, 4u), true, 5, 11.0 },
        { "seven again", S(S::ActionAddOrChange, ZDataAdapter::TypeSmooth, 7u), true, 7, seven },
        { "removed", S(S::ActionRemove, ZDataAdapter::TypeSmooth), true, 0, 11.0 },
        { "removed when absent", S(S::ActionRemove, ZDataAdapter::TypeSmooth), false, 0, 11.0 },
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        EXPECT_EQ(Face().SetInputAdapter(0, request.setting), request.changed);
        EXPECT_EQ(log.Take(), request.changed ? announced : QStringList());
        EXPECT_EQ(Face().GetInputSmoothing(0), request.smoothing);
        EXPECT_EQ(Face().IsInputRawDataEditable(0), request.smoothing == 0);
        ZDataValue value;
        ASSERT_EQ(Face().GetInputRawValueAtIndex(0, 6, value), int(ZData::NoError));
        EXPECT_NEAR(value.GetValue(), request.row6, 1e-9);
    }

    // The input's saved form brings its smoothing back.
    ASSERT_TRUE(Face().SetInputAdapter(0, S(S::ActionAdd, ZDataAdapter::TypeSmooth, 9u)));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Input"));
    document.appendChild(element);
    Face().SaveInput(0, element);
    // The smoothing is taken off before loading, so the 9 read afterwards can come just from the
    // saved element. Nine also differs from the counts used above.
    ASSERT_TRUE(Face().SetInputAdapter(0, S(S::ActionRemove, ZDataAdapter::TypeSmooth)));
    Face().LoadInput(0, element);
    EXPECT_EQ(Face().GetInputSmoothing(0), 9);
}

// A render set hands the quick calculation of its axis to each new run this way.
TEST_F(ZDataBundleFaceTest, AQuickCalculationIsAddedThenChangedThroughOneAdapterSetting)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    // The same request takes two paths: kind 2 finds no adapter and adds one, kind 3 finds it and
    // changes it.
    for (int kind : { 2, 3 }) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(Face().SetInputAdapter(
            0, ZAdapterSetting(ZAdapterSetting::ActionAddOrChange, ZDataAdapter::TypeQuickCalc, kind)));
        ZAdapterSetting setting;
        ASSERT_TRUE(Face().GetInputAdapter(0, ZDataAdapter::TypeQuickCalc, setting));
        EXPECT_EQ(setting.mParameter1.toInt(), kind);
    }
    const ZAdapterSetting remove(ZAdapterSetting::ActionRemove, ZDataAdapter::TypeQuickCalc);
    EXPECT_TRUE(Face().SetInputAdapter(0, remove));
    ZAdapterSetting setting;
    // One removal is enough to leave none behind, which also shows that the second request did not
    // stack another adapter.
    EXPECT_FALSE(Face().GetInputAdapter(0, ZDataAdapter::TypeQuickCalc, setting));
}

// A label that lets the chain decorate it names the input for its quick calculation; others keep the name.
TEST_F(ZDataBundleFaceTest, AQuickCalculationNamesTheInputWhereTheLabelLetsTheChainDecorateIt)
{
    ZQuickCalcAdapter::SetQuickCalcTemplate(1, QStringLiteral("%1\u00b2"));
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    const int decorated = ZData::IDataBundle::LabelDecorated;
    // Taken with the decorating flag set but before there is a calculation, so it shows that the
    // flag alone adds nothing and serves as the base for the later comparisons.
    const QString plain = Face().GetInputName(0, 0, decorated);
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_TRUE(Face().SetInputAdapter(
        0, ZAdapterSetting(ZAdapterSetting::ActionAddOrChange, ZDataAdapter::TypeQuickCalc, 1)));
    EXPECT_EQ(Face().GetInputName(0, 0, decorated), plain + QStringLiteral("\u00b2"));
    EXPECT_EQ(Face().GetInputName(0, 0, 0), plain);
    // Decorates a name passed in by the caller instead of the input's own, following the same
    // flag.
    EXPECT_EQ(Face().DecorateInputName(0, QStringLiteral("v"), decorated), QStringLiteral("v\u00b2"));
    EXPECT_EQ(Face().DecorateInputName(0, QStringLiteral("v"), 0), QStringLiteral("v"));
    EXPECT_TRUE(Face().SetInputAdapter(
        0, ZAdapterSetting(ZAdapterSetting::ActionRemove, ZDataAdapter::TypeQuickCalc)));
    EXPECT_EQ(Face().GetInputName(0, 0, decorated), plain);
    // The templates are the process's: the next case finds names as they are.
    ZQuickCalcAdapter::SetQuickCalcTemplate(1, QStringLiteral("%1"));
}

// Deletes a bundle whose subscribers unsubscribe and ask for the same deletion again from inside
// the event. One of them is subscribed twice. Each must still be called exactly once, and the
// second must not be missed when the first lets go while the event is being sent.
TEST_F(ZDataBundleFaceTest, BundleDeletedReachesEachSubscriberOnceEvenOneThatLetsGoInside)
{
    ZData::IDataBundle* face = mRepository->CreateBundle1D(nullptr);
    ASSERT_NE(face, nullptr);
    struct Releaser : ZEventHandlerHost
    {
        ZDataRepository* repository = nullptr;
        int heard = 0;
        void OnDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args)
        {
            ++heard;
            EXPECT_EQ(args.mBundle, &bundle);
            // Still whole: its input and its events are in place.
            EXPECT_EQ(bundle.GetNumberOfInputs(), 1);
            bundle.BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &Releaser::OnDeleted));
            // A nested request for a bundle already being deleted. It must not send the event
            // again, or the counts below would rise above 1.
            repository->DeleteBundle(&bundle);
        }
    } releaser, second;
    releaser.repository = second.repository = mRepository;
    face->BundleDeleted.AddHandler(ZTwoArgDelegate(&releaser, &Releaser::OnDeleted));
    face->BundleDeleted.AddHandler(ZTwoArgDelegate(&releaser, &Releaser::OnDeleted));
    face->BundleDeleted.AddHandler(ZTwoArgDelegate(&second, &Releaser::OnDeleted));
    mRepository->DeleteBundle(face);
    // Cleaning up comes before the counts are read, so an event sent that late would be counted
    // too.
    mRepository->Cleanup();
    EXPECT_EQ(releaser.heard, 1);
    EXPECT_EQ(second.heard, 1);
}

// Follows a one-column bundle from empty to connected. It starts with one input that can be filled
// but neither added to nor removed, its reads shorten a block at the end of the data, and its
// selection calls answer with an empty selection.
TEST_F(ZDataBundleFaceTest, TheOneColumnBundleKeepsOneInputAndNeverSelects)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetBundleKind(), 0);
    EXPECT_EQ(bundle->GetNumberOfInputs(), 1);
    EXPECT_TRUE(bundle->IsInputEmpty(0));
    EXPECT_EQ(bundle->GetNumberOfValues(), 0);
    QVariant last;
    EXPECT_EQ(bundle->GetLastValue(last), int(ZData::NoDataConnection));
    // Made while the input has no run, to show that the call works without a connection. The reads
    // after SetInput still start at the bare row number, so this 1.5 does not appear in them.
    bundle->SetInputOffset(0, 1.5);

    // A valid run is refused with -1 because the single input is already there, even though it is
    // empty. SetInput is the call that fills it.
    EXPECT_EQ(bundle->AddInput(NewRun(3)), -1);
    bundle->RemoveInput(0);
    EXPECT_EQ(bundle->GetNumberOfInputs(), 1);

    bundle->SetInput(0, NewRun(10));
    struct Case
    {
        int first;
        int count;
        int answer;
        int countAfter;
    };
    // The count goes in as a wish and comes out as the rows delivered. From row 8 of 10 a wish for
    // 5 becomes 2, the rows 8 and 9. A first row outside the data is an error, and then the count
    // stays as it was passed.
    const Case cases[] = {
        { 8, 5, ZData::NoError, 2 },
        { 0, 3, ZData::NoError, 3 },
        { 10, 5, ZData::InvalidIndex, 5 },
        { -1, 5, ZData::InvalidIndex, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        int count = c.count;
        QVector<ZDataValue> values;
        EXPECT_EQ(bundle->GetRawValues(c.first, count, values), c.answer);
        EXPECT_EQ(count, c.countAfter);
        if (c.answer == ZData::NoError) {
            ASSERT_EQ(values.size(), c.countAfter);
            EXPECT_EQ(values.first().GetValue(), c.first);
        }
    }

    bundle->SetInputOffset(0, 1.5);
    // Setting the same offset again must not put a second adapter into the chain: after the one
    // found below is removed, the search finds none.
    bundle->SetInputOffset(0, 1.5);
    ZDataInput& input = static_cast<ZDataBundle1D*>(bundle)->GetSingleInput();
    auto* offset = dynamic_cast<ZAdapterOffset*>(input.FindInChain(ZDataAdapter::TypeOffset, true));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->GetOffset(), 1.5);
    offset->RemoveFromChain();
    EXPECT_EQ(input.FindInChain(ZDataAdapter::TypeOffset, true), nullptr);
    // Taking the adapter out of the chain does not destroy it, so from there on it belongs to the
    // test. Deleting it while still linked would leave the chain with a dangling pointer.
    delete offset;

    const ZSelection all = bundle->SelectAll(0);
    EXPECT_EQ(all.mType, int32_t(ZSelection::None));
    EXPECT_TRUE(all.mSelectionID.isNull());
    EXPECT_TRUE(bundle->SelectIndexRange(0, 1, 4).mSelectionID.isNull());
    EXPECT_FALSE(bundle->HasSelection());
    EXPECT_FALSE(bundle->HasInputSelectedData(0));
    EXPECT_EQ(bundle->GetInputSelectedRangeCount(0), 0);
    EXPECT_TRUE(bundle->GetInputSelectedRanges(0).isEmpty());
    mRepository->DeleteBundle(bundle);
}

// Connects the bundle to the master time, for which it gets a time measurement of its own, and
// then moves it to ordinary runs. The private measurement must be known to the repository while in
// use and no longer be found as soon as the input leaves it.
TEST_F(ZDataBundleFaceTest, TheOneColumnBundleHandsItsPrivateTimeMeasurementBackOnce)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    ZTimeMeasurement* master = mRepository->GetMasterTime();
    ASSERT_NE(master, nullptr);
    bundle->SetInput(0, master->GetDataToken());
    ZData::IDataSource* time = bundle->GetInputDataSource(0);
    ASSERT_NE(time, nullptr);
    // The token named the master, yet the input reads another object of the same source type, so
    // what the bundle does with its time measurement does not touch the shared one.
    EXPECT_NE(time, static_cast<ZData::IDataSource*>(master));
    EXPECT_EQ(time->GetSourceType(), SourceTypeCodes::TimeMeasurement);
    // Kept by value, because the pointer must not be used once the input has moved on; later
    // checks look the measurement up by this ID.
    const QUuid privateId = time->GetEUID();
    ASSERT_NE(mRepository->FindDataSource(privateId), nullptr);

    bundle->SetInput(0, NewRun(2));
    EXPECT_EQ(mRepository->FindDataSource(privateId), nullptr);
    // Reading yet another run hands nothing back a second time; the repository deletes the private
    // measurement once when it cleans up.
    bundle->SetInput(0, NewRun(3));
    EXPECT_EQ(bundle->GetNumberOfValues(), 3);
    mRepository->DeleteBundle(bundle);
    mRepository->Cleanup();
}

// Adds a second run to a connected source and checks whether the input moves to it. The move
// happens within the add itself: the token is read straight afterwards, and one event goes with it
// if the input followed and none if it stayed.
TEST_F(ZDataBundleFaceTest, AnAddedRunIsFollowedAsTheTrackingSettingsSay)
{
    struct Case
    {
        const char* name;
        bool trackNew;
        bool onlyTagged;
        int32_t tracking;
        int32_t group;
        bool follows;
    };
    // Following a new run needs the setting for new runs and an input that is not locked, and
    // modes 1 and 3 both follow. The tagged setting takes over from the first one: with it on, an
    // ordinary run is ignored although new runs are tracked, and a calibration run is followed
    // although they are not.
    const Case cases[] = {
        { "a new run", true, false, 3, 1, true },
        { "a new run, mode 1", true, false, 1, 1, true },
        { "not tracking new runs", false, false, 3, 1, false },
        { "a locked input", true, false, 0, 1, false },
        { "a model beside a connected input", true, false, 3, 3, false },
        { "only tagged, a run", true, true, 3, 1, false },
        { "only tagged, a calibration run", false, true, 3, 1536, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
        ASSERT_NE(bundle, nullptr);
        // Each case has its own measurement, so a run added in one case cannot reach the input of
        // another.
        WatchedMeasurement* source = Register(1007, QString::fromLatin1(c.name));
        ZDataSet* first = source->Add(1);
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(first->GetID());
        bundle->SetInput(0, token);
        bundle->SetTrackNewDataSets(c.trackNew);
        bundle->SetTrackOnlyTaggedDataSets(c.onlyTagged);
        bundle->SetInputTrackingMode(0, c.tracking);
        int tracked = 0;
        struct TrackLog : ZEventHandlerHost
        {
            int* count;
            void OnTracked(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&) { ++*count; }
        } log;
        // Attached after the first connection, so setting the input is not counted as a tracked
        // change.
        log.count = &tracked;
        bundle->InputDataSetTracked.AddHandler(ZTwoArgDelegate(&log, &TrackLog::OnTracked));

        ZDataSet* added = source->Add(2, c.group);
        EXPECT_EQ(bundle->GetInputToken(0).GetDataSetID(), c.follows ? added->GetID() : first->GetID());
        EXPECT_EQ(tracked, c.follows ? 1 : 0);
        mRepository->DeleteBundle(bundle);
    }
}

// Changes accuracy, default flag and number format, each followed by the same value again. The
// first of each pair must raise one event and the second none, so the order of the table matters.
TEST_F(ZDataBundleFaceTest, InputOptionsAnnounceAChangeOnceAndASameValueNotAtAll)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(3)), 0);
    struct OptionLog : ZEventHandlerHost
    {
        QStringList lines;
        void OnError(ZData::IDataBundle&, ZData::ZErrorOptionsChangedEventArgs& args)
        {
            lines << QStringLiteral("errors %1").arg(args.mInputIndex);
        }
        void OnFormat(ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
        {
            lines << "format";
        }
    } log;
    Face().ErrorOptionsChanged.AddHandler(ZTwoArgDelegate(&log, &OptionLog::OnError));
    Face().InputNumberFormatterChanged.AddHandler(ZTwoArgDelegate(&log, &OptionLog::OnFormat));
    const ZNumberFormatter sevenFigures(0.0, ZNumberFormatter::SignificantFiguresMode, 7);
    struct Case
    {
        const char* name;
        std::function<void()> change;
        QStringList heard;
    };
    // The changes run when the loop calls them, not when the table is built. The flag cases depend
    // on that: the first reads the current flag and flips it, the second reads the flipped value
    // and sets it again.
    const Case cases[] = {
        { "accuracy type", [&] { Face().SetInputAccuracyType(0, 1); }, { "errors 0" } },
        { "same accuracy type", [&] { Face().SetInputAccuracyType(0, 1); }, {} },
        { "global default flag",
            [&] {
                Face().SetInputUsingGlobalDefaultAccuracy(0, !Face().IsInputUsingGlobalDefaultAccuracy(0));
            },
            { "errors 0" } },
        { "same global default flag",
            [&] {
                Face().SetInputUsingGlobalDefaultAccuracy(0, Face().IsInputUsingGlobalDefaultAccuracy(0));
            },
            {} },
        { "number format", [&] { Face().SetInputNumberFormatter(0, sevenFigures); }, { "format" } },
        { "same number format", [&] { Face().SetInputNumberFormatter(0, sevenFigures); }, {} },
        { "bad input", [&] { Face().SetInputAccuracyType(3, 2); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        c.change();
        EXPECT_EQ(log.lines, c.heard);
    }
    // Still 1: the bad-input case asked for type 2 on input 3, and that must not reach the one
    // input there is.
    EXPECT_EQ(Face().GetInputAccuracyType(0), 1);
    // Giving the input a formatter of its own also ends its use of the default format, without a
    // separate call.
    EXPECT_FALSE(Face().IsInputUsingDefaultNumberFormat(0));
}

// Saves a bundle, loads the element into a fresh one and compares the settings, then loads the
// older form of the tracking setting. The fresh bundle has had none of these values set, so they
// have to come from the element.
TEST_F(ZDataBundleFaceTest, AOneColumnBundleComesBackFromItsSavedKeys)
{
    const ZDataToken run = NewRun(4);
    ZData::IDataBundle* saved = mRepository->CreateBundle1D(nullptr);
    saved->SetInput(0, run);
    saved->SetBurstMode(1);
    saved->SetGenericTokenMode(2);
    saved->SetAllInputLocked(true);
    saved->SetInputAccuracyType(0, 1);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    saved->Save(element);
    // A one-column bundle writes one input element, and loading it fills the input the new bundle
    // already has, so the count stays at 1.
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("BundleInput")).size(), 1);

    ZData::IDataBundle* loaded = mRepository->CreateBundle1D(nullptr);
    loaded->Load(element);
    EXPECT_EQ(loaded->GetNumberOfInputs(), 1);
    EXPECT_EQ(loaded->GetBurstMode(), 1);
    EXPECT_EQ(loaded->GetGenericTokenMode(), 2);
    EXPECT_FALSE(loaded->IsAllInputTrackingLatest());
    EXPECT_EQ(loaded->GetInputTrackingMode(0), 0);
    EXPECT_EQ(loaded->GetInputAccuracyType(0), 1);
    EXPECT_EQ(loaded->GetInputToken(0).GetEUID(), run.GetEUID());
    EXPECT_EQ(loaded->GetInputToken(0).GetDataSetID(), run.GetDataSetID());

    // Older files carry a flag instead, whose true meant the tracking mode 3.
    for (bool flag : { true, false }) {
        QDomElement older = document.createElement(QStringLiteral("Bundle"));
        XmlWriteBoolAttribute(older, QStringLiteral("BundleAllInputLocked"), flag);
        // The bundle was left in mode 0 by the load above. True must therefore raise it to 3 and
        // false bring it back to 0, so neither pass succeeds by leaving the mode alone.
        loaded->Load(older);
        EXPECT_EQ(loaded->GetAllInputTrackingMode(), flag ? 3 : 0);
    }
    mRepository->DeleteBundle(saved);
    mRepository->DeleteBundle(loaded);
}

namespace {
// Reaches past the interface to the input object, whose accuracy, error sources and chain the
// tests read directly. It gives null for a null bundle or one not built on ZDataBundle, so callers
// check it first. The input is borrowed and stays with the bundle.
ZDataInput* FirstInput(ZData::IDataBundle* bundle)
{
    auto* core = dynamic_cast<ZDataBundle*>(bundle);
    return core ? core->GetInputAt(0) : nullptr;
}

// Walks the chain from the adapter next to the input up to its end and collects those of one type
// in that order. The result is a separate list, so a caller can take adapters out of the chain
// while going through it. The input must not be null.
QList<ZDataAdapter*> AdaptersOf(ZDataInput* input, int32_t type)
{
    QList<ZDataAdapter*> found;
    for (ZDataAdapter* adapter = input->GetUpstream(); adapter; adapter = adapter->GetUpstream()) {
        if (adapter->GetAdapterType() == type)
            found << adapter;
    }
    return found;
}

// Gives the chain as a list of types, nearest adapter first. Comparing two such lists shows
// adapters that were added, removed or reordered, but not a changed value inside one.
QList<int32_t> ChainTypes(ZDataInput* input)
{
    QList<int32_t> types;
    for (ZDataAdapter* adapter = input->GetUpstream(); adapter; adapter = adapter->GetUpstream())
        types << adapter->GetAdapterType();
    return types;
}
} // namespace

// Saves one input twice, first with fixed accuracy values and then with error data runs, and loads
// both forms into another bundle. Each element is a snapshot, so changing the input after the
// first save does not alter what was written.
TEST_F(ZDataBundleFaceTest, AnInputComesBackWithItsFormatAccuracyErrorDataAndAdapters)
{
    const ZDataToken run = NewRun(4);
    const ZDataToken minimumErrors = NewRun(4);
    const ZDataToken maximumErrors = NewRun(4);
    const ZNumberFormatter sevenFigures(0.0, ZNumberFormatter::SignificantFiguresMode, 7);
    ZData::IDataBundle* saved = mRepository->CreateBundle1D(nullptr);
    saved->SetInput(0, run);
    saved->SetInputNumberFormatter(0, sevenFigures);
    saved->AddInputAdapter(0, new ZAdapterOffset(ZDataAdapter::TypeOffset2, 2.5));
    ZDataInput* input = FirstInput(saved);
    ASSERT_NE(input, nullptr);
    input->SetAccuracyType(2);
    input->SetAccuracy(ZDataInput::MinimumSide, 0.25);
    input->SetAccuracy(ZDataInput::MaximumSide, 0.5);
    input->SetUsingGlobalDefaultAccuracy(false);

    QDomDocument document;
    QDomElement values = document.createElement(QStringLiteral("Bundle"));
    // Saved before the switch to error data, since an input has one accuracy type at a time and
    // both forms need to be tested.
    saved->Save(values);
    input->SetAccuracyType(ZDataInput::ErrorDataAccuracy);
    input->SetErrorSource(minimumErrors, ZDataInput::MinimumSide);
    input->SetErrorSource(maximumErrors, ZDataInput::MaximumSide);
    QDomElement errorData = document.createElement(QStringLiteral("Bundle"));
    saved->Save(errorData);
    const QDomElement adapter = values.firstChildElement(QStringLiteral("BundleInput"))
                                    .firstChildElement(QStringLiteral("DataAdapter"));
    // The offset was created as TypeOffset2 but is written with type 1012, and loading makes a
    // TypeOffset adapter from it. That is why the checks below expect none of the first type and
    // exactly one of the second.
    EXPECT_EQ(adapter.attribute(QStringLiteral("DataAdapterType")), QStringLiteral("1012"));

    ZData::IDataBundle* loaded = mRepository->CreateBundle1D(nullptr);
    // Fetched once and used after three loads, which relies on loading to refill the existing
    // input and not replace it.
    ZDataInput* back = FirstInput(loaded);
    ASSERT_NE(back, nullptr);
    // Loading twice must not stack a second offset.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        loaded->Load(values);
        EXPECT_EQ(loaded->GetInputToken(0).GetDataSetID(), run.GetDataSetID());
        EXPECT_EQ(loaded->GetInputNumberFormatter(0), sevenFigures);
        EXPECT_FALSE(loaded->IsInputUsingDefaultNumberFormat(0));
        EXPECT_EQ(back->GetAccuracyType(), 2);
        EXPECT_DOUBLE_EQ(back->GetAccuracy(ZDataInput::MinimumSide), 0.25);
        EXPECT_DOUBLE_EQ(back->GetAccuracy(ZDataInput::MaximumSide), 0.5);
        EXPECT_FALSE(back->IsUsingGlobalDefaultAccuracy());
        EXPECT_TRUE(AdaptersOf(back, ZDataAdapter::TypeOffset2).isEmpty());
        const QList<ZDataAdapter*> offsets = AdaptersOf(back, ZDataAdapter::TypeOffset);
        ASSERT_EQ(offsets.size(), 1);
        EXPECT_DOUBLE_EQ(static_cast<ZAdapterOffset*>(offsets.front())->GetOffset(), 2.5);
    }

    // Loaded over the fixed values of the passes before, so the accuracy type has to change from 2
    // to error data. The two sides name different runs, which would reveal a swap of minimum and
    // maximum.
    loaded->Load(errorData);
    EXPECT_EQ(back->GetAccuracyType(), ZDataInput::ErrorDataAccuracy);
    for (int side : { ZDataInput::MinimumSide, ZDataInput::MaximumSide }) {
        const ZDataToken& expected = side == ZDataInput::MinimumSide ? minimumErrors : maximumErrors;
        EXPECT_EQ(back->GetErrorSource(side).GetEUID(), expected.GetEUID());
        EXPECT_EQ(back->GetErrorSource(side).GetDataSetID(), expected.GetDataSetID());
    }
    mRepository->DeleteBundle(saved);
    mRepository->DeleteBundle(loaded);
}

// Builds input elements with wrong, unknown or missing keys and loads each into an input in a
// known state. What cannot be used is dropped or falls back to a plain default, and the check of
// the case looks at the part it concerns.
TEST_F(ZDataBundleFaceTest, AHostileInputElementChangesOnlyWhatItValidlyNames)
{
    const ZDataToken run = NewRun(4);
    const ZDataToken errors = NewRun(4);
    ZData::IDataBundle* bundle = mRepository->CreateBundle1D(nullptr);
    ZDataInput* input = FirstInput(bundle);
    ASSERT_NE(input, nullptr);
    const QString runSource = run.GetEUID().toString();
    const QString runSet = run.GetDataSetID().toString();
    // Declared ahead of the table because the checks capture it by reference; the loop fills it in
    // for each case before the load.
    QList<int32_t> chainBefore;
    using Attributes = QList<QPair<QString, QString>>;
    struct Case
    {
        const char* name;
        Attributes attributes;
        QList<Attributes> adapters;
        std::function<void()> check;
    };
    // A wrong index carries a source ID that would disconnect the input if it were applied, so a
    // source that is still there proves the element was skipped. An unknown or malformed source ID
    // on the right index does disconnect it. Accuracy type 7, or type 2 without its two values,
    // ends as type 0.
    const QList<Case> cases = {
        { "index past the inputs", { { "BundleIndex", "5" }, { "BundleMeasID", "{}" } }, {},
            [&] { EXPECT_TRUE(bundle->HasInputDataSource(0)); } },
        { "negative index", { { "BundleIndex", "-1" }, { "BundleMeasID", "{}" } }, {},
            [&] { EXPECT_TRUE(bundle->HasInputDataSource(0)); } },
        { "unknown source", { { "BundleMeasID", QUuid::createUuid().toString() } }, {},
            [&] { EXPECT_FALSE(bundle->HasInputDataSource(0)); } },
        { "malformed source id", { { "BundleMeasID", "not an id" } }, {},
            [&] { EXPECT_FALSE(bundle->HasInputDataSource(0)); } },
        { "unknown adapter type", {}, { { { "DataAdapterType", "4711" } }, { { "DataAdapterType", "x" } } },
            [&] { EXPECT_EQ(ChainTypes(input), chainBefore); } },
        { "offset without its keys", {}, { { { "DataAdapterType", "1012" } } },
            [&] {
                const QList<ZDataAdapter*> offsets = AdaptersOf(input, ZDataAdapter::TypeOffset);
                // A failed assertion returns from this lambda alone, so the cases after it still
                // run.
                ASSERT_EQ(offsets.size(), 1);
                EXPECT_DOUBLE_EQ(static_cast<ZAdapterOffset*>(offsets.front())->GetOffset(), 0.0);
            } },
        { "accuracy type out of range", { { "AccuracyType", "7" }, { "MinAccuracy", "1" } }, {},
            [&] { EXPECT_EQ(input->GetAccuracyType(), 0); } },
        { "accuracy without its values", { { "AccuracyType", "2" } }, {},
            [&] { EXPECT_EQ(input->GetAccuracyType(), 0); } },
        { "minimum error run without the maximum's",
            { { "AccuracyType", "3" }, { "MinAccuracy", errors.GetEUID().toString() },
                { "MaxAccuracy", errors.GetEUID().toString() },
                { "MinErrorDataSetID", errors.GetDataSetID().toString() } },
            {},
            [&] {
                // Both sides name the same measurement but just the minimum names a run. The
                // maximum must keep a null run ID and not borrow the one of the other side.
                EXPECT_EQ(
                    input->GetErrorSource(ZDataInput::MinimumSide).GetDataSetID(), errors.GetDataSetID());
                EXPECT_TRUE(input->GetErrorSource(ZDataInput::MaximumSide).GetDataSetID().isNull());
            } },
        { "no number format child", { { "InputUsingDefaultNumberFormat", "FALSE" } }, {},
            [&] { EXPECT_EQ(bundle->GetInputNumberFormatter(0), ZNumberFormatter()); } },
    };
    QDomDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the input back to a connected run, accuracy type 0 and no offset, so that a case
        // which disconnected it or added an adapter does not affect the next one.
        bundle->SetInput(0, run);
        input->SetAccuracyType(0);
        for (ZDataAdapter* offset : AdaptersOf(input, ZDataAdapter::TypeOffset))
            input->RemoveAdapter(offset);
        // Taken after the offsets are gone, so it holds the chain as it stands just before the
        // load.
        chainBefore = ChainTypes(input);
        QDomElement element = document.createElement(QStringLiteral("Bundle"));
        QDomElement child = document.createElement(QStringLiteral("BundleInput"));
        child.setAttribute(QStringLiteral("BundleIndex"), QStringLiteral("0"));
        child.setAttribute(QStringLiteral("BundleMeasID"), runSource);
        child.setAttribute(QStringLiteral("BundleDataSetID"), runSet);
        // Setting an attribute again replaces its value, so a case lists just the keys it wants to
        // spoil or add and the rest of the element stays valid.
        for (const auto& attribute : c.attributes)
            child.setAttribute(attribute.first, attribute.second);
        for (const Attributes& adapter : c.adapters) {
            QDomElement saved = document.createElement(QStringLiteral("DataAdapter"));
            for (const auto& attribute : adapter)
                saved.setAttribute(attribute.first, attribute.second);
            child.appendChild(saved);
        }
        element.appendChild(child);
        bundle->Load(element);
        c.check();
    }
    mRepository->DeleteBundle(bundle);
}
