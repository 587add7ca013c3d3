/*
 * Drives the calibration helper and the constituent-change command over a force sensor and a
 * rotary motion sensor, and checks both the recorded steps and the pair the apparatus ends up
 * with. The fixture plugs the two sensors before it builds the helper; a test then names a pair or
 * an instrument and asks the helper to calibrate. Outcomes are read back from the main undo stack,
 * from the apparatus's stress-strain interface and from its calibration store. Steps are counted
 * on a shared stack, so apparatus set-up that goes through it is cleared off before a test starts
 * counting.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/calibration/ChangeStressStrainConstituentSensorCommand.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/IStressStrainInterface.h"

#include <QUndoStack>

namespace {

// A force sensor (250) on port 1 and a rotary motion sensor (2047) on port 2 of the bench; the
// helper has the pair chosen in the wizard.
class StressStrainCalibrationTest : public CalibrationFixture
{
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // plugging below would run on a half-built bench.
        if (HasFatalFailure())
            return;
        mForce = Plug(1, QStringLiteral("Dynamometer"), ForceSensor);
        mRotary = Plug(2, QStringLiteral("Rotary"), RotarySensor);
        ASSERT_TRUE(mForce && mRotary);
        // Built after both plugs and refreshed at once, so the first query already finds the two
        // sensors. A test that changes the bench later refreshes again before it asks for
        // candidates.
        mHelper = std::make_unique<CalibrationHelper>(nullptr);
        mHelper->RefreshSensorLists();
    }
    void TearDown() override
    {
        // The helper goes first, while the bench set up by the base class still stands.
        mHelper.reset();
        CalibrationFixture::TearDown();
    }
    // Looks in the hub each time instead of keeping a pointer, so the answer is null whenever the
    // apparatus is out of the hub, such as after an undo. The cast also passes a null lookup
    // through as null.
    OrvikSensor* FindApparatus() const
    {
        return dynamic_cast<OrvikSensor*>(mHub->FindSensorById(ApparatusSensor));
    }
    // Null in gives null out at each step, so a failed lookup can be handed straight in. An
    // interface that is not a stress-strain one gives null too.
    static Korvel::IStressStrainInterface* StressStrainOf(Korvel::ISensor* apparatus)
    {
        Korvel::IInterface* iface = apparatus ? apparatus->GetInterface() : nullptr;
        return iface ? iface->AsStressStrainInterface() : nullptr;
    }
    // An apparatus added as the set-up panel adds one, with the given constituents.
    OrvikSensor* AddApparatus(const QUuid& first, const QUuid& second)
    {
        ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(30));
        OrvikSensor* apparatus = FindApparatus();
        // The constituents are set directly on the interface rather than by a command; null ids
        // are allowed and leave the apparatus without a pair.
        if (Korvel::IStressStrainInterface* stressStrain = StressStrainOf(apparatus)) {
            stressStrain->SetForceSensor(first);
            stressStrain->SetRotarySensor(second);
        }
        // Drops the add step, so a test's first own step is command 0 and the count starts at
        // zero. The apparatus stays in the hub because its add was not undone.
        MainStack()->clear();
        return apparatus;
    }
    // The first id is the force sensor and the second the rotary one. Both start null and stay
    // null when there is no stress-strain interface, so comparing with a real pair fails cleanly
    // instead of crashing.
    static QPair<QUuid, QUuid> PairOf(Korvel::ISensor* apparatus)
    {
        QPair<QUuid, QUuid> pair;
        if (Korvel::IStressStrainInterface* stressStrain = StressStrainOf(apparatus)) {
            stressStrain->GetForceSensor(&pair.first, nullptr);
            stressStrain->GetRotarySensor(&pair.second, nullptr);
        }
        return pair;
    }

    // Nothing in this class deletes these sensors. Once a test has removed one from the hub it no
    // longer uses the pointer.
    OrvikSensor* mForce = nullptr;
    OrvikSensor* mRotary = nullptr;
    std::unique_ptr<CalibrationHelper> mHelper;
};

TEST_F(StressStrainCalibrationTest, CandidatesAreSortedIntoForceAndRotaryMotionSensors)
{
    QVector<QUuid> first;
    QVector<QUuid> second;
    EXPECT_TRUE(mHelper->GetConstituentCandidates(first, second));
    EXPECT_EQ(first, QVector<QUuid> { mForce->GetEUID() });
    EXPECT_EQ(second, QVector<QUuid> { mRotary->GetEUID() });

    // One force sensor and one rotary sensor made a pair possible. Now the rotary one leaves and a
    // second force sensor arrives, which gives lists of two and zero.
    ASSERT_TRUE(mHub->RemoveSensor(mRotary, false, nullptr));
    OrvikSensor* gauge = Plug(3, QStringLiteral("Gauge"), OtherForceSensor);
    mHelper->RefreshSensorLists();
    first.clear();
    second.clear();
    // False although two force sensors are on offer: a pair needs at least one candidate in each
    // list.
    EXPECT_FALSE(mHelper->GetConstituentCandidates(first, second));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(first, (QVector<QUuid> { mForce->GetEUID(), gauge->GetEUID() }));
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(StressStrainCalibrationTest, AddingTheApparatusIsOneStepWhoseUndoRemovesIt)
{
    EXPECT_FALSE(mHelper->IgnoreInstrumentCalibration()) << "nothing chosen";
    mHelper->mStressStrainChosen = true;
    mHelper->SetConstituents(mForce->GetEUID(), mRotary->GetEUID());
    ASSERT_TRUE(mHelper->IgnoreInstrumentCalibration());

    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(),
        ZResourceManager::GetString(10475).arg(
            ZHWResourceInfo::Instance().TranslateSensorString(QStringLiteral("StressStrainSensor"))));
    // Adding without calibrating gives two children, the apparatus and its constituents. The same
    // action with a calibration gives three, as a later test shows.
    ASSERT_EQ(stack->command(0)->childCount(), 2);
    OrvikSensor* apparatus = FindApparatus();
    ASSERT_NE(apparatus, nullptr);
    EXPECT_EQ(mHelper->mNewApparatusUuid, apparatus->GetEUID());
    ASSERT_FALSE(apparatus->GetInterface()->GetSensors().isEmpty());
    EXPECT_EQ(apparatus->GetInterface()->GetSensors().first(), apparatus) << "the apparatus sensor first";
    EXPECT_EQ(PairOf(apparatus), qMakePair(mForce->GetEUID(), mRotary->GetEUID()));

    stack->undo();
    EXPECT_EQ(FindApparatus(), nullptr);
    stack->redo();
    // Pointer equality is stricter than an equal id: undo has to keep the object alive, so that
    // pointers taken before the undo still hold after the redo.
    ASSERT_EQ(FindApparatus(), apparatus) << "the same apparatus is back";
    EXPECT_EQ(PairOf(apparatus), qMakePair(mForce->GetEUID(), mRotary->GetEUID()));
}

TEST_F(StressStrainCalibrationTest, CalibratingAnApparatusChangesOnlyTheConstituentsThatDiffer)
{
    OrvikSensor* apparatus = AddApparatus(mForce->GetEUID(), mRotary->GetEUID());
    ASSERT_NE(apparatus, nullptr);
    Korvel::ICalibration* store = StoreOf(apparatus, 2);
    ASSERT_NE(store, nullptr);
    mHelper->RefreshSensorLists();
    mHelper->mInstrumentUuid = apparatus->GetEUID();
    QUuid first;
    QUuid second;
    // No pair has been set on the helper yet, so this one comes from the instrument named by
    // mInstrumentUuid.
    ASSERT_TRUE(mHelper->GetConstituents(first, second)) << "the apparatus's own pair";
    EXPECT_EQ(qMakePair(first, second), qMakePair(mForce->GetEUID(), mRotary->GetEUID()));

    // The chosen pair equals the one the apparatus holds, so no constituent change is recorded and
    // the step has a single child.
    mHelper->SetConstituents(mForce->GetEUID(), mRotary->GetEUID());
    ASSERT_TRUE(mHelper->CalibrateStressStrainApparatus(QStringLiteral("Same"), { 1, 2 }));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("New Calibration Same"));
    EXPECT_EQ(stack->command(0)->childCount(), 1) << "only the calibration";
    EXPECT_EQ(store->GetActiveRecordId(), mHelper->GetActiveInstrumentCalibration());

    // Another force sensor: the step changes the first constituent and calibrates.
    OrvikSensor* gauge = Plug(3, QStringLiteral("Gauge"), OtherForceSensor);
    // Only the force id differs now. One change plus one calibration makes two children; the
    // rotary sensor adds none.
    mHelper->SetConstituents(gauge->GetEUID(), mRotary->GetEUID());
    ASSERT_TRUE(mHelper->GetConstituents(first, second));
    EXPECT_EQ(first, gauge->GetEUID()) << "the wizard's pair goes first";
    ASSERT_TRUE(mHelper->CalibrateStressStrainApparatus(QStringLiteral("Other"), { 3 }));
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->command(1)->childCount(), 2);
    EXPECT_EQ(PairOf(apparatus), qMakePair(gauge->GetEUID(), mRotary->GetEUID()));
    QVector<int32_t> locals;
    // The records "Same" and "Other" make two. Undoing the second step takes back "Other" and the
    // force sensor together, which leaves one record and the old pair.
    EXPECT_EQ(store->GetUserRecordIds(locals), 2);
    stack->undo();
    EXPECT_EQ(PairOf(apparatus), qMakePair(mForce->GetEUID(), mRotary->GetEUID()));
    EXPECT_EQ(store->GetUserRecordIds(locals), 1);

    // The undo restored the apparatus but not the helper, which still holds the gauge as its
    // choice. Clearing that choice lets the apparatus's own pair show through.
    mHelper->ClearConstituents();
    ASSERT_TRUE(mHelper->GetConstituents(first, second));
    EXPECT_EQ(first, mForce->GetEUID()) << "the apparatus's pair again";
}

TEST_F(StressStrainCalibrationTest, WithoutAnApparatusTheCalibrationAddsItInTheSameStep)
{
    // mInstrumentUuid is not set here, so the helper has no apparatus to calibrate and has to add
    // one.
    mHelper->SetConstituents(mForce->GetEUID(), mRotary->GetEUID());
    mHelper->mNewCalibrationUnits = { { 0, 0 } };
    ASSERT_TRUE(mHelper->CalibrateStressStrainApparatus(QStringLiteral("First"), { 0.5 }));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->childCount(), 3) << "the apparatus, its constituents, its calibration";
    OrvikSensor* apparatus = FindApparatus();
    ASSERT_NE(apparatus, nullptr);
    Korvel::ICalibration* store = StoreOf(apparatus, 2);
    QString name;
    ASSERT_TRUE(store->GetRecordName(store->GetActiveRecordId(), name));
    EXPECT_EQ(name, QStringLiteral("First"));
    stack->undo();
    EXPECT_EQ(FindApparatus(), nullptr);
    stack->redo();
    ASSERT_EQ(FindApparatus(), apparatus);
    // The store pointer was taken before the undo and is read again after the redo, so this relies
    // on the same apparatus coming back with its calibration.
    ASSERT_TRUE(store->GetRecordName(store->GetActiveRecordId(), name));
    EXPECT_EQ(name, QStringLiteral("First"));
}

TEST_F(StressStrainCalibrationTest, AnApparatusWhoseConstituentsWereRemovedRefusesQuietly)
{
    OrvikSensor* apparatus = AddApparatus(mForce->GetEUID(), mRotary->GetEUID());
    ASSERT_NE(apparatus, nullptr);
    mHelper->mInstrumentUuid = apparatus->GetEUID();
    // Built while both sensors are still in the hub, but run only after they have left. It is not
    // pushed, so undo and redo are called by hand, undo first.
    ChangeStressStrainConstituentSensorCommand change(apparatus->GetEUID(), QUuid(), QUuid());
    ASSERT_TRUE(mHub->RemoveSensor(mForce, false, nullptr));
    ASSERT_TRUE(mHub->RemoveSensor(mRotary, false, nullptr));
    QUuid first;
    QUuid second;
    // The apparatus is still there and still named as the instrument, yet there is no pair to
    // report once its sensors have left the hub.
    EXPECT_FALSE(mHelper->GetConstituents(first, second));
    ZDataToken token;
    EXPECT_FALSE(mHelper->GetConstituentDataToken(token, false));
    change.undo();
    change.redo();

    // The apparatus itself gone: the command and the helper leave it alone.
    const QUuid gone = apparatus->GetEUID();
    ChangeStressStrainConstituentSensorCommand late(gone, QUuid(), QUuid());
    ASSERT_TRUE(mHub->RemoveSensor(apparatus, false, nullptr));
    // The command finds its apparatus at the time of the call, so it gets null here and both redo
    // and undo have nothing to act on.
    EXPECT_EQ(late.FindApparatus(), nullptr);
    late.redo();
    late.undo();
    EXPECT_FALSE(mHelper->CalibrateStressStrainApparatus(QStringLiteral("None"), { 1 }));
}

TEST_F(StressStrainCalibrationTest, ThePlottedTokensAreTheLastForceAndTheFirstAngle)
{
    ZDataToken token;
    EXPECT_FALSE(mHelper->GetConstituentDataToken(token, false)) << "no pair chosen";
    mHelper->SetConstituents(mForce->GetEUID(), mRotary->GetEUID());
    // The flag picks the member of the pair: false gives the force measurement, true the angle.
    ASSERT_TRUE(mHelper->GetConstituentDataToken(token, false));
    EXPECT_EQ(token.GetEUID(), mForce->FindMeasurementById(2)->GetEUID()) << "the second force measurement";
    EXPECT_TRUE(token.GetDataSetID().isNull());
    ASSERT_TRUE(mHelper->GetConstituentDataToken(token, true));
    EXPECT_EQ(token.GetEUID(), mRotary->FindMeasurementById(1)->GetEUID());
}

TEST_F(StressStrainCalibrationTest, APluggedSensorBecomesAConstituentByTheRule)
{
    // These reuse port numbers 1 and 2 but sit on mOffline, so they can be constituents without
    // being connected.
    OrvikSensor* unpluggedForce = Plug(1, QStringLiteral("Away"), ForceSensor, mOffline);
    OrvikSensor* unpluggedGauge = Plug(2, QStringLiteral("Gone"), OtherForceSensor, mOffline);
    ASSERT_TRUE(unpluggedForce && unpluggedGauge);
    ASSERT_FALSE(unpluggedForce->IsConnected());
    // Each case sets "first" as the force constituent, plugs a sensor of kind "plugged", and
    // expects the new sensor to take over only if "taken" is true.
    struct Case
    {
        const char* what;
        OrvikSensor* first;
        int plugged;
        bool loading;
        bool taken;
    };
    // The second and fourth cases differ only in "loading": with the unplugged gauge as
    // constituent, a new force sensor replaces it normally but not while an experiment opens.
    const Case cases[] = {
        { "an unplugged constituent of the same kind stays", unpluggedForce, ForceSensor, false, false },
        { "an unplugged constituent of another kind is replaced", unpluggedGauge, ForceSensor, false, true },
        { "a plugged constituent stays", mForce, OtherForceSensor, false, false },
        { "nothing while an experiment opens", unpluggedGauge, ForceSensor, true, false },
    };
    OrvikSensor* apparatus = AddApparatus(QUuid(), QUuid());
    ASSERT_NE(apparatus, nullptr);
    Korvel::IStressStrainInterface* stressStrain = StressStrainOf(apparatus);
    int port = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(stressStrain->SetForceSensor(c.first->GetEUID()));
        // The flag has to be set before the plug, because plugging is what applies the rule. A
        // fresh workspace for each case keeps one case's flag from reaching the next.
        TrackingWorkspace workspace;
        workspace.mLoadingExperiment = c.loading;
        OrvikSensor* added = Plug(port++, QStringLiteral("New"), c.plugged);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(PairOf(apparatus).first, c.taken ? added->GetEUID() : c.first->GetEUID());
        ASSERT_TRUE(mHub->RemoveSensor(added, false, nullptr));
        // Undoes the increment made when plugging, so each case uses port 3 and it is free again
        // for the rotary sensor below.
        --port;
    }
    // Without a second constituent any rotary motion sensor is taken; no step is recorded.
    ASSERT_TRUE(PairOf(apparatus).second.isNull());
    OrvikSensor* rotary = Plug(3, QStringLiteral("Turner"), RotarySensor);
    EXPECT_EQ(PairOf(apparatus).second, rotary->GetEUID());
    // AddApparatus left the stack empty, so zero also covers the replacement made inside the loop.
    EXPECT_EQ(MainStack()->count(), 0);
}

} // namespace
