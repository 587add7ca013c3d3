/*
 * Exercises the manager's parameter definitions and values through its public calls: built-ins,
 * result codes, events, display texts, searching and the dump written on deletion. Group 1 holds
 * the run parameters and group 2048 the trial parameters. Tests that compare events attach the log
 * with Listen once their rows exist, so the setup stays out of the expected lines. Take returns
 * what was logged and empties the log, which lets table tests count the events of one case at a
 * time.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/parameters/ParameterManagerTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QCoreApplication>
#include <QTest>

namespace {
namespace Codes = DataParameterCodes;

using ZDataParameterManagerTest = ParameterManagerTest;

// The group argument works as a set of bits: 4095 covers both 1 and 2048, so it returns the ids of
// both groups. A manager that was never reset has no groups, so the same call answers NoSuchRow
// there.
TEST_F(ZDataParameterManagerTest, ANewManagerHasTheBuiltInsInTheirOrderAndNoRows)
{
    ZDataParameterManager fresh;
    QList<QUuid> ids;
    EXPECT_EQ(fresh.GetParameterIds(4095, ids), Codes::NoSuchRow) << "no groups before a reset";

    EXPECT_EQ(mManager.GetRunCount(), 0u);
    EXPECT_TRUE(mManager.GetTrialNumbers().isEmpty());
    EXPECT_EQ(mManager.GetNextTrialNumber(), 1u);
    EXPECT_EQ(mManager.GetHighestTrialNumber(), 0u);
    EXPECT_EQ(mManager.GetParameterIds(4095, ids), Codes::Done);
    // RunTrialParameter is missing on purpose: it is defined, as the table below shows, but
    // GetParameterIds does not list it. The two trial ids come first, so order.mid(2) is the run
    // group and order.mid(0, 2) the trial group.
    const QList<QUuid> order { Id(TrialNumberParameter), Id(TrialNameParameter), Id(RunNumberParameter),
        Id(RunNameParameter), Id(RunStartTimeParameter), Id(RunStopTimeParameter),
        Id(RecordingStartParameter), Id(SamplingRatesParameter), Id(RecordingModeParameter),
        Id(RunCommentParameter) };
    EXPECT_EQ(ids, order);
    EXPECT_EQ(mManager.GetParameterIds(1, ids), Codes::Done);
    EXPECT_EQ(ids, order.mid(2));
    EXPECT_EQ(mManager.GetParameterIds(2048, ids), Codes::Done);
    EXPECT_EQ(ids, order.mid(0, 2));
    // 2 matches neither group, and the list comes back empty instead of keeping the two trial ids
    // of the call before.
    EXPECT_EQ(mManager.GetParameterIds(2, ids), Codes::NoSuchRow);
    EXPECT_TRUE(ids.isEmpty());

    struct Expected
    {
        BuiltInParameter parameter;
        int32_t group;
        const char* name;
        int32_t attributes;
    };
    // Run and trial parameters may share a name, such as "!Number!" in groups 1 and 2048, so the
    // id is what identifies a parameter.
    const QVector<Expected> builtIns {
        { RunNumberParameter, 1, "!Number!", 0x500 },
        { RunNameParameter, 1, "!Name!", 0 },
        { RunStartTimeParameter, 1, "!Start Time!", 0x100 },
        { RunStopTimeParameter, 1, "!Stop Time!", 0x100 },
        { RecordingStartParameter, 1, "!Recording Start!", 0x100 },
        { SamplingRatesParameter, 1, "!Rates!", 0x100 },
        { RecordingModeParameter, 1, "!Mode!", 0x100 },
        { RunTrialParameter, 1, "!TrialID!", 0x200 },
        { RunCommentParameter, 1, "!RunComment!", 0 },
        { TrialNumberParameter, 2048, "!Number!", 0x500 },
        { TrialNameParameter, 2048, "!Name!", 0 },
    };
    for (const Expected& builtIn : builtIns) {
        SCOPED_TRACE(builtIn.name);
        int32_t group = 0;
        QString name;
        int32_t attributes = 0;
        EXPECT_EQ(mManager.GetParameterInfo(Id(builtIn.parameter), group, name, attributes), Codes::Done);
        EXPECT_EQ(group, builtIn.group);
        EXPECT_EQ(name, builtIn.name);
        EXPECT_EQ(attributes, builtIn.attributes);
        // With no placeholder installed, the default text is also the name that Reset gave the
        // definition.
        EXPECT_EQ(mManager.GetPlaceholderText(Id(builtIn.parameter)), builtIn.name);
    }
    int32_t group = 0;
    QString name;
    int32_t attributes = 0;
    EXPECT_EQ(
        mManager.GetParameterInfo(QUuid::createUuid(), group, name, attributes), Codes::NoSuchParameter);
    // An unknown id overwrites the 0 passed in with 4095, so the group is meaningful only when the
    // code is Done.
    EXPECT_EQ(group, 4095);
}

// A placeholder text is read when Reset defines the built-ins. Installing one later changes no
// existing definition, so the name stays "!Name!" until the second Reset and is "Name" after it.
TEST_F(ZDataParameterManagerTest, PlaceholderTextsNameTheBuiltInsOfTheNextReset)
{
    mManager.SetPlaceholderText(Id(RunNameParameter), "Name");
    mManager.SetPlaceholderText(QUuid::createUuid(), "ignored");
    EXPECT_TRUE(mManager.GetPlaceholderText(QUuid::createUuid()).isEmpty());
    QString name;
    mManager.GetParameterName(Id(RunNameParameter), name);
    EXPECT_EQ(name, "!Name!") << "definitions keep their names";
    mManager.Reset();
    mManager.GetParameterName(Id(RunNameParameter), name);
    EXPECT_EQ(name, "Name");
    EXPECT_EQ(mManager.GetParameterName(QUuid::createUuid(), name), Codes::NoSuchParameter);
}

TEST_F(ZDataParameterManagerTest, SettersAnswerTheirCodesAndChangeNothingWhenRefused)
{
    const QUuid trial = AddTrial(1);
    const QUuid run = AddRun(1, trial);
    // Takes number 2, so that giving run 1 this number below is refused with NumberInUse.
    AddRun(2, trial);
    mLog.Listen(mManager);
    struct Case
    {
        const char* name;
        // Called in the loop and not while the table is built, so a case sees the state that the
        // earlier cases left.
        std::function<int32_t()> set;
        int32_t result;
        int events;
    };
    // The order counts: "forced" stores mode 2, and "the value it has" later stores 2 again and
    // expects Done without an event. SetValue picks the row by the parameter's group, so number 1
    // means run 1 with RunNameParameter and trial 1 with TrialNameParameter. The name cases expect
    // two events, the value change and the name change. An undefined id answers
    // ReadOnlyOrUndefined from the unforced setter but NoSuchParameter from ForceRowValue.
    const QVector<Case> cases {
        { "a read-only parameter",
            [&] { return mManager.SetRunParameterValue(1, Id(RecordingModeParameter), 2); },
            Codes::ReadOnlyOrUndefined, 0 },
        { "an undefined parameter",
            [&] { return mManager.SetRunRowValue(run, QUuid::createUuid(), 2, false, false); },
            Codes::ReadOnlyOrUndefined, 0 },
        { "forced", [&] { return mManager.SetRunRowValue(run, Id(RecordingModeParameter), 2, true, false); },
            Codes::Done, 1 },
        { "forced, undefined", [&] { return mManager.ForceRowValue(run, QUuid::createUuid(), 2); },
            Codes::NoSuchParameter, 0 },
        { "the number of another run",
            [&] { return mManager.ForceRowValue(run, Id(RunNumberParameter), 2u); }, Codes::NumberInUse, 0 },
        { "a null number", [&] { return mManager.ForceRowValue(run, Id(RunNumberParameter), QVariant()); },
            Codes::NullNumber, 0 },
        { "the value it has", [&] { return mManager.ForceRowValue(run, Id(RecordingModeParameter), 2); },
            Codes::Done, 0 },
        { "a run number no row has", [&] { return mManager.SetValue(9, Id(RunNameParameter), "x"); },
            Codes::NoSuchRow, 0 },
        { "a trial number no row has", [&] { return mManager.SetValue(9, Id(TrialNameParameter), "x"); },
            Codes::NoSuchRow, 0 },
        { "no such parameter", [&] { return mManager.SetValue(1, QUuid::createUuid(), "x"); },
            Codes::NoSuchParameter, 0 },
        { "a run's name", [&] { return mManager.SetValue(1, Id(RunNameParameter), "Run A"); }, Codes::Done,
            2 },
        { "a trial's name", [&] { return mManager.SetValue(1, Id(TrialNameParameter), "Trial A"); },
            Codes::Done, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(), c.result);
        EXPECT_EQ(mLog.Take().size(), c.events);
    }
    // The refused and null numbers must leave the stored number, the lookup by number and the list
    // of run numbers as they were.
    EXPECT_EQ(StoredRunValue(1, Id(RunNumberParameter)), 1u);
    EXPECT_TRUE(mManager.HasRun(2));
    EXPECT_EQ(mManager.GetRunRowId(1), run);
    EXPECT_EQ(mManager.GetRunNumbers(), (QVector<uint32_t> { 1, 2 }));
}

TEST_F(ZDataParameterManagerTest, NameEventsFollowTheValueEventWithTheRowsNumber)
{
    // Trial 4 and run 3 differ in number, so an event carrying the other row's number would show
    // in the log.
    const QUuid trial = AddTrial(4);
    AddRun(3, trial);
    mLog.Listen(mManager);
    mManager.SetValue(3, Id(RunNameParameter), "Run A");
    mManager.SetValue(4, Id(TrialNameParameter), "Trial A");
    const QUuid user = QUuid::createUuid();
    mLog.mNames.insert(user, "Mass");
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    // Setting a preset writes to no run row, so its event is a run value change with number 0.
    mManager.SetParameterPreset(user, trial, 2.5);
    EXPECT_EQ(mLog.Take(),
        (QStringList { "RunValue 1 #3 Name: invalid -> Run A", "RunNameChanged 1 #3 Name: invalid -> Run A",
            "TrialValue 2048 #4 TrialName:  -> Trial A", "TrialNameChanged 2048 #4 TrialName:  -> Trial A",
            "RunAdded 1 Mass", "RunValue 1 #0 Mass: invalid -> 2.5" }));
}

// Hears the trial names alone.
class TrialNameListener : public ZEventHandlerHost
{
public:
    void OnTrialNameChanged(ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
    {
        mNumbers.append(args.Number);
    }
    QList<uint32_t> mNumbers;
};

// With a handler on TrialNameChanged alone, the first rename arrives with number 0. Once the log
// is attached, which hears value changes too, the second arrives with 4. A handler of the name
// event must therefore not count on args.Number being filled in.
TEST_F(ZDataParameterManagerTest, TrialNumbersAreLookedUpOnlyForTheListenersOfEveryChange)
{
    AddTrial(4);
    TrialNameListener listener;
    mManager.TrialNameChanged.AddHandler(ZTwoArgDelegate(&listener, &TrialNameListener::OnTrialNameChanged));
    mManager.SetValue(4, Id(TrialNameParameter), "A");
    mLog.Listen(mManager);
    mManager.SetValue(4, Id(TrialNameParameter), "B");
    EXPECT_EQ(listener.mNumbers, (QList<uint32_t> { 0, 4 }));
}

TEST_F(ZDataParameterManagerTest, RenamingChangesAnyNameButTheCurrentOne)
{
    const QUuid user = QUuid::createUuid();
    ASSERT_EQ(mManager.AddTrialParameter(user, "Mass", Codes::UserDefined), Codes::Done);
    // Adding an id twice is refused with a code of its own, so a caller can tell a repeated
    // definition from a new one.
    EXPECT_EQ(mManager.AddTrialParameter(user, "Mass", Codes::UserDefined), Codes::AlreadyDefined);
    mLog.Listen(mManager);
    // The current name gives the same code as an unknown id and raises no event, so the code alone
    // does not prove that the parameter is missing.
    EXPECT_EQ(mManager.RenameParameter(user, "Mass"), Codes::NoSuchParameter);
    EXPECT_EQ(mManager.RenameParameter(QUuid::createUuid(), "x"), Codes::NoSuchParameter);
    EXPECT_EQ(mManager.RenameParameter(user, "Weight"), Codes::Done);
    // Built-ins can be renamed as well, although DeleteParameter refuses them.
    EXPECT_EQ(mManager.RenameParameter(Id(RunCommentParameter), "Note"), Codes::Done);
    EXPECT_EQ(mLog.Take(), (QStringList { "Renamed 2048 Mass -> Weight", "Renamed 1 !RunComment! -> Note" }));

    EXPECT_EQ(mManager.SetParameterAttributes(user, Codes::Hidden), Codes::Done);
    EXPECT_EQ(mManager.ClearParameterAttributes(user, Codes::UserDefined), Codes::Done);
    int32_t attributes = 0;
    EXPECT_EQ(mManager.GetParameterAttributes(user, attributes), Codes::Done);
    // The attributes began as UserDefined, gained Hidden and lost UserDefined. That exactly Hidden
    // remains shows that both calls touch only the bits they are given.
    EXPECT_EQ(attributes, Codes::Hidden);
    EXPECT_EQ(mManager.SetParameterAttributes(QUuid::createUuid(), 1), Codes::NoSuchParameter);
}

// A deferred setter stores the value at once and leaves its events to the event loop. A handler
// may therefore read a value newer than the one its event describes.
TEST_F(ZDataParameterManagerTest, DeferredChangesArriveOneByOneAfterTheSetterReturned)
{
    const QUuid trial = AddTrial(1);
    AddRun(1, trial);
    const QUuid user = QUuid::createUuid();
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    mLog.mNames.insert(user, "Mass");
    mLog.Listen(mManager);

    EXPECT_EQ(mManager.SetValueDeferred(1, Id(RunNameParameter), "first"), Codes::Done);
    EXPECT_EQ(mManager.SetParameterPresetDeferred(user, trial, 7), Codes::Done);
    // Refusal is answered immediately and queues nothing, so three lines arrive below: two for the
    // name and one for the preset.
    EXPECT_EQ(mManager.SetValueDeferred(1, Id(RecordingModeParameter), 1), Codes::ReadOnlyOrUndefined);
    EXPECT_TRUE(mLog.mLines.isEmpty()) << "nothing inside the setters";
    EXPECT_EQ(StoredRunValue(1, Id(RunNameParameter)), "first") << "the value is stored at once";

    // qWaitFor runs the event loop that delivers the events and gives up after 5000 ms. The
    // assertion stops the test there, before an incomplete log is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mLog.mLines.size() == 3; }, 5000));
    EXPECT_EQ(mLog.Take(),
        (QStringList { "RunValue 1 #1 Name: invalid -> first", "RunNameChanged 1 #1 Name: invalid -> first",
            "RunValue 1 #0 Mass: invalid -> 7" }));
}

// The stored rates are a map from sensor id text to seconds, and the stored mode is a number.
// Reading with an invalid QVariant turns them into texts, using the connected sensors' names and
// the installed mode texts, while the stored values stay unchanged.
TEST_F(ZDataParameterManagerTest, RatesAndModeReadAsTextsUnlessAskedForTheValue)
{
    FakeConnectedSensors sensors;
    ZData::IConnectedSensors::Sensor force = sensors.Add("Force", 0.001);
    ZData::IConnectedSensors::Sensor motion = sensors.Add("Motion", 0.05);
    const QUuid gone = QUuid::createUuid();
    const QUuid run = AddRun(1, QUuid());
    QVariantMap rates { { force.mId.toString(), 0.001 }, { motion.mId.toString(), 0.05 } };
    mManager.SetRunRowValue(run, Id(SamplingRatesParameter), rates, true, false);
    mManager.SetRunRowValue(run, Id(RecordingModeParameter), 2, true, false);

    const auto periodText = [](double seconds) {
        return SamplingRate(seconds, SamplingRate::Seconds)
            .ToDisplayText(ZNumberFormatter::SignificantFiguresMode, 3);
    };
    QStringList entries { "Force: " + periodText(0.001), "Motion: " + periodText(0.05) };
    // The text follows the map's key order and the ids are random, so the expected entries are
    // swapped when the Motion id sorts before the Force id.
    if (force.mId > motion.mId)
        std::swap(entries[0], entries[1]);
    QVariant value;
    EXPECT_EQ(mManager.GetRunParameterValue(value, 1, Id(SamplingRatesParameter)), Codes::Done);
    EXPECT_EQ(value.toString(), entries.join(';'));
    EXPECT_EQ(StoredRunValue(1, Id(SamplingRatesParameter)).toMap(), rates);

    // A sensor no longer connected gives no entry; when its key sorts last the text ends with ";".
    QUuid last = gone;
    // Draws random ids until one sorts after both sensors; the first id serves if it already does.
    while (last < force.mId || last < motion.mId)
        last = QUuid::createUuid();
    rates.insert(last.toString(), 1.0);
    mManager.SetRunRowValue(run, Id(SamplingRatesParameter), rates, true, false);
    // Cleared because the incoming value is an input too: it is what selects the raw form in
    // StoredRunValue.
    value = QVariant();
    mManager.GetRunParameterValue(value, 1, Id(SamplingRatesParameter));
    EXPECT_EQ(value.toString(), entries.join(';') + ';');

    mManager.SetRatesEntryFormat("%1 (%2)");
    value = QVariant();
    // GetValue takes the parameter first and the number second, and formats the rates just as
    // GetRunParameterValue does.
    mManager.GetValue(Id(SamplingRatesParameter), 1, value);
    // %1 is the sensor's name and %2 its period, so an entry "Force: p" becomes "Force (p)" in the
    // new format.
    EXPECT_TRUE(value.toString().startsWith(entries.first().replace(": ", " (") + ')'));
    mManager.SetRatesEntryFormat("%1: %2");

    EXPECT_EQ(StoredRunValue(1, Id(RecordingModeParameter)), 2);
    value = QVariant();
    mManager.GetRunParameterValue(value, 1, Id(RecordingModeParameter));
    EXPECT_EQ(value, 2) << "no text installed";
    // Texts are looked up on reading: mode 2 was stored before this call, yet it reads as "Events"
    // afterwards.
    mManager.SetSamplingModeText(2, "Events");
    mManager.SetSamplingModeText(7, "Seven");
    value = QVariant();
    mManager.GetRunParameterValue(value, 1, Id(RecordingModeParameter));
    EXPECT_EQ(value, "Events");
    mManager.SetRunRowValue(run, Id(RecordingModeParameter), 7, true, false);
    value = QVariant();
    mManager.GetRunParameterValue(value, 1, Id(RecordingModeParameter));
    EXPECT_EQ(value, 7) << "only modes 0 to 4 have texts";
    mManager.SetSamplingModeText(2, QString());
}

// A run is found only if it meets all the criteria. Name "A" gives runs 1 and 3, and adding a mass
// of 4.0 leaves run 3.
TEST_F(ZDataParameterManagerTest, FindsRunsWhoseValuesMatchEveryCriterion)
{
    const QUuid trial = AddTrial(1);
    AddRun(1, trial, "A");
    AddRun(2, trial, "B");
    AddRun(3, trial, "A");
    const QUuid user = QUuid::createUuid();
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    mManager.SetRunParameterValue(3, user, 4.0);
    using Criteria = ZData::IDataParameterControl::Criteria;
    EXPECT_EQ(mManager.FindRuns(Criteria { { Id(RunNameParameter), "A" } }), (QList<uint32_t> { 1, 3 }));
    EXPECT_EQ(
        mManager.FindRuns(Criteria { { Id(RunNameParameter), "A" }, { user, 4.0 } }), QList<uint32_t> { 3 });
    // An invalid value matches runs that hold none: only run 3 was given a mass, so 1 and 2 are
    // found.
    EXPECT_EQ(mManager.FindRuns(Criteria { { user, QVariant() } }), (QList<uint32_t> { 1, 2 }));
    // A trial parameter finds no run, even though the trial's name is empty just like the text
    // searched for.
    EXPECT_TRUE(mManager.FindRuns(Criteria { { Id(TrialNameParameter), "" } }).isEmpty());
    // With no criterion to fail, the search returns the number of every run.
    EXPECT_EQ(mManager.FindRuns(Criteria {}), (QList<uint32_t> { 1, 2, 3 }));
}

TEST_F(ZDataParameterManagerTest, DeletingAUserParameterDumpsEveryRowAndUndoBringsItsValuesBack)
{
    const QUuid trial = AddTrial(1, "T");
    const QUuid run = AddRun(1, trial, "A");
    // No sensor has this key; the dump prints keys as stored and needs no connected sensor.
    mManager.SetRunRowValue(run, Id(SamplingRatesParameter), QVariantMap { { "{s}", 0.5 } }, true, false);
    const QUuid user = QUuid::createUuid();
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    mManager.SetRunParameterValue(1, user, 4.5);
    mLog.mNames.insert(user, "Mass");
    mLog.Listen(mManager);

    // A built-in is refused as if it did not exist, and so is undoing a deletion that has not
    // happened. Neither call may log an event.
    EXPECT_EQ(mManager.DeleteParameter(Id(RunNameParameter), true), Codes::NoSuchParameter);
    EXPECT_EQ(mManager.UndeleteParameter(user), Codes::NoSuchParameter);
    // Captures from here on, so it holds one dump for the deletion and one for the undo.
    LogCapture log;
    ASSERT_EQ(mManager.DeleteParameter(user, true), Codes::Done);
    // Between deletion and undo the value reads as invalid, though it is kept for the undo to
    // bring back.
    EXPECT_FALSE(StoredRunValue(1, user).isValid());
    ASSERT_EQ(mManager.UndeleteParameter(user), Codes::Done);
    EXPECT_EQ(StoredRunValue(1, user), 4.5);
    EXPECT_EQ(mLog.Take(), (QStringList { "Deleted 1 Mass", "Undeleted 1 Mass" }));

    // The definitions in ascending id order, as the dump lists them.
    QMap<QUuid, QString> runLines { { Id(RunNumberParameter), "    !Number!: 1" },
        { Id(RunNameParameter), "    !Name!: A" }, { Id(RunStartTimeParameter), "    !Start Time!: NULL" },
        { Id(RunStopTimeParameter), "    !Stop Time!: NULL" },
        { Id(RecordingStartParameter), "    !Recording Start!: NULL" },
        { Id(SamplingRatesParameter), "    !Rates!: " }, { Id(RecordingModeParameter), "    !Mode!: NULL" },
        { Id(RunTrialParameter), "    !TrialID!: " + trial.toString() },
        { Id(RunCommentParameter), "    !RunComment!: NULL" }, { user, "    Mass: 4.5" } };
    QStringList expected { "--------- DUMPING RUN PARAMETERS --------", "RunParameters for Run #1:" };
    for (auto line = runLines.cbegin(); line != runLines.cend(); ++line) {
        expected << line.value();
        // A map has no text form in QVariant, so the rates line ends after its colon and the
        // entries follow on deeper indented lines.
        if (line.key() == Id(SamplingRatesParameter))
            expected << "        SensorID: {s}, SamplePeriod: 0.5";
    }
    QMap<QUuid, QString> trialLines { { Id(TrialNumberParameter), "    !Number!: 1" },
        { Id(TrialNameParameter), "    !Name!: T" } };
    expected << "--------- DUMPING TRIAL PARAMETERS --------"
             << "DataParameters for Trial #1:" << trialLines.values()
             << "--------- DUMPING PARAMETERS COMPLETE --------";
    // The full dump has 18 lines and the one after the deletion 17, since run 1's "Mass" line is
    // gone, which makes 35 in all.
    QStringList dumped = log.Lines();
    // After the deletion the user parameter is not listed.
    QStringList afterDelete = expected;
    afterDelete.removeAll("    Mass: 4.5");
    // Checked first, as the two comparisons below split the lines at the length of the shorter
    // dump.
    ASSERT_EQ(dumped.size(), afterDelete.size() + expected.size());
    EXPECT_EQ(dumped.mid(0, afterDelete.size()), afterDelete);
    EXPECT_EQ(dumped.mid(afterDelete.size()), expected);
}
} // namespace
