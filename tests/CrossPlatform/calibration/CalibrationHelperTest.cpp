/*
 * Exercises the calibration helper and the undo commands it pushes. Most tests plug sensors, add
 * their calibrations to the helper as probes, fill the points at the same index as the probe and
 * apply; the outcome is read back from the sensor's calibration and from the main undo stack.
 * Constants, cuvette readings, the switch of the active sensor and the sensor lists take paths of
 * their own. The bench and its undo stack are set up anew for each test, so command counts start
 * at zero. Calibration objects end with their sensor, so a test that removes a sensor must not use
 * its pointers afterwards.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/calibration/CalibrateConstantsCommand.h"
#include "CrossPlatform/calibration/CalibrateDeviceMeasurementCommand.h"
#include "CrossPlatform/calibration/CalibrateMeasurementCommand.h"

#include <QUndoStack>

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"

#include <cmath>
#include <limits>

namespace {

using CalibrationHelperTest = CalibrationFixture;

// The slope is the difference of the standards over the difference of the measured values, and the
// offset is the first standard less slope times the first measured value.
TEST_F(CalibrationHelperTest, ComputeLineGoesThroughBothPointsAndFallsBackWithoutFactoryPoints)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    ASSERT_NE(sensor, nullptr);
    CalibrationHelper helper(nullptr);
    ASSERT_TRUE(helper.AddProbe(LevelOf(sensor)));

    struct Case
    {
        CalibrationPoints points;
        double slope;
        double offset;
    };
    // The points list both measured values first, then both standards. { 1, 3, 10, 30 } gives 20 /
    // 2 = 10 and 10 - 10 * 1 = 0; { 0, 2, 1, 5 } gives 4 / 2 = 2 and 1 - 2 * 0 = 1.
    for (const Case& c : { Case { { 1, 3, 10, 30 }, 10, 0 }, Case { { 0, 2, 1, 5 }, 2, 1 } }) {
        helper.mPoints[0] = c.points;
        // Starts at a value that no row expects, so an offset left unset would show.
        double offset = -1;
        EXPECT_DOUBLE_EQ(helper.ComputeLine(1, 0, offset), c.slope);
        EXPECT_DOUBLE_EQ(offset, c.offset);
    }

    // A raw input has no two-point calibration and so no factory points; a bad index gives nothing.
    ASSERT_TRUE(helper.AddProbe(sensor->FindMeasurementById(0)->GetCalibration()));
    double offset = -1;
    EXPECT_DOUBLE_EQ(helper.ComputeLine(2, 1, offset), 1.0);
    EXPECT_DOUBLE_EQ(offset, 0.0);
    // Index 2 lies past the two probes. The slope of 0 tells this failure apart from the fallback
    // line, which has slope 1 and the same offset.
    EXPECT_DOUBLE_EQ(helper.ComputeLine(1, 2, offset), 0.0);
    EXPECT_DOUBLE_EQ(offset, 0.0);
}

// All probes are applied in one macro with a child command for each, so a single undo takes the
// three of them back together.
TEST_F(CalibrationHelperTest, ApplyingThreeProbesPushesOneMacroThatUndoesToTheOldPoints)
{
    QVector<Korvel::ICalibration*> calibrations;
    for (int port = 1; port <= 3; ++port)
        calibrations.append(LevelOf(Plug(port, QStringLiteral("Probe %1").arg(port))));
    CalibrationHelper helper(nullptr);
    // The calibrations change in place, so their former points are copied before applying and
    // serve as the measure for the undo.
    QVector<CalibrationPoints> old;
    for (Korvel::ICalibration* calibration : calibrations) {
        ASSERT_NE(calibration, nullptr);
        ASSERT_TRUE(helper.AddProbe(calibration));
        old.append(PointsOf(calibration));
    }
    // The measured values differ from probe to probe (1, 2 and 3 for the first point), so points
    // that landed in the wrong probe would show.
    for (int i = 0; i < 3; ++i)
        helper.mPoints[i] = CalibrationPoints { 1.0 + i, 5.0 + i, 0.0, 100.0 };
    // Generic measurement 4 is Voltage in the catalog, which is where the macro text gets its last
    // word.
    helper.mGenericMeasurementId = 4;

    ASSERT_TRUE(helper.ApplyCalibration());

    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    const QUndoCommand* macro = stack->command(0);
    EXPECT_EQ(macro->text(), QStringLiteral("Calibrate Voltage"));
    // The children share one id, and Qt may merge neighbouring commands with equal ids. The count
    // of three shows that none was merged into the one before it.
    ASSERT_EQ(macro->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(macro->child(i)->text(), macro->text());
        EXPECT_EQ(macro->child(i)->id(), 11);
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mMeasured1, 1.0 + i);
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mStandard2, 100.0);
    }
    stack->undo();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mMeasured1, old[i].mMeasured1);
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mMeasured2, old[i].mMeasured2);
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mStandard1, old[i].mStandard1);
        EXPECT_DOUBLE_EQ(PointsOf(calibrations[i]).mStandard2, old[i].mStandard2);
    }
}

// Points that define no line are turned down before a command is made, so a failed apply leaves no
// step to undo.
TEST_F(CalibrationHelperTest, ADegenerateLineIsRefusedAndNothingIsPushed)
{
    CalibrationHelper helper(nullptr);
    ASSERT_TRUE(helper.AddProbe(LevelOf(Plug(1, QStringLiteral("Probe")))));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: equal measured values, measured values 0.0000005 apart, equal standards, and
    // infinite or NaN entries in different places. The pair 0.000002 apart at the end counts as
    // distinct, so near 1 the limit lies between those two gaps.
    for (const CalibrationPoints& points :
        { CalibrationPoints { 2, 2, 0, 100 }, CalibrationPoints { 1, 1.0000005, 0, 100 },
            CalibrationPoints { 1, 2, 5, 5 }, CalibrationPoints { 1, inf, 0, 100 },
            CalibrationPoints { nan, 2, 0, 100 }, CalibrationPoints { 1, 2, 0, -inf } }) {
        helper.mPoints[0] = points;
        // A fresh capture for each row, so that a message from an earlier row cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(helper.ApplyCalibration());
        EXPECT_TRUE(log.Contains(QStringLiteral("no line")));
    }
    EXPECT_EQ(MainStack()->count(), 0);
    helper.mPoints[0] = CalibrationPoints { 1, 1.000002, 0, 100 };
    EXPECT_TRUE(helper.ArePointsDistinct());
}

TEST_F(CalibrationHelperTest, ConstantsWriteOnlyWhatChangesAndNaNEveryTime)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Source"), ConstantsSensor);
    ASSERT_NE(sensor, nullptr);
    // They come in catalog order with the values 1, 2 and 3; the expectations below rest on those
    // starting values.
    const QVector<Korvel::IMeasurement*> constants = sensor->GetConstantMeasurements();
    ASSERT_EQ(constants.size(), 3);
    const QVector<QUuid> ids { constants[0]->GetEUID(), constants[1]->GetEUID() };
    CalibrationHelper helper(nullptr);
    helper.mConstantsSensorUuid = sensor->GetEUID();
    // Two ids against three values do not match up. The call is refused and pushes nothing, as the
    // later count of one step confirms.
    EXPECT_FALSE(helper.ApplyConstants(ids, { 1.0, 3.0, 4.0 }));

    // A value written behind the command's back shows which constants the command writes.
    ASSERT_TRUE(helper.ApplyConstants(ids, { 1.0, 3.0 }));
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Change the constants of Source"));
    // The command took this constant from 1 to 1, which is no change, so it has nothing to write
    // there: the 7 survives both undo and redo. The second constant went from 2 to 3 and moves
    // between those values.
    constants[0]->SetConstantValue(7.0);
    stack->undo();
    EXPECT_DOUBLE_EQ(constants[0]->GetConstantValue(), 7.0);
    EXPECT_DOUBLE_EQ(constants[1]->GetConstantValue(), 2.0);
    stack->redo();
    EXPECT_DOUBLE_EQ(constants[0]->GetConstantValue(), 7.0);
    EXPECT_DOUBLE_EQ(constants[1]->GetConstantValue(), 3.0);

    // A NaN old value differs from everything, itself included: it is written on every step.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constants[2]->SetConstantValue(nan);
    ASSERT_TRUE(std::isnan(constants[2]->GetConstantValue()));
    const QVector<QUuid> all { ids[0], ids[1], constants[2]->GetEUID() };
    // At this moment the constants hold 7, 3 and NaN, and the new values are the same. The first
    // two count as unchanged, so the NaN one alone is left to write.
    CalibrateConstantsCommand command(sensor->GetEUID(), all, { 7.0, 3.0, nan });
    EXPECT_EQ(command.text(), QStringLiteral("Change the constants of Source"));
    // Both constants are overwritten before each step. The third must come back as NaN, while the
    // second keeps the 8 because the command does not write it. The command is driven directly and
    // not through the stack.
    for (bool redo : { true, false, true }) {
        constants[1]->SetConstantValue(8.0);
        constants[2]->SetConstantValue(5.0);
        redo ? command.redo() : command.undo();
        EXPECT_TRUE(std::isnan(constants[2]->GetConstantValue())) << redo;
        EXPECT_DOUBLE_EQ(constants[1]->GetConstantValue(), 8.0) << redo;
    }
    // A single id selects the singular wording of the text.
    CalibrateConstantsCommand single(sensor->GetEUID(), { ids[0] }, { 1.0 });
    EXPECT_EQ(single.text(), QStringLiteral("Change the constant of Source"));
}

// A command can outlive its sensor in the undo history, so it has to find its calibration again at
// each step and do nothing when there is none.
TEST_F(CalibrationHelperTest, ACommandWhoseSensorIsGoneChangesNothing)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    Korvel::ICalibration* calibration = LevelOf(sensor);
    // A local command that is not pushed, so the test decides when it runs and it is still there
    // after the sensor is gone.
    CalibrateMeasurementCommand command(
        calibration, PointsOf(calibration), { 1, 2, 3, 4 }, QStringLiteral("c"));
    command.redo();
    EXPECT_DOUBLE_EQ(PointsOf(calibration).mMeasured1, 1.0);
    // From here on, sensor and calibration point to destroyed objects; the checks below go through
    // the command alone.
    ASSERT_TRUE(mHub->RemoveSensor(sensor, false, nullptr));
    EXPECT_TRUE(command.IsForgotten());
    // The removed sensor's objects are gone; the command touches nothing.
    command.undo();
    command.redo();
    EXPECT_EQ(command.FindCalibration(), nullptr);
}

// A reading is asynchronous: the call starts it, and the callback runs once the settle time has
// passed on the fixture's clock. The cuvette here is an ordinary probe, whose input does not
// change between the two readings.
TEST_F(CalibrationHelperTest, TwoEqualCuvetteReadingsAreRefused)
{
    OrvikSensor* cuvette = Plug(1, QStringLiteral("Cuvette"));
    OrvikSensor* other = Plug(2, QStringLiteral("Other"));
    CalibrationHelper helper(nullptr);
    // A probe of another sensor goes; the reading lands in the instrument's first measurement.
    ASSERT_TRUE(helper.AddProbe(LevelOf(other)));
    // A success adds 1 and a failure 100, so the sum tells both how often the callback ran and how
    // it ended; 2 at the end means two successes.
    int done = 0;
    ASSERT_TRUE(
        helper.CalibrateCuvette(cuvette->GetEUID(), true, [&done](bool ok) { done += ok ? 1 : 100; }));
    EXPECT_TRUE(helper.IsReadingCuvette());
    // While one reading is still running, a second one is refused.
    EXPECT_FALSE(helper.CalibrateCuvette(cuvette->GetEUID(), false, nullptr));
    // Time is moved by hand. One millisecond before the settle time ends nothing has been
    // reported, and the next one completes the reading.
    mClock->AdvanceMs(CalibrationHelper::CuvetteSettleMs - 1);
    EXPECT_EQ(done, 0);
    mClock->AdvanceMs(1);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(helper.GetProbeCount(), 1);
    Korvel::ICalibration* probe = nullptr;
    ASSERT_TRUE(helper.GetProbe(0, &probe));
    EXPECT_EQ(probe, cuvette->GetMeasurementList(false).first()->GetCalibration());
    // The flag given to the reading picks the point: true fills the first, with standard 0, and
    // false the second, with standard 100.
    EXPECT_DOUBLE_EQ(helper.GetStandardValue(0, true), 0.0);

    ASSERT_TRUE(
        helper.CalibrateCuvette(cuvette->GetEUID(), false, [&done](bool ok) { done += ok ? 1 : 100; }));
    mClock->AdvanceMs(CalibrationHelper::CuvetteSettleMs);
    EXPECT_EQ(done, 2);
    EXPECT_DOUBLE_EQ(helper.GetStandardValue(0, false), 100.0);
    // Nothing moved between the readings: the two measured values are equal.
    EXPECT_DOUBLE_EQ(helper.GetMeasuredValue(0, true), helper.GetMeasuredValue(0, false));
    // Two equal measured values give no line, so this ends in the same refusal as any degenerate
    // pair of points.
    EXPECT_FALSE(helper.ApplyCalibration());
    EXPECT_EQ(MainStack()->count(), 0);

    // A newly created id belongs to no plugged sensor, so no reading is started.
    EXPECT_FALSE(helper.CalibrateCuvette(QUuid::createUuid(), true, nullptr));
}

TEST_F(CalibrationHelperTest, GroupsAndCommonKindsFollowTheProbes)
{
    OrvikSensor* first = Plug(1, QStringLiteral("A"));
    OrvikSensor* second = Plug(2, QStringLiteral("B"));
    CalibrationHelper helper(nullptr);
    // Without probes there is nothing in common, so the answer is 0 and not the full set of kinds.
    EXPECT_EQ(helper.GetCommonCalibrationKinds(), 0);
    helper.AddProbe(LevelOf(first));
    helper.AddProbe(LevelOf(second));
    helper.AddProbe(LevelOf(first));
    QList<ProbeGroup> groups;
    ASSERT_TRUE(helper.GroupProbesBySensor(groups));
    // Groups follow the order of the probes, and a sensor that returns after another one opens a
    // new group: A, B, A gives three groups, with A in two of them.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].mSensor, first);
    EXPECT_EQ(groups[1].mSensor, second);
    EXPECT_EQ(groups[2].mSensor, first);
    EXPECT_EQ(helper.GetCommonCalibrationKinds(), Korvel::ICalibrationInfo::TwoPointKind);
    // The first occurrence goes, with its points.
    helper.mPoints[0].mMeasured1 = 42;
    // The same calibration was added at index 0 and index 2. With the first one gone the others
    // move up, so index 0 now stands for B; the 42 would still be there if the points had not
    // moved along with the probes.
    ASSERT_TRUE(helper.RemoveProbe(LevelOf(first)));
    EXPECT_EQ(helper.GetProbeCount(), 2);
    EXPECT_NE(helper.GetMeasuredValue(0, true), 42);
    EXPECT_FALSE(helper.RemoveProbe(nullptr));
}

// The probe is plugged on the interface that counts writes, so each change of its points has to
// reach the sensor as well.
TEST_F(CalibrationHelperTest, ASensorThatKeepsItsCalibrationIsWrittenOncePerStep)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Kept"), ProbeSensor, mKeeping);
    ASSERT_NE(sensor, nullptr);
    Korvel::ICalibration* calibration = LevelOf(sensor);
    ASSERT_TRUE(calibration->CanCalibrate());
    CalibrationHelper helper(nullptr);
    ASSERT_TRUE(helper.AddProbe(calibration));
    helper.mPoints[0] = CalibrationPoints { 1, 3, 10, 30 };

    ASSERT_TRUE(helper.ApplyCalibration());
    // A step changes two points, yet the counter rises by one: 1 after applying, 2 after the undo,
    // 3 after the redo.
    EXPECT_EQ(mKeeping->mWrites, 1);
    MainStack()->undo();
    EXPECT_EQ(mKeeping->mWrites, 2);
    MainStack()->redo();
    EXPECT_EQ(mKeeping->mWrites, 3);

    // A refused write is logged and reported, though the points are set.
    mKeeping->mWriteResult = false;
    helper.mPoints[0] = CalibrationPoints { 2, 4, 10, 30 };
    LogCapture log;
    // The calibration object already holds the new points when the sensor refuses them, as the 2.0
    // below shows. A caller must not take false to mean that nothing changed.
    EXPECT_FALSE(helper.ApplyCalibration());
    EXPECT_TRUE(log.Contains(QStringLiteral("writing the calibration to the sensor failed")));
    EXPECT_DOUBLE_EQ(PointsOf(calibration).mMeasured1, 2.0);
}

TEST_F(CalibrationHelperTest, APointTheCalibrationRefusesIsLoggedAndReported)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    CalibrationHelper helper(nullptr);
    // A raw input has no two-point calibration: it refuses both points.
    ASSERT_TRUE(helper.AddProbe(sensor->FindMeasurementById(0)->GetCalibration()));
    helper.mPoints[0] = CalibrationPoints { 1, 3, 10, 30 };
    LogCapture log;
    EXPECT_FALSE(helper.ApplyCalibration());
    // A refusal of the first point does not stop the attempt at the second, hence two messages.
    EXPECT_TRUE(log.Contains(QStringLiteral("setting point 1 failed")));
    EXPECT_TRUE(log.Contains(QStringLiteral("setting point 2 failed")));
    // Writing one point directly meets the same refusal and reports it through its result.
    EXPECT_FALSE(helper.WritePointToSensors(true, 0.0, 50.0));
}

TEST_F(CalibrationHelperTest, ACommandCountsOneUseOfItsDataSourceWhileItKnowsTheMeasurement)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    Korvel::ICalibration* calibration = LevelOf(sensor);
    ZData::ISensorMeasurement* source
        = ZDataRepository::Instance()->GetSensorMeasurement(calibration->GetMeasurement()->GetEUID());
    ASSERT_NE(source, nullptr);
    // Others may be using the source as well, so the test compares with the count at this moment
    // and not with zero.
    const int32_t before = source->GetUseCount();
    {
        // The inner block ends the life of the command before the last check. Creating it adds one
        // use and destroying it gives that use back, so commands waiting in the undo history keep
        // their data source in use.
        CalibrateMeasurementCommand command(
            calibration, PointsOf(calibration), { 1, 2, 3, 4 }, QStringLiteral("c"));
        EXPECT_EQ(source->GetUseCount(), before + 1);
    }
    EXPECT_EQ(source->GetUseCount(), before);
}

TEST_F(CalibrationHelperTest, TheDeviceCommandSwitchesTheActiveSensorAndLeavesAGoneOneAlone)
{
    OrvikSensor* calibrated = Plug(1, QStringLiteral("Calibrated"));
    OrvikSensor* previous = Plug(2, QStringLiteral("Previous"));
    // Starts with the calibrated sensor off and the previous one on, so a redo has to change both
    // states and an undo has to restore both along with the points.
    calibrated->SetUserTurnedOn(false);
    ASSERT_TRUE(previous->IsOn());
    Korvel::ICalibration* calibration = LevelOf(calibrated);
    const CalibrationPoints old = PointsOf(calibration);
    CalibrateDeviceMeasurementCommand command(
        calibration, old, { 1, 2, 3, 4 }, calibrated, previous, QStringLiteral("c"));
    command.redo();
    EXPECT_TRUE(calibrated->IsOn());
    EXPECT_FALSE(previous->IsOn());
    EXPECT_DOUBLE_EQ(PointsOf(calibration).mMeasured1, 1.0);
    command.undo();
    EXPECT_FALSE(calibrated->IsOn());
    EXPECT_TRUE(previous->IsOn());
    EXPECT_DOUBLE_EQ(PointsOf(calibration).mMeasured1, old.mMeasured1);

    // With the previous sensor removed, a redo must still do its part for the calibrated one, so
    // the missing sensor is skipped and does not end the step.
    ASSERT_TRUE(mHub->RemoveSensor(previous, false, nullptr));
    command.redo();
    EXPECT_TRUE(calibrated->IsOn());
}

TEST_F(CalibrationHelperTest, TheListsSortSensorsIntoCalibratableOnesAndInstruments)
{
    OrvikSensor* probe = Plug(1, QStringLiteral("Probe"));
    OrvikSensor* off = Plug(2, QStringLiteral("Off"));
    OrvikSensor* tester = Plug(3, QStringLiteral("Tester"), InstrumentSensor);
    ASSERT_NE(tester, nullptr);
    off->SetUserTurnedOn(false);
    CalibrationHelper helper(nullptr);
    // The sensor that is turned off is left out and the tester goes to the list of instruments, so
    // one calibratable sensor remains to be counted.
    EXPECT_EQ(helper.RefreshSensorLists(), 1);
    EXPECT_EQ(helper.mCalibratableSensors, (QVector<Korvel::ISensor*> { probe }));
    EXPECT_EQ(helper.mInstruments, (QVector<Korvel::ISensor*> { tester }));
    EXPECT_TRUE(helper.IsInstrument(tester->GetEUID()));

    QVector<int> ids;
    ASSERT_TRUE(helper.GetAllCalibratableGenericIds(ids));
    // 4 is the Voltage id, which the catalog gives to the probe's Level measurement.
    EXPECT_EQ(ids, QVector<int> { 4 });
    QString name;
    QList<ProbeGroup> groups;
    ASSERT_TRUE(helper.FindProbesByGenericId(4, name, groups));
    EXPECT_EQ(name, QStringLiteral("Voltage"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].mSensor, probe);
    // No listed sensor measures a quantity with this id, so the search fails.
    EXPECT_FALSE(helper.FindProbesByGenericId(77, name, groups));

    {
        // The block limits the capture to the restart, so the check is about this call and nothing
        // logged earlier.
        LogCapture log;
        helper.RestartCalibratableSensors();
        EXPECT_FALSE(log.Contains(QStringLiteral("could not restart")));
    }

    // Deactivating the chosen instrument keeps it; removing it drops it.
    helper.mInstrumentUuid = tester->GetEUID();
    // RefreshSensorLists is not called again from here on, so the helper has to notice the
    // deactivation and the removal by itself. Just the removal clears the chosen id and the list.
    tester->SetUserTurnedOn(false);
    EXPECT_TRUE(helper.IsInstrument(tester->GetEUID()));
    EXPECT_EQ(helper.mInstrumentUuid, tester->GetEUID());
    ASSERT_TRUE(mHub->RemoveSensor(tester, false, nullptr));
    EXPECT_TRUE(helper.mInstrumentUuid.isNull());
    EXPECT_TRUE(helper.mInstruments.isEmpty());
}

TEST_F(CalibrationHelperTest, TheSourceOfConstantsListsItsConstants)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Source"), ConstantsSensor);
    CalibrationHelper helper(nullptr);
    helper.RefreshSensorLists();
    QVector<QUuid> sources;
    QList<QString> names;
    QVector<int> counts;
    ASSERT_TRUE(helper.GetConstantSources(sources, names, counts));
    EXPECT_EQ(sources, QVector<QUuid> { sensor->GetEUID() });
    // The three Constant measurements are counted; the sensor's Level measurement is not among
    // them.
    EXPECT_EQ(counts, QVector<int> { 3 });
    // This count refers to the chosen source, so it stays 0 until mConstantsSensorUuid is set,
    // even though the source is already listed.
    EXPECT_EQ(helper.GetConstantMeasurementCount(), 0);
    helper.mConstantsSensorUuid = sensor->GetEUID();
    EXPECT_EQ(helper.GetConstantMeasurementCount(), 3);
    QVector<QUuid> constants;
    QList<QString> units;
    // The list of names still holds the source's name from the earlier call. Exactly three names
    // are expected afterwards, so the call has to replace the content and not append to it.
    ASSERT_TRUE(helper.GetConstants(constants, names, units));
    EXPECT_EQ(
        names, (QList<QString> { QStringLiteral("Gain"), QStringLiteral("Span"), QStringLiteral("Shift") }));
    double value = 0;
    // Index 1 is Span, which the catalog sets to 2. An id that belongs to no constant is refused
    // below.
    ASSERT_TRUE(helper.GetConstantValue(constants[1], value));
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_FALSE(helper.GetConstantValue(QUuid::createUuid(), value));
}

} // namespace
