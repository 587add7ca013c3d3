/*
 * Checks that changes to a bar meter's columns can be undone and redone: inserting, removing,
 * moving, clearing, changing the unit and changing the run. The tests make a change through the
 * meter's signals or methods, step through the shared undo stack and compare the order of the
 * measurements before and after. Where the number of steps matters, they compare the stack's
 * active index with the one noted at the start.
 */
#include "tests/CrossPlatform/meters/BarMeterFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/meters/VNChangeBarMeterColumnUnitCommand.h"
#include "CrossPlatform/meters/VNRemoveBarMeterColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QMimeData>
#include <QSignalSpy>

namespace {
// The meter's columns as the measurements they show, in order.
QList<QUuid> Sources(VNBarMeter* meter)
{
    // A column without a measurement adds a null identifier, so positions in the list match the
    // column indices.
    QList<QUuid> sources;
    for (int i = 0; i < meter->GetColumnCount(); ++i)
        sources << meter->GetColumnDataToken(i).GetEUID();
    return sources;
}
} // namespace

TEST_F(BarMeterTest, InsertingAndUndoingGivesBackTheSameColumn)
{
    VNBarMeter* meter = NewMeter();
    emit meter->SignalInsertColumn();
    ASSERT_EQ(meter->GetColumnCount(), 2);
    VNBarMeterColumn* inserted = meter->GetBarColumn(1);
    Undo().Undo();
    EXPECT_EQ(meter->GetColumnCount(), 1);
    EXPECT_FALSE(inserted->isVisible()) << "the command holds it hidden";
    Undo().Redo();
    ASSERT_EQ(meter->GetColumnCount(), 2);
    // The very same object has to come back, not a new column like it, so that pointers to the
    // column stay good across undo and redo.
    EXPECT_EQ(meter->GetBarColumn(1), inserted);
    EXPECT_TRUE(inserted->isVisible());
}

TEST_F(BarMeterTest, InsertingBeforeTheConnectedColumnMovesItsIndex)
{
    VNBarMeter* meter = NewMeter();
    emit meter->SignalInsertColumn();
    ZSensorMeasurement* temperature = AddTemperature();
    Pick(meter, 1, temperature);
    ASSERT_EQ(meter->GetConnectedBarIndex(), 1);
    meter->SelectColumn(0);
    meter->InsertColumnAt(-1, true, nullptr);
    // The connected index follows the measurement, not the position: a column put in front of
    // index 1 pushes it to 2, while the selection stays at 0.
    EXPECT_EQ(meter->GetConnectedBarIndex(), 2);
    EXPECT_EQ(meter->GetColumnDataToken(2).GetEUID(), temperature->GetEUID());
    EXPECT_EQ(meter->GetSelectedColumnIndex(), 0);
}

TEST_F(BarMeterTest, TheOnlyColumnIsNeverRemoved)
{
    VNBarMeter* meter = NewMeter();
    meter->SelectColumn(0);
    const int start = Undo().ActiveIndex();
    LogCapture log;
    emit meter->SignalRemoveColumn();
    EXPECT_EQ(Undo().ActiveIndex(), start) << "nothing is pushed";
    EXPECT_EQ(meter->GetColumnCount(), 1);
    // The refusal holds for the direct call as well as for the signal, so a caller that goes past
    // the undo stack cannot empty the meter.
    EXPECT_FALSE(meter->RemoveColumnAt(0, true, nullptr));
    EXPECT_EQ(meter->GetColumnCount(), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("keeps at least one column")));

    // A removal command run against a one-column meter changes nothing either.
    VNRemoveBarMeterColumnCommand command(meter, 0, ZDataToken());
    // Run by hand without being pushed. The undo matters most: after a redo that removed nothing
    // it must not insert a column, which would leave two.
    command.redo();
    command.undo();
    EXPECT_EQ(meter->GetColumnCount(), 1);
}

TEST_F(BarMeterTest, RemovingTheConnectedColumnPassesTheRoleAndUndoBringsItsMeasurementBack)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(1.0);
    ZSensorMeasurement* b = AddTemperature(2.0);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    emit meter->SignalInsertColumn();
    Pick(meter, 2, b);
    // The empty column in the middle makes the next step telling: after the removal the new first
    // column has no data and cannot take over the connected role.
    ASSERT_EQ(Sources(meter), QList<QUuid>({ a->GetEUID(), QUuid(), b->GetEUID() }));

    meter->SelectColumn(0);
    QSignalSpy properties(meter, &VNBarMeter::UpdateProperties);
    emit meter->SignalRemoveColumn();
    EXPECT_FALSE(properties.isEmpty());
    EXPECT_EQ(Sources(meter), QList<QUuid>({ QUuid(), b->GetEUID() }));
    EXPECT_EQ(meter->GetConnectedBarIndex(), 1) << "the lowest column with data takes the role";
    EXPECT_EQ(meter->GetSelectedColumnIndex(), 0);
    Undo().Undo();
    EXPECT_EQ(Sources(meter), QList<QUuid>({ a->GetEUID(), QUuid(), b->GetEUID() }));
    // A column stores its own index, so putting it back has to renumber it as well as place it.
    EXPECT_EQ(meter->GetBarColumn(0)->GetColumnIndex(), 0);
    Undo().Redo();
    EXPECT_EQ(meter->GetColumnCount(), 2);
}

TEST_F(BarMeterTest, MovingAColumnAndUndoingRestoresTheOrderAndTheMeasurements)
{
    VNBarMeter* meter = NewMeter();
    QList<QUuid> before;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            emit meter->SignalInsertColumn();
        // Each column gets a sensor of its own, since equal identifiers would hide a wrong order.
        ZSensorMeasurement* sensor = AddTemperature(i);
        Pick(meter, i, sensor);
        before << sensor->GetEUID();
    }
    ASSERT_EQ(Sources(meter), before);
    meter->MoveColumn(0, 2);
    // The target is the position after the move: taking column 0 out of 0, 1, 2, 3 and putting it
    // at index 2 gives 1, 2, 0, 3.
    EXPECT_EQ(Sources(meter), QList<QUuid>({ before[1], before[2], before[0], before[3] }));
    Undo().Undo();
    EXPECT_EQ(Sources(meter), before);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(meter->GetBarColumn(i)->GetColumnIndex(), i);
}

TEST_F(BarMeterTest, ClearingAndUndoingRestoresEveryMeasurementInTheConnectedRun)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(1.0);
    ZSensorMeasurement* b = AddTemperature(2.0);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    Pick(meter, 1, b);
    const QList<QUuid> shown = Sources(meter);
    const int start = Undo().ActiveIndex();
    emit meter->SignalClearMeasurements();
    // Clearing two columns is one step, so a single undo brings both measurements back.
    EXPECT_EQ(Undo().ActiveIndex(), start + 1);
    EXPECT_EQ(Sources(meter), QList<QUuid>({ QUuid(), QUuid() }));
    // With no measurement left the meter is no longer tied to a type, which it reports as -1. Undo
    // has to bring back the type together with the measurements.
    EXPECT_EQ(meter->GetGenMeasTypeConstraint(), -1);
    EXPECT_EQ(meter->GetDataColumnCount(), 0);
    emit meter->SignalClearMeasurements();
    EXPECT_EQ(Undo().ActiveIndex(), start + 1) << "nothing more to clear";
    Undo().Undo();
    EXPECT_EQ(Sources(meter), shown);
    EXPECT_EQ(meter->GetGenMeasTypeConstraint(), TemperatureType);
}

TEST_F(BarMeterTest, UnitChangesStayTwoStepsAndConvertTheAxisRange)
{
    VNBarMeter* meter = NewMeter();
    Pick(meter, 0, AddTemperature(20.0));
    ZLinearAxis* axis = meter->GetActiveAxis();
    ASSERT_EQ(meter->GetUnitTypeConstraint(), Celsius);
    // A range with well-known counterparts: 0 and 100 degrees Celsius are 32 and 212 degrees
    // Fahrenheit, so a wrong factor or offset would show at one of the two ends.
    ASSERT_TRUE(axis->SetRange(0.0, 100.0));
    constexpr int32_t Fahrenheit = 0x0201;
    const int start = Undo().ActiveIndex();
    meter->ChangeColumnUnit(0, Celsius, Fahrenheit);
    meter->ChangeColumnUnit(0, Fahrenheit, Celsius);
    EXPECT_EQ(Undo().ActiveIndex(), start + 2) << "unit changes never merge";
    // This takes back the second change only, so the meter stands at Fahrenheit again; the next
    // undo returns it to Celsius.
    Undo().Undo();
    EXPECT_EQ(meter->GetUnitTypeConstraint(), Fahrenheit);
    EXPECT_EQ(meter->GetBarColumn(0)->GetBundle()->GetInputUnit(0), Fahrenheit);
    EXPECT_NEAR(axis->GetMinimum(), 32.0, 1e-9);
    EXPECT_NEAR(axis->GetMaximum(), 212.0, 1e-9);
    Undo().Undo();
    EXPECT_EQ(meter->GetUnitTypeConstraint(), Celsius);
    EXPECT_NEAR(axis->GetMaximum(), 100.0, 1e-9);
}

TEST_F(BarMeterTest, ARunChangeMovesEveryColumnAndUndoReturns)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(1.0);
    ZSensorMeasurement* b = AddTemperature(2.0);
    // Both second data sets carry this identifier. It is what lets the meter find the matching
    // data set of the other column when it is given the token of only one.
    const QUuid secondRun = QUuid::createUuid();
    ZDataSet* secondA = AddRun(*a, 2, secondRun);
    ZDataSet* secondB = AddRun(*b, 2, secondRun);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    Pick(meter, 1, b);
    const QUuid firstRun = meter->GetColumnDataToken(0).GetDataSetID();
    ASSERT_FALSE(firstRun.isNull());
    ZDataToken run = secondA->GetToken();
    meter->ConnectToDataToken(run);
    EXPECT_EQ(meter->GetColumnDataToken(0).GetDataSetID(), secondA->GetToken().GetDataSetID());
    EXPECT_EQ(meter->GetColumnDataToken(1).GetDataSetID(), secondB->GetToken().GetDataSetID());
    EXPECT_EQ(meter->GetColumnDataToken(1).GetEUID(), b->GetEUID()) << "each column keeps its measurement";
    Undo().Undo();
    EXPECT_EQ(meter->GetColumnDataToken(0).GetDataSetID(), firstRun);
}
