/*
 * Follows the links between runs and trials through renumbering, moving, presets, deletion and
 * undo. A run's row names its trial by id, and the manager also keeps a list of run numbers for a
 * trial. Setting a run's number puts it in the list of the trial its row names, so the trial must
 * be set before the number. Deleting a run row rebuilds the lists from the rows, whereas deleting
 * a trial leaves them as they are, and several tests check the state between the two.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/parameters/ParameterManagerTest.h"
#include "tests/support/LogCapture.h"

namespace {
namespace Codes = DataParameterCodes;

using ZDataParameterManagerTrialsTest = ParameterManagerTest;

// The trial lists, the number index and the presets agree on which run is where, whatever order and
// outcome the number changes have.
TEST_F(ZDataParameterManagerTrialsTest, ARunsNumberJoinsItsTrialsListOnlyWhenTheNumberIsSet)
{
    const QUuid trial1 = AddTrial(1);
    const QUuid trial2 = AddTrial(2);
    const QUuid run1 = AddRun(1, trial1);
    const QUuid run2 = AddRun(2, trial1);
    const QUuid user = QUuid::createUuid();
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    // Held for trial 2, which has no run yet; the run numbered 5 takes it below through
    // ApplyTrialPresets.
    mManager.SetParameterPreset(user, trial2, 9.0);

    // Refused: the number is another run's. No list changes.
    EXPECT_EQ(mManager.ForceRowValue(run2, Id(RunNumberParameter), 1u), Codes::NumberInUse);
    EXPECT_EQ(mManager.GetRunsOfTrial(1), (QVector<uint32_t> { 1, 2 }));

    // Set again to the number it has: listed once.
    EXPECT_EQ(mManager.ForceRowValue(run2, Id(RunNumberParameter), 2u), Codes::Done);
    EXPECT_EQ(mManager.GetRunsOfTrial(1), (QVector<uint32_t> { 1, 2 }));

    // A run that moved to trial 2 by its TrialID, then renumbered: out of trial 1's list, its old
    // number gone from the lists and the index, its new number in trial 2's list.
    mManager.ForceRowValue(run2, Id(RunTrialParameter), trial2.toString());
    EXPECT_EQ(mManager.ForceRowValue(run2, Id(RunNumberParameter), 5u), Codes::Done);
    EXPECT_EQ(mManager.GetRunsOfTrial(1), QVector<uint32_t> { 1 });
    EXPECT_EQ(mManager.GetRunsOfTrial(2), QVector<uint32_t> { 5 });
    EXPECT_EQ(mManager.GetTrialOfRun(5), 2u);
    // 0 means no trial: number 2 was given up when the run became 5.
    EXPECT_EQ(mManager.GetTrialOfRun(2), 0u);
    EXPECT_FALSE(mManager.HasRun(2));
    EXPECT_TRUE(mManager.GetRunRowId(2).isNull());
    EXPECT_EQ(mManager.GetRunRowId(5), run2);
    EXPECT_EQ(mManager.GetRunNumbers(), (QVector<uint32_t> { 1, 5 }));

    // It is trial 2's first run, so it takes trial 2's presets.
    mManager.ApplyTrialPresets(5, trial2);
    EXPECT_EQ(StoredRunValue(5, user), 9.0);
    mManager.ApplyTrialPresets(1, trial1);
    EXPECT_FALSE(StoredRunValue(1, user).isValid()) << "trial 1 has no preset";
    Q_UNUSED(run1);
}

TEST_F(ZDataParameterManagerTrialsTest, RebuildingListsEveryRunUnderItsTrialButThePreviewNumbers)
{
    const QUuid trial1 = AddTrial(1);
    const QUuid trial3 = AddTrial(3);
    AddRun(4, trial3);
    AddRun(2, trial1);
    AddRun(Codes::PreviewRunNumber, trial1);
    AddRun(Codes::LastRunNumber, trial1);
    // Its TrialID is well formed but belongs to no row, so the rebuild places run 7 in no list.
    AddRun(7, QUuid::createUuid());
    // Deleting a run rebuilds the lists from the rows.
    mManager.DeleteRunRow(AddRun(9, trial1), false);
    EXPECT_EQ(mManager.GetTrialNumbers(), (QVector<uint32_t> { 1, 3 }));
    // Trial 1 was given 2, the two reserved numbers and 9. Run 9 is deleted and the reserved
    // numbers are passed over, which leaves 2.
    EXPECT_EQ(mManager.GetRunsOfTrial(1), QVector<uint32_t> { 2 });
    EXPECT_EQ(mManager.GetRunsOfTrial(3), QVector<uint32_t> { 4 });
    EXPECT_EQ(mManager.GetRunCountOfTrial(3), 1u);
    EXPECT_EQ(mManager.GetTrialOfRun(Codes::PreviewRunNumber), 0u);
    EXPECT_EQ(mManager.GetTrialOfRun(7), 0u) << "a trial no row carries";
    EXPECT_EQ(mManager.GetRunCountOfTrial(8), 0u);

    // Setting a trial's number, even to the one it has, empties its list until the next rebuild.
    mManager.ForceRowValue(trial1, Id(TrialNumberParameter), 1u);
    EXPECT_TRUE(mManager.GetRunsOfTrial(1).isEmpty());

    // A new experiment places no run in a trial.
    mManager.Reset();
    // Reset clears the lists along with the rows, so numbers from before it find nothing.
    EXPECT_EQ(mManager.GetTrialOfRun(4), 0u);
    EXPECT_TRUE(mManager.GetRunsOfTrial(3).isEmpty());
}

TEST_F(ZDataParameterManagerTrialsTest, MovingARunAnswersWhyItDidNot)
{
    const QUuid trial1 = AddTrial(1);
    AddTrial(2);
    AddRun(1, trial1);
    AddRun(2, trial1);
    mLog.Listen(mManager);
    struct Case
    {
        const char* name;
        uint32_t run;
        uint32_t trial;
        int32_t result;
        uint32_t previous;
    };
    // Only the last case moves a run. An unknown trial leaves the previous number untouched at 77,
    // a move into the run's own trial reports that trial, and a run without a row reports 0. A
    // caller must look at the code before using the previous trial.
    const QVector<Case> cases {
        { "into no trial", 1, 9, Codes::NoSuchParameter, 77 },
        { "into its own trial", 1, 1, Codes::AlreadyDefined, 1 },
        { "a run no row has", 5, 2, Codes::NoSuchRow, 0 },
        { "run 2 into trial 2", 2, 2, Codes::Done, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case answers with 77 by itself, so finding it afterwards shows that the call did not
        // write the argument.
        uint32_t previous = 77;
        EXPECT_EQ(mManager.MoveRunToTrial(c.run, c.trial, previous), c.result);
        EXPECT_EQ(previous, c.previous);
    }
    // The move updates both lists at once, with no rebuild or new number needed.
    EXPECT_EQ(mManager.GetRunsOfTrial(1), QVector<uint32_t> { 1 });
    EXPECT_EQ(mManager.GetRunsOfTrial(2), QVector<uint32_t> { 2 });
    EXPECT_EQ(mLog.Take().size(), 1) << "one TrialID change, none for the refused moves";
}

TEST_F(ZDataParameterManagerTrialsTest, ThePreviousRunOfATrialIsItsLastOtherRun)
{
    const QUuid trial1 = AddTrial(1);
    const QUuid trial2 = AddTrial(2);
    const QUuid trial3 = AddTrial(3);
    AddRun(2, trial1);
    AddRun(5, trial1);
    AddRun(6, trial2);
    struct Case
    {
        const char* name;
        uint32_t run;
        QUuid trial;
        bool answer;
        uint32_t previous;
    };
    // On true, the number is the last one in the trial's list that is not the run itself: for runs
    // 2 and 5, run 8 gets 5 and run 5 gets 2. On false, it is just the run number less one, as 9
    // gives 8. Run 6 gives 5, which belongs to trial 1, so that number says nothing about the
    // trial. Run 1 answers false even though trial 1 holds other runs.
    const QVector<Case> cases {
        { "the first run", 1, trial1, false, 0 },
        { "a trial without runs", 9, trial3, false, 8 },
        { "a run after the trial's last", 8, trial1, true, 5 },
        { "the trial's last run", 5, trial1, true, 2 },
        { "the trial's only run", 6, trial2, false, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t previous = 77;
        EXPECT_EQ(mManager.GetPreviousRunInTrial(c.run, c.trial, previous), c.answer);
        EXPECT_EQ(previous, c.previous);
    }
}

TEST_F(ZDataParameterManagerTrialsTest, PresetsGoToATrialsFirstRunAndNewTrialsCopyWritableValues)
{
    const QUuid trial1 = AddTrial(1);
    const QUuid mass = QUuid::createUuid();
    const QUuid fixed = QUuid::createUuid();
    mManager.AddRunParameter(mass, "Mass", Codes::UserDefined);
    mManager.SetParameterPreset(mass, trial1, 3.0);
    AddRun(1, trial1);
    // Presets are applied while run 1 is the trial's only run; run 2 must not be added before this
    // call.
    mManager.ApplyTrialPresets(1, trial1);
    AddRun(2, trial1);
    mManager.ApplyTrialPresets(2, trial1);
    EXPECT_EQ(StoredRunValue(1, mass), 3.0);
    EXPECT_FALSE(StoredRunValue(2, mass).isValid()) << "the second run takes nothing";

    const QUuid colour = QUuid::createUuid();
    mManager.AddTrialParameter(colour, "Colour", Codes::UserDefined);
    mManager.AddTrialParameter(fixed, "Fixed", Codes::UserDefined | Codes::ReadOnly);
    mManager.SetTrialParameterValue(1, colour, "red");
    // Fixed is read-only, so its value has to be forced in.
    mManager.ForceRowValue(trial1, fixed, "kept");
    AddTrial(2);
    // The target trial comes first and the source second: trial 2 receives trial 1's values.
    mManager.CopyTrialValues(2, 1);
    EXPECT_EQ(TrialValue(2, colour), "red");
    EXPECT_FALSE(TrialValue(2, fixed).isValid()) << "read-only values are not copied";
    mManager.CopyTrialValues(2, 9);
    EXPECT_EQ(TrialValue(2, colour), "red") << "nothing from a trial no row has";
}

// Deleting with true keeps the row so that it can come back with its number and name. Deleting
// with false removes it for good, even when it was already put aside.
TEST_F(ZDataParameterManagerTrialsTest, RemovedRowsAreAnnouncedWithTheirValuesAndComeBack)
{
    const QUuid trial = AddTrial(1);
    const QUuid run = AddRun(3, trial, "Run A");
    mLog.Listen(mManager);

    mManager.DeleteRunRow(run, true);
    EXPECT_EQ(mManager.GetRunCountOfTrial(1), 0u);
    mManager.UndeleteRunRow(run);
    // The undo restores the row and its place in the trial's list.
    EXPECT_EQ(mManager.GetRunsOfTrial(1), QVector<uint32_t> { 3 });
    mManager.DeleteRunRow(run, true);
    mManager.DeleteRunRow(run, false);
    mManager.DeleteRunRow(run, false);
    mManager.UndeleteRunRow(run);
    mManager.DeleteTrialRow(trial, true);
    mManager.UndeleteTrialRow(trial);
    mManager.UndeleteTrialRow(QUuid::createUuid());
    // The first three lines describe a live or restored row and carry #3. Of the two deletions
    // with false, one logs #0 with the kept name and the other logs nothing. Undeleting afterwards
    // still raises an event, with no row behind it, so a handler must not take RunUndeleted as
    // proof that the run exists.
    EXPECT_EQ(mLog.Take(),
        (QStringList { "RunDeleted 1 #3 Run A", "RunUndeleted 1 #3 Run A", "RunDeleted 1 #3 Run A",
            "RunDeleted 1 #0 Run A", "RunUndeleted 1 #0 no row", "TrialDeleted 2048 #0 no row",
            "TrialUndeleted 2048 #0 no row", "TrialUndeleted 2048 #0 no row" }));
    EXPECT_FALSE(mManager.HasRun(3));
}

TEST_F(ZDataParameterManagerTrialsTest, ATrialRemovedLeavesItsRunsUntilTheNextRebuild)
{
    const QUuid trial1 = AddTrial(1);
    const QUuid run = AddRun(3, trial1);
    mManager.DeleteTrialRow(trial1, false);
    // The list outlives the trial's row, and run 3 still carries the trial's id in its own row.
    EXPECT_EQ(mManager.GetRunsOfTrial(1), QVector<uint32_t> { 3 });
    EXPECT_EQ(StoredRunValue(3, Id(RunTrialParameter)), trial1.toString());
    // Even an id that no row has causes the rebuild. As no trial row matches run 3's TrialID any
    // more, the run drops out of the lists.
    mManager.DeleteRunRow(QUuid::createUuid(), false);
    EXPECT_TRUE(mManager.GetRunsOfTrial(1).isEmpty());
    EXPECT_EQ(mManager.GetTrialOfRun(3), 0u);
    Q_UNUSED(run);
}

TEST_F(ZDataParameterManagerTrialsTest, NumericChecksCountRowsAndTheUnusedPresetsOnly)
{
    const QUuid used = AddTrial(1);
    const QUuid unused = AddTrial(2);
    AddRun(4, used);
    AddRun(5, used);
    // This row gets the preview number, which lets the cases check that its values are left out.
    mManager.AddRunRow(AutoRunDataSetId);
    mManager.ForceRowValue(AutoRunDataSetId, Id(RunNumberParameter), Codes::PreviewRunNumber);
    const QUuid runValue = QUuid::createUuid();
    const QUuid trialValue = QUuid::createUuid();
    mManager.AddRunParameter(runValue, "Mass", Codes::UserDefined);
    mManager.AddTrialParameter(trialValue, "Colour", Codes::UserDefined);
    struct Case
    {
        const char* name;
        // Changes the values before the checks; since the cases share one manager, what they enter
        // stays for the later ones.
        std::function<void()> enter;
        QUuid id;
        int32_t result;
        int32_t number;
        int decimals;
    };
    // Done means that a text which is no number was found, and NoGroup that none was, leaving the
    // number at 99. The number tells where: run 5, trial 2, -1 for a run parameter's preset, 0 for
    // a trial parameter's preset. Decimals are the most found in numeric values: "1.25" gives 2,
    // "heavy" adds nothing, and the preset "0.125" raises it to 3. Presets count for a run
    // parameter only while their trial has no runs, so "x" is passed over and "y" is found.
    const QVector<Case> cases {
        { "no values", [] {}, runValue, Codes::NoGroup, 99, 0 },
        { "numbers", [&] { mManager.SetRunParameterValue(4, runValue, "1.25"); }, runValue, Codes::NoGroup,
            99, 2 },
        { "a text in run 5", [&] { mManager.SetRunParameterValue(5, runValue, "heavy"); }, runValue,
            Codes::Done, 5, 2 },
        { "a text in the preview row only",
            [&] {
                // Replaces "heavy", so that the only text left is the one in the preview row.
                mManager.SetRunParameterValue(5, runValue, "2.5");
                mManager.ForceRowValue(AutoRunDataSetId, runValue, "auto");
            },
            runValue, Codes::NoGroup, 99, 2 },
        { "a text preset of a trial with runs", [&] { mManager.SetParameterPreset(runValue, used, "x"); },
            runValue, Codes::NoGroup, 99, 2 },
        { "a text preset of a trial without runs",
            [&] { mManager.SetParameterPreset(runValue, unused, "y"); }, runValue, Codes::Done, -1, 2 },
        { "a numeric preset of a trial without runs",
            [&] { mManager.SetParameterPreset(runValue, unused, "0.125"); }, runValue, Codes::NoGroup, 99,
            3 },
        { "a text in trial 2", [&] { mManager.SetTrialParameterValue(2, trialValue, "red"); }, trialValue,
            Codes::Done, 2, 0 },
        { "a text preset of a trial parameter",
            [&] {
                // Replaces "red", so that the preset is the only text left to find. Its trial id
                // belongs to no row, and it is found all the same.
                mManager.SetTrialParameterValue(2, trialValue, "7");
                mManager.SetParameterPreset(trialValue, QUuid::createUuid(), "blue");
            },
            trialValue, Codes::Done, 0, 0 },
        { "an undefined parameter", [] {}, QUuid::createUuid(), Codes::NoGroup, 99, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        int32_t number = 99;
        EXPECT_EQ(mManager.FindNonNumericValue(c.id, number), c.result);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(mManager.GetMaxDecimalPlaces(c.id), c.decimals);
    }
}

TEST_F(ZDataParameterManagerTrialsTest, TheDumpReportsRatesThatAreNoMap)
{
    const QUuid run = AddRun(6, AddTrial(1));
    const QUuid user = QUuid::createUuid();
    mManager.AddRunParameter(user, "Mass", Codes::UserDefined);
    // The setter accepts a text where a map belongs; the wrong type comes to light only in the
    // dump.
    mManager.SetRunRowValue(run, Id(SamplingRatesParameter), "not a map", true, false);
    LogCapture log;
    // Called for the dump it writes; the deleted parameter itself plays no part in the checks.
    mManager.DeleteParameter(user, false);
    EXPECT_TRUE(log.Contains("RunParameters for Run #6:"));
    EXPECT_TRUE(log.Contains("    !Rates!: not a map"));
    EXPECT_TRUE(log.Contains("        ERROR: Run Parameter is wrong type."));
}
} // namespace
