/*
 * Checks how instrument calibrations are listed, changed and saved, and above all how the changes
 * undo and redo. The tests call mHelper, which pushes commands on the main undo stack, and then
 * read the outcome back through the helper or straight from mStore, the calibration store of the
 * tester. Indices 0 to 3 are slots and local calibrations lie above them, so expected ids and
 * counts follow from the records that SetUp adds. Some tests also change mStore directly, past the
 * undo stack, to show what a command remembers from before its change.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"

#include "CrossPlatform/calibration/CalibrateInstrumentCommand.h"
#include "CrossPlatform/calibration/RemoveCalibrationRunsCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDateTime>
#include <QDomDocument>
#include <QUndoStack>

#include <functional>
#include <limits>

namespace {

// A fixed time in whole seconds, so records can be compared for equality and the dated list entry
// has a predictable text.
const QDateTime Made(QDate(2026, 3, 4), QTime(10, 20, 30));

// The materials tester on port 1 as the chosen instrument, with slot 0 and local calibrations 5
// ("Five", active) and 12 ("Twelve") in its store.
class InstrumentCalibrationTest : public CalibrationFixture
{
protected:
    // Records go in only after the base fixture is up and the tester is plugged in. The helper
    // comes last, so that RefreshSensorLists already finds the tester.
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        // A failed ASSERT in the base set-up only leaves the base function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        mTester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
        ASSERT_NE(mTester, nullptr);
        mStore = StoreOf(mTester);
        ASSERT_NE(mStore, nullptr);
        ASSERT_EQ(mStore->GetCalibrationKinds(), CalibrationHelper::InstrumentKinds);
        // The arguments are name, coefficients, the two unit codes, time, the active flag and the
        // wanted index. The result is the index actually given, so comparing it with the wanted
        // one proves that the record did not land elsewhere.
        ASSERT_EQ(mStore->AddCalibrationRecord(QStringLiteral("Factory"), { 1, 2 }, 0, 0, Made, false, 0), 0);
        ASSERT_EQ(mStore->AddCalibrationRecord(QStringLiteral("Five"), { 0.5, 1 }, 0, 0, Made, true, 5), 5);
        // The null time is deliberate: the list test needs a record whose entry carries no date.
        ASSERT_EQ(
            mStore->AddCalibrationRecord(QStringLiteral("Twelve"), { 3 }, 0, 0, QDateTime(), false, 12), 12);
        mHelper = std::make_unique<CalibrationHelper>(nullptr);
        mHelper->RefreshSensorLists();
        // The helper works on whichever instrument this id names. Tests overwrite it to move the
        // helper to another sensor or to none.
        mHelper->mInstrumentUuid = mTester->GetEUID();
    }
    void TearDown() override
    {
        // The helper goes first, while the sensors and the undo stack of the base fixture still
        // exist.
        mHelper.reset();
        CalibrationFixture::TearDown();
    }
    // The marker keeps a failed read apart from a record whose name is empty.
    QString NameOf(int32_t index) const
    {
        QString name;
        return mStore->GetRecordName(index, name) ? name : QStringLiteral("<none>");
    }
    // The result of the read is dropped, so a record without coefficients and a failed read can
    // both look like an empty vector. Where that difference matters, call GetRecordCoefficients
    // directly, as the slot test does.
    QVector<double> CoefficientsOf(int32_t index) const
    {
        QVector<double> coefficients;
        mStore->GetRecordCoefficients(index, coefficients);
        return coefficients;
    }
    // Slots are left out, so the set-up gives 5 and 12 without 0. The tests compare the order too,
    // not just the content.
    QVector<int32_t> Locals() const
    {
        QVector<int32_t> ids;
        mStore->GetUserRecordIds(ids);
        return ids;
    }

    // This pointer and mStore are borrowed; TearDown releases only the helper. Neither may be used
    // once the sensor has been removed from the hub.
    OrvikSensor* mTester = nullptr;
    Korvel::ICalibration* mStore = nullptr;
    std::unique_ptr<CalibrationHelper> mHelper;
};

TEST_F(InstrumentCalibrationTest, TheListGivesTheFourSlotsThenTheLocalCalibrations)
{
    // Starts at a value no list can give, so the 4 expected below must have been written by the
    // call.
    int slotCount = -1;
    QList<QString> names;
    QList<int32_t> indices;
    EXPECT_EQ(mHelper->GetCalibrationList(true, false, slotCount, names, indices), 4);
    EXPECT_EQ(slotCount, 4);
    EXPECT_EQ(indices, (QList<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(names.first(), QStringLiteral("Factory"));
    EXPECT_EQ(names[1], NameOf(1)) << "an empty slot lists under its default name";

    // The first argument limits the list to the slots and the second adds dates. Here that gives 4
    // slots plus 2 local calibrations, so 6 entries, and the local ones keep their own indices 5
    // and 12 rather than their positions 4 and 5.
    EXPECT_EQ(mHelper->GetCalibrationList(false, true, slotCount, names, indices), 6);
    EXPECT_EQ(slotCount, 4);
    EXPECT_EQ(indices, (QList<int32_t> { 0, 1, 2, 3, 5, 12 }));
    EXPECT_EQ(names[4], QStringLiteral("Five (%1)").arg(Made.toString(Qt::TextDate)));
    EXPECT_EQ(names[5], QStringLiteral("Twelve")) << "no date, no date in the entry";

    QList<QString> plain;
    // These names also start with the four slots, which mid(4) skips, and they carry no date even
    // for Five, which has one.
    mHelper->GetCalibrationNames(false, plain);
    EXPECT_EQ(plain.mid(4), (QList<QString> { QStringLiteral("Five"), QStringLiteral("Twelve") }));
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 5);
    // 3 is the highest slot index, so this pair checks the border between slots and local
    // calibrations; 13 below is a local index that holds nothing.
    EXPECT_TRUE(mHelper->IsSlotCalibration(3));
    EXPECT_FALSE(mHelper->IsSlotCalibration(5));
    EXPECT_TRUE(mHelper->IsLocalCalibration(12));
    EXPECT_FALSE(mHelper->IsLocalCalibration(13));
    // 12 is not the active calibration, so the name read next can only come from the working id
    // and not from the active record 5.
    mHelper->mWorkingCalibrationId = 12;
    QString working;
    ASSERT_TRUE(mHelper->GetWorkingCalibrationName(working));
    EXPECT_EQ(working, QStringLiteral("Twelve"));
    mHelper->SetUseRawValues();
    EXPECT_TRUE(mHelper->UsesRawValues());
    mHelper->ClearUseRawValues();
    EXPECT_FALSE(mHelper->UsesRawValues());
    EXPECT_EQ(MainStack()->count(), 0) << "the raw-values switch is no undo step";

    QVector<QUuid> instruments;
    ASSERT_TRUE(mHelper->GetInstrumentUuids(instruments));
    EXPECT_EQ(instruments, QVector<QUuid> { mTester->GetEUID() });
    QString name;
    ASSERT_TRUE(mHelper->GetInstrumentName(mTester->GetEUID(), name));
    EXPECT_EQ(name, QStringLiteral("Tester"));
    EXPECT_FALSE(mHelper->GetInstrumentName(QUuid::createUuid(), name));
    Korvel::IMeasurement* force = mHelper->FindInstrumentMeasurement(mTester->GetEUID());
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->GetCalibration(), mStore);
    ZDataToken token;
    ASSERT_TRUE(mHelper->GetInstrumentDataToken(token, force->GetMeasType()));
    EXPECT_EQ(token.GetEUID(), force->GetEUID());
    // The token still holds the id from the call before. A null id afterwards shows that a failed
    // lookup clears it instead of leaving the old measurement in place.
    EXPECT_FALSE(mHelper->GetInstrumentDataToken(token, 77));
    EXPECT_TRUE(token.GetEUID().isNull());

    // A sensor without stored calibrations lists nothing and leaves the lists alone.
    mHelper->mInstrumentUuid = Plug(2, QStringLiteral("Probe"))->GetEUID();
    // The result counts the entries in the passed lists, which still hold the 6 from the earlier
    // call. Only slotCount, now 0, tells the caller that this sensor has no calibrations.
    EXPECT_EQ(mHelper->GetCalibrationList(false, true, slotCount, names, indices), 6);
    EXPECT_EQ(slotCount, 0);
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), -1);
    EXPECT_FALSE(mHelper->GetWorkingCalibrationName(working));
}

TEST_F(InstrumentCalibrationTest, WithoutAnInstrumentOrItsStoreEveryChangeIsRefused)
{
    // The record indices used here exist in the tester's store: 5 is a local calibration, 1 a slot
    // and 0 a filled slot. A refusal therefore comes from the instrument and not from a bad index.
    const std::vector<std::pair<const char*, std::function<bool(CalibrationHelper&)>>> changes = {
        { "calibrate",
            [](CalibrationHelper& h) { return h.CalibrateInstrument(QStringLiteral("N"), { 1 }); } },
        { "choose", [](CalibrationHelper& h) { return h.ChooseInstrumentCalibration(5); } },
        { "delete", [](CalibrationHelper& h) { return h.DeleteInstrumentCalibration(5); } },
        { "rename",
            [](CalibrationHelper& h) { return h.RenameInstrumentCalibration(5, QStringLiteral("R")); } },
        { "store", [](CalibrationHelper& h) { return h.StoreInstrumentCalibration(5, 1); } },
        { "import", [](CalibrationHelper& h) { return h.ImportInstrumentCalibration(0); } },
        { "ignore", [](CalibrationHelper& h) { return h.IgnoreInstrumentCalibration(); } },
        { "cancel", [](CalibrationHelper& h) { return h.CancelInstrumentCalibration(13); } },
    };
    const QUuid probe = Plug(2, QStringLiteral("Probe"))->GetEUID();
    // Three ways to have no store: no instrument chosen, an id that belongs to no sensor, and a
    // sensor that is plugged in but stores no calibrations.
    for (const QUuid& instrument : { QUuid(), QUuid::createUuid(), probe }) {
        mHelper->mInstrumentUuid = instrument;
        for (const auto& change : changes) {
            SCOPED_TRACE(change.first);
            // Abandoning needs only a chosen instrument: its runs and its wizard page come back.
            const bool pushes = std::string(change.first) == "cancel" && !instrument.isNull();
            EXPECT_EQ(change.second(*mHelper), pushes);
        }
    }
    // Of the 3 times 8 calls only the cancel step is pushed, once for the unknown id and once for
    // the probe, which makes 2.
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(Locals(), (QVector<int32_t> { 5, 12 }));
}

TEST_F(InstrumentCalibrationTest, IndicesOfTheWrongKindOrHoldingNothingAreRefused)
{
    EXPECT_FALSE(mHelper->DeleteInstrumentCalibration(2)) << "a slot";
    EXPECT_FALSE(mHelper->DeleteInstrumentCalibration(99)) << "above the list";
    EXPECT_FALSE(mHelper->StoreInstrumentCalibration(1, 5)) << "a slot as the source";
    EXPECT_FALSE(mHelper->StoreInstrumentCalibration(5, 6)) << "a local calibration as the slot";
    EXPECT_FALSE(mHelper->StoreInstrumentCalibration(99, 1)) << "a source that holds nothing";
    EXPECT_FALSE(mHelper->ImportInstrumentCalibration(5)) << "not a slot";
    EXPECT_FALSE(mHelper->ImportInstrumentCalibration(2)) << "an empty slot";
    EXPECT_FALSE(mHelper->ChooseInstrumentCalibration(99));
    EXPECT_FALSE(mHelper->ChooseInstrumentCalibration(3)) << "an empty slot corrects nothing";
    EXPECT_FALSE(mHelper->RenameInstrumentCalibration(99, QStringLiteral("R")));
    // A refusal has to come before the push. Even a command that does nothing would show up as an
    // undo step and would drop the steps waiting for redo.
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(InstrumentCalibrationTest, ADeletedCalibrationComesBackUnderItsIndex)
{
    ASSERT_TRUE(mHelper->DeleteInstrumentCalibration(5));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    // The text holds the name although the record is already gone by now, because pushing a
    // command runs its redo. The name has to be read before the deletion.
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Delete Calibration Five"));
    // QUndoStack offers a new command to the previous one for merging only if both have the same
    // id and it is not -1, so changing this number can change which steps merge.
    EXPECT_EQ(stack->command(0)->id(), 11);
    EXPECT_EQ(Locals(), QVector<int32_t> { 12 });

    stack->undo();
    EXPECT_EQ(Locals(), (QVector<int32_t> { 5, 12 }));
    EXPECT_EQ(NameOf(5), QStringLiteral("Five"));
    EXPECT_EQ(CoefficientsOf(5), (QVector<double> { 0.5, 1 }));
    QDateTime time;
    ASSERT_TRUE(mStore->GetRecordTime(5, time));
    EXPECT_EQ(time, Made);
    stack->redo();
    EXPECT_EQ(Locals(), QVector<int32_t> { 12 });

    // Taken meanwhile, the index is not overwritten: the record comes back under a free one, which
    // the next redo deletes.
    ASSERT_EQ(mStore->AddCalibrationRecord(QStringLiteral("Other"), { 9 }, 0, 0, Made, false, 5), 5);
    stack->undo();
    ASSERT_EQ(Locals().size(), 3);
    EXPECT_EQ(NameOf(5), QStringLiteral("Other"));
    // Of the three ids the middle one must be the restored record, since 5 now belongs to Other
    // and 12 to Twelve.
    const int32_t back = Locals()[1];
    EXPECT_NE(back, 12);
    EXPECT_EQ(NameOf(back), QStringLiteral("Five"));
    // The command has to remember the index under which the record came back. If it deleted 5
    // again, it would remove Other, which it never held.
    stack->redo();
    EXPECT_EQ(Locals(), (QVector<int32_t> { 5, 12 }));
    EXPECT_EQ(NameOf(5), QStringLiteral("Other"));
}

TEST_F(InstrumentCalibrationTest, UndoingAStoreGivesTheSlotBackAndAnEmptySlotStaysEmpty)
{
    // Read before the store, because the slot then takes the name of the calibration copied into
    // it. The step text below also uses this earlier name.
    const QString defaultName = NameOf(1);
    ASSERT_TRUE(mHelper->StoreInstrumentCalibration(5, 1));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Store Calibration Five in %1").arg(defaultName));
    EXPECT_EQ(NameOf(1), QStringLiteral("Five"));
    EXPECT_EQ(CoefficientsOf(1), (QVector<double> { 0.5, 1 }));

    stack->undo();
    EXPECT_EQ(NameOf(1), defaultName);
    QVector<double> left;
    // CoefficientsOf could not show this, as it returns an empty vector either way; the false
    // result is what proves the slot empty.
    EXPECT_FALSE(mStore->GetRecordCoefficients(1, left)) << "the slot holds nothing, not an empty polynomial";
    EXPECT_FALSE(mHelper->ImportInstrumentCalibration(1)) << "nothing to import from an empty slot";
    EXPECT_EQ(Locals(), (QVector<int32_t> { 5, 12 }));

    // A slot that held a calibration gets it back, and the temporary copy that carried it goes.
    ASSERT_TRUE(mHelper->StoreInstrumentCalibration(12, 0));
    EXPECT_EQ(NameOf(0), QStringLiteral("Twelve"));
    stack->undo();
    EXPECT_EQ(NameOf(0), QStringLiteral("Factory"));
    EXPECT_EQ(CoefficientsOf(0), (QVector<double> { 1, 2 }));
    EXPECT_EQ(Locals(), (QVector<int32_t> { 5, 12 }));
    // After the undo the source is still local calibration 12, so the redo can fill the slot
    // again.
    stack->redo();
    EXPECT_EQ(NameOf(0), QStringLiteral("Twelve"));
}

TEST_F(InstrumentCalibrationTest, ImportIsRefusedWhileAnEqualLocalCopyExists)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One row describes a local record placed beside slot 0, which holds Factory with 1 and 2,
    // units 0 and the time Made. The last field says whether slot 0 may still be imported next to
    // it.
    struct Case
    {
        const char* what;
        QString name;
        QVector<double> coefficients;
        int32_t dependentUnits;
        QDateTime time;
        bool imports;
    };
    // Apart from the first row, each differs from slot 0 in a single respect. The row with 1, 2, 0
    // describes the same polynomial as 1, 2 but still counts as different, because the
    // coefficients are compared and not the curve.
    const Case cases[] = {
        { "equal", QStringLiteral("Factory"), { 1, 2 }, 0, Made, false },
        { "one coefficient differs", QStringLiteral("Factory"), { 1, 2.5 }, 0, Made, true },
        { "one coefficient more", QStringLiteral("Factory"), { 1, 2, 0 }, 0, Made, true },
        { "other units", QStringLiteral("Factory"), { 1, 2 }, 7, Made, true },
        { "other time", QStringLiteral("Factory"), { 1, 2 }, 0, Made.addSecs(1), true },
        { "other name", QStringLiteral("Copy"), { 1, 2 }, 0, Made, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t copy
            = mStore->AddCalibrationRecord(c.name, c.coefficients, 0, c.dependentUnits, c.time, false, -1);
        // The index is compared and not the count, because an undone command stays on the stack.
        // In the second row the index goes from 0 to 1 and back to 0, while the count stays at 1
        // until the next push replaces the command.
        const int before = MainStack()->index();
        EXPECT_EQ(mHelper->ImportInstrumentCalibration(0), c.imports);
        EXPECT_EQ(MainStack()->index(), before + (c.imports ? 1 : 0));
        // An import left in place would be an equal local copy of slot 0 and would make the later
        // rows fail.
        if (c.imports)
            MainStack()->undo();
        // The added record goes as well; the one from the first row would otherwise block the
        // imports after it.
        mStore->RemoveCalibrationRecord(copy);
    }

    // A NaN coefficient equals nothing, not even itself.
    ASSERT_EQ(mStore->AddCalibrationRecord(QStringLiteral("Odd"), { nan }, 0, 0, Made, false, 2), 2);
    // With -1 the store picks a free index. It must be at least 4, above the slots, for the record
    // to count as a local copy.
    ASSERT_GE(mStore->AddCalibrationRecord(QStringLiteral("Odd"), { nan }, 0, 0, Made, false, -1), 4);
    EXPECT_TRUE(mHelper->ImportInstrumentCalibration(2));
}

TEST_F(InstrumentCalibrationTest, AnImportIsActiveUntilUndoChoosesTheFormerCalibrationAndRawValues)
{
    // Raw values are switched on first, so that the undo has two things to restore: the active
    // calibration 5 and the raw-values switch.
    mStore->DisableCalibration();
    ASSERT_TRUE(mHelper->ImportInstrumentCalibration(0));
    EXPECT_EQ(MainStack()->command(0)->text(), QStringLiteral("Import Calibration Factory"));
    const int32_t imported = mHelper->GetActiveInstrumentCalibration();
    EXPECT_TRUE(mHelper->IsLocalCalibration(imported));
    EXPECT_EQ(NameOf(imported), QStringLiteral("Factory"));
    EXPECT_FALSE(mHelper->UsesRawValues());
    MainStack()->undo();
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 5);
    EXPECT_TRUE(mHelper->UsesRawValues());
    EXPECT_FALSE(mHelper->IsLocalCalibration(imported));
    // Steps pushed after an import may name the record by its index, so a redo must not give it a
    // new one.
    MainStack()->redo();
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), imported) << "the same index again";
}

TEST_F(InstrumentCalibrationTest, ChoosingIgnoringAndRenamingUndoToWhatWasBefore)
{
    QUndoStack* stack = MainStack();
    mStore->DisableCalibration();
    ASSERT_TRUE(mHelper->ChooseInstrumentCalibration(12));
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Change Calibration from Five to Twelve"));
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 12);
    EXPECT_FALSE(mHelper->UsesRawValues());
    stack->undo();
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 5);
    EXPECT_TRUE(mHelper->UsesRawValues());
    // The switch was set directly on the store at the start, so no undo will clear it. It has to
    // be off before the next step can show that it turns raw values on.
    mStore->EnableCalibration();

    ASSERT_TRUE(mHelper->IgnoreInstrumentCalibration());
    // Still command 0: the choice was undone, so pushing this step removed it from the stack. The
    // rename below takes the place of this one in the same way.
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Use Raw Values"));
    EXPECT_TRUE(mHelper->UsesRawValues());
    // Changes the active record behind the back of the command. The undo must go back to 5, which
    // it noted before its change, and not just clear the raw-values switch.
    mStore->ActivateCalibrationRecord(12);
    stack->undo();
    EXPECT_FALSE(mHelper->UsesRawValues());
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 5) << "the formerly active one is chosen again";

    // Names are data: markup and duplicates stay as they are.
    const QString odd = QStringLiteral("<b>Twelve</b> & Co");
    ASSERT_TRUE(mHelper->RenameInstrumentCalibration(5, odd));
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Rename Calibration Five to %1").arg(odd));
    EXPECT_EQ(NameOf(5), odd);
    ASSERT_TRUE(mHelper->RenameInstrumentCalibration(12, odd));
    QList<QString> names;
    mHelper->GetCalibrationNames(false, names);
    // Two calibrations may share a name, so only the index identifies one.
    EXPECT_EQ(names.count(odd), 2);
    // Two renames are two steps: the first undo gives 12 its name back, the second 5.
    stack->undo();
    stack->undo();
    EXPECT_EQ(NameOf(5), QStringLiteral("Five"));
    EXPECT_EQ(NameOf(12), QStringLiteral("Twelve"));
}

TEST_F(InstrumentCalibrationTest, ANewCalibrationTakesTheRecordedRunsInTheSameStep)
{
    Record(CalibrationRunGroup, 1);
    Record(1, 1);
    // The groups do not come in recording order: group 1 stands first although its run was
    // recorded second.
    ASSERT_EQ(GroupsOf(mStore), (QList<int> { 1, CalibrationRunGroup }));
    // The units of a new calibration are not passed to CalibrateInstrument but read from this
    // member, independent unit first and dependent unit second.
    mHelper->mNewCalibrationUnits = { { 0, 0 } };

    ASSERT_TRUE(mHelper->CalibrateInstrument(QStringLiteral("Fresh"), { 0.25, 2 }));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    // The stack owns this command and its children. The pointers last through undo and redo, but a
    // push made while the step is undone would delete them.
    const QUndoCommand* step = stack->command(0);
    EXPECT_EQ(step->text(), QStringLiteral("New Calibration Fresh"));
    // The children are the removal of the runs and the new calibration. QUndoCommand redoes
    // children in order and undoes them in reverse, so an undo takes the calibration away before
    // the run comes back.
    ASSERT_EQ(step->childCount(), 2);
    const auto* added = dynamic_cast<const CalibrateInstrumentCommand*>(step->child(1));
    ASSERT_NE(added, nullptr);
    const int32_t index = added->GetAddedIndex();
    EXPECT_TRUE(mHelper->IsLocalCalibration(index));
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), index);
    EXPECT_EQ(CoefficientsOf(index), (QVector<double> { 0.25, 2 }));
    EXPECT_EQ(GroupsOf(mStore), QList<int> { 1 }) << "the calibration run goes, the ordinary run stays";

    stack->undo();
    EXPECT_FALSE(mHelper->IsLocalCalibration(index));
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), 5);
    EXPECT_EQ(GroupsOf(mStore), (QList<int> { 1, CalibrationRunGroup })) << "the run is back";
    stack->redo();
    EXPECT_EQ(added->GetAddedIndex(), index);
    EXPECT_EQ(mHelper->GetActiveInstrumentCalibration(), index);
    EXPECT_EQ(GroupsOf(mStore), QList<int> { 1 });

    // Without runs the calibration is the step itself.
    ASSERT_TRUE(mHelper->CalibrateInstrument(QStringLiteral("Again"), { 1 }));
    EXPECT_EQ(stack->count(), 2);
    // The first step has already taken the calibration run and the ordinary run does not count, so
    // nothing needs grouping here.
    EXPECT_EQ(stack->command(1)->childCount(), 0);
}

TEST_F(InstrumentCalibrationTest, AbandoningIsOneStepOfTwoCommandsAlsoWithoutRuns)
{
    QUndoStack* stack = MainStack();
    ASSERT_TRUE(mHelper->CancelInstrumentCalibration(13));
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Cancel Calibration"));
    // Unlike a new calibration, cancelling keeps its two children even when there are no runs, so
    // child 0 can be relied on to be the run removal.
    ASSERT_EQ(stack->command(0)->childCount(), 2);
    const auto* runs = dynamic_cast<const RemoveCalibrationRunsCommand*>(stack->command(0)->child(0));
    ASSERT_NE(runs, nullptr);
    EXPECT_TRUE(runs->GetRuns().isEmpty());

    Record(CalibrationRunGroup, 1);
    Record(CalibrationRunGroup, 2);
    ASSERT_TRUE(mHelper->CancelInstrumentCalibration(21));
    EXPECT_TRUE(GroupsOf(mStore).isEmpty());
    // Only the second cancel is undone, and it brings back both runs it removed.
    stack->undo();
    EXPECT_EQ(GroupsOf(mStore), (QList<int> { CalibrationRunGroup, CalibrationRunGroup }));

    // Without a known measurement the run list is empty and both steps do nothing.
    RemoveCalibrationRunsCommand nothing(QUuid::createUuid());
    EXPECT_TRUE(nothing.GetRuns().isEmpty());
    // The command is not on a stack, so the test calls redo and undo itself in the order a stack
    // would.
    nothing.redo();
    nothing.undo();
    EXPECT_EQ(GroupsOf(mStore).size(), 2);
}

TEST_F(InstrumentCalibrationTest, ANewCalibrationIsSavedWithTheExperimentAndComesBackActive)
{
    // Unit codes the program does not convert are kept as they are.
    mHelper->mNewCalibrationUnits = { { 3, 5 } };
    ASSERT_TRUE(mHelper->CalibrateInstrument(QStringLiteral("Saved"), { 0.5, -1.25 }));
    // The new calibration becomes the active one, which is how the test learns its index.
    const int32_t index = mHelper->GetActiveInstrumentCalibration();
    QDateTime made;
    ASSERT_TRUE(mStore->GetRecordTime(index, made));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Interface"));
    document.appendChild(element);
    ASSERT_TRUE(mInterface->Save(element));
    // A second interface loads the element just saved, so what is checked below comes from the
    // saved data and not from the records still in mStore.
    RecordingInterface reopened(mJournal, QStringLiteral("R"), 4);
    ASSERT_TRUE(reopened.BuildChannels(InterfaceId));
    ASSERT_TRUE(reopened.Load(element));
    ASSERT_FALSE(reopened.GetOrvikChannels().isEmpty());
    OrvikSensor* tester = reopened.GetOrvikChannels().first()->GetOrvikSensor();
    ASSERT_NE(tester, nullptr);
    Korvel::ICalibration* store = StoreOf(tester);
    ASSERT_NE(store, nullptr);

    QVector<int32_t> locals;
    store->GetUserRecordIds(locals);
    EXPECT_TRUE(locals.contains(index));
    QString name;
    ASSERT_TRUE(store->GetRecordName(index, name));
    EXPECT_EQ(name, QStringLiteral("Saved"));
    QVector<double> coefficients;
    ASSERT_TRUE(store->GetRecordCoefficients(index, coefficients));
    EXPECT_EQ(coefficients, (QVector<double> { 0.5, -1.25 }));
    // Both start at -1, which differs from the saved codes 3 and 5, so a read that wrote nothing
    // would be noticed.
    int32_t independent = -1;
    int32_t dependent = -1;
    ASSERT_TRUE(store->GetRecordUnits(index, independent, dependent));
    EXPECT_EQ(independent, 3);
    EXPECT_EQ(dependent, 5);
    QDateTime time;
    ASSERT_TRUE(store->GetRecordTime(index, time));
    // Compared in whole seconds, since the time comes from the calibration step and not from the
    // fixed Made, and may carry milliseconds.
    EXPECT_EQ(time.toSecsSinceEpoch(), made.toSecsSinceEpoch());
    EXPECT_EQ(store->GetActiveRecordId(), index);
    reopened.ResetInterface();
}

TEST_F(InstrumentCalibrationTest, AStepWhoseInstrumentIsGoneChangesNothing)
{
    ASSERT_TRUE(mHelper->DeleteInstrumentCalibration(12));
    ASSERT_TRUE(mHelper->ChooseInstrumentCalibration(0));
    // The sensor goes without an undo step, so the stack still holds the two steps made for it.
    // From here on the test reads only the stack, not mTester or mStore.
    ASSERT_TRUE(mHub->RemoveSensor(mTester, false, nullptr));
    MainStack()->undo();
    MainStack()->undo();
    MainStack()->redo();
    // The index runs from 2 to 1 to 0 and back to 1: the stack moves as usual although the steps
    // find no instrument to change.
    EXPECT_EQ(MainStack()->index(), 1);
}

} // namespace
