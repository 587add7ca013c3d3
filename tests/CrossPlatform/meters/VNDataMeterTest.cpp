/*
 * Drives a dial meter with fake sensor runs and checks its range, ticks, statistics marks, needle,
 * saved form and undo steps. A measurement goes into the meter's data bundle, a worker computes
 * its statistics, and the result comes back through a message queue attached to the test's thread,
 * so tests wait with events running before they read anything based on statistics. Values are read
 * both from the outer display and from the inner meter it wraps, because the two must agree. The
 * undo stack is shared and rebuilt for each test, and its count, index and texts show which
 * changes became steps. A last test covers the save-and-restore undo command alone, without a
 * meter.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/meters/VNDataMeter.h"
#include "CrossPlatform/propertyadapters/SaveRestoreStateUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDomDocument>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest/QTest>

#include <cmath>

namespace {

constexpr int32_t MeterTestVolts = 0x0100;
constexpr int32_t MeterTestDegrees = 2561;
// Measurements of this generic type turn a meter angular. AddMeasurement also names them
// differently.
constexpr int32_t MeterTestAngleType = 14;

// The text of one key of a property's metadata; empty when it has none.
QString MeterMetaValue(VNDataMeter* meter, const char* property, const char* key)
{
    // A property without metadata, or one without the key, ends in a null element whose text is
    // empty, so callers need no check of their own.
    QDomDocument document;
    document.setContent(meter->GetMetaData(QString::fromLatin1(property)));
    return document.documentElement().firstChildElement(QString::fromLatin1(key)).text();
}

// Owns the meters and gives each test an empty undo stack and a queue through which computed
// statistics arrive.
class VNDataMeterTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        // Statistics are computed on a worker that reports to this thread's queue.
        mMainQueue.Attach(QThread::currentThread());
        UseEnglishNumberTexts();
        // Steps left in the shared stack would spoil the exact counts the tests compare, so it is
        // built anew.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The meters go before the undo stack and the repository, in the reverse order of SetUp.
        mMeters.clear();
        ZUndoStack::DestroyInstance();
        SensorRepositoryTest::TearDown();
    }

    VNDataMeter* NewMeter()
    {
        mMeters.push_back(std::make_unique<VNDataMeter>());
        mMeters.back()->resize(320, 240);
        // Gives the parts their geometry at once instead of when a posted layout request is
        // handled, so a test can use the meter straight away.
        mMeters.back()->layout()->activate();
        return mMeters.back().get();
    }

    // A sensor measurement with one run holding the values, the last one newest.
    ZSensorMeasurement* AddMeasurement(const QVector<double>& values, int32_t genericType = 0,
        int32_t unit = MeterTestVolts, double low = -10.0, double high = 10.0)
    {
        // Each call adds a new sensor, so two measurements with the same facts are still different
        // sources.
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        hardware.mFacts.mName
            = genericType == MeterTestAngleType ? QStringLiteral("Angle") : QStringLiteral("Voltage");
        hardware.mFacts.mGenericType = genericType;
        hardware.mFacts.mBaseUnit = unit;
        hardware.mFacts.mDefaultUnit = unit;
        hardware.mFacts.mMinimum = low;
        hardware.mFacts.mMaximum = high;
        // The typical range is set equal to the full range, so low and high describe the
        // measurement whichever pair is used.
        hardware.mFacts.mTypicalMin = low;
        hardware.mFacts.mTypicalMax = high;
        ZSensorMeasurement* measurement = RegisterSensorOf(hardware);
        ZDataSet* run = AddRunDataSet(*measurement, 1);
        // The row number serves as the time: two values get the times 0 and 1, so a test that
        // appends a further row continues with 2.
        for (int i = 0; i < values.size(); ++i)
            run->AppendValue(
                ZDataValue::MakeSet(i), ZDataValue::MakeSet(values.at(i)), ZDataSet::EditPolicy::Forced);
        return measurement;
    }

    // Shows the measurement's run and waits for the input's statistics.
    static void Show(VNDataMeter* meter, ZSensorMeasurement* measurement)
    {
        // Sets the input on the bundle directly and not through a user request, so showing a
        // measurement adds no undo step.
        meter->GetDataBundle()->SetInput(0, measurement->GetDataToken());
        meter->GetDataBundle()->RequestInputStatistics(0);
        // Handles events for up to two seconds, which the worker's report needs in order to
        // arrive. The size is tested before the second entry is read. A timeout is recorded as a
        // failure, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor(
            [meter] {
                const ZStatisticsRecord record = meter->GetDataBundle()->GetInputStatistics(0);
                return record.mStatistics.size() > 1 && record.mStatistics.at(1).IsValid();
            },
            2000));
    }

    // Reads the range from the inner meter, that is, what is drawn. Tests compare it with the
    // outer MinimumValue and MaximumValue.
    static void Range(const VNDataMeter* meter, double& low, double& high)
    {
        meter->GetMeter()->GetValueRange(low, high);
    }

    // Finds the Qt stack inside the shared instance by its object name, since the tests need its
    // count and step texts. If that name changes, this returns null.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    TestClock mClock;
    // Attached to the test's thread in SetUp. It is declared before the meters, so it also
    // outlives them.
    WinThreadWithMessageQueue mMainQueue;
    LabelTemplateScope mTemplates;
    std::vector<std::unique_ptr<VNDataMeter>> mMeters;
};

} // namespace

TEST_F(VNDataMeterTest, ANewMeterIsAHalfCircleFromMinus150To150WithoutStatistics)
{
    VNDataMeter* meter = NewMeter();
    EXPECT_EQ(meter->objectName(), "VNDataMeter");
    EXPECT_EQ(meter->GetMeter()->GetMeterStyle(), 1);
    EXPECT_EQ(meter->GetMeterStyleValue().GetIndex(), 1);
    EXPECT_EQ(meter->GetMeterStyleValue().GetNames().size(), 4);
    double low = 0.0;
    double high = 0.0;
    Range(meter, low, high);
    // The scale runs from -150 to 150; the arc from the tick at or below the one to that at or above the
    // other.
    EXPECT_EQ(meter->GetMeter()->GetAxis()->GetScale().GetMinimum(), -150.0);
    EXPECT_EQ(meter->GetMeter()->GetAxis()->GetScale().GetMaximum(), 150.0);
    // The arc may reach past the scale to the next tick, so only limits are checked: the low end
    // lies above -200 and at or below -150, and the high end mirrors that.
    EXPECT_LE(low, -150.0);
    EXPECT_GE(high, 150.0);
    EXPECT_GT(low, -200.0);
    EXPECT_LT(high, 200.0);
    // The outer values report the ends of the arc, not those of the scale.
    EXPECT_EQ(meter->GetMinimumValue().mNumber, low);
    EXPECT_EQ(meter->GetMaximumValue().mNumber, high);
    EXPECT_TRUE(meter->property("ShowScaleValues").toBool());
    EXPECT_TRUE(meter->property("ShowMeterUnits").toBool());
    const ZCheckListWithStateType statistics = meter->GetStatistics();
    EXPECT_EQ(statistics.mNames.size(), 4);
    EXPECT_FALSE(statistics.mState);
    // Index 2 is already checked although the statistics are switched off, so switching them on
    // shows something.
    EXPECT_TRUE(statistics.mChecks.value(2));
    EXPECT_FALSE(meter->GetMeter()->IsStatisticsShown());
    EXPECT_FALSE(meter->GetAutoScale());
    EXPECT_FALSE(meter->IsAngularData());
    EXPECT_TRUE(meter->acceptDrops());
    EXPECT_NE(qobject_cast<ISaveRestoreState*>(meter), nullptr);
    EXPECT_EQ(Stack()->count(), 0) << "making a meter is no undo step";

    QList<QPair<QObject*, bool>> objects;
    meter->GetPropertyObjects(objects);
    ASSERT_EQ(objects.size(), 3);
    EXPECT_TRUE(objects.at(0).first->inherits("PropertyCheckListTypeAdapter"));
    EXPECT_EQ(objects.at(1).first, meter);
    EXPECT_TRUE(objects.at(2).first->inherits("PropertyDataSelectorAdapter"));

    // Creation by name works only once the displays have been registered. The result belongs to
    // the caller.
    RegisterDisplays();
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataMeterClass));
    EXPECT_NE(qobject_cast<VNDataMeter*>(made.get()), nullptr);
}

// Each case starts from 0 to 10 and writes one bound through its Qt property. If the new bound
// reaches or passes the other end, the whole range moves and keeps its width of 10.
TEST_F(VNDataMeterTest, ABoundWrittenPastTheOtherEndMovesItAndIsOneUndoStep)
{
    struct Case
    {
        const char* mProperty;
        double mValue;
        double mLow;
        double mHigh;
        int mText;
    };
    // A minimum of 15 lies past 10, so the range becomes 15 to 25, and a maximum of -5 gives -15
    // to -5. A minimum of 10 only meets the other end and still moves it, to 20. A maximum of 4
    // lies inside, so the minimum stays at 0.
    const Case cases[] = { { "MinimumValue", 15, 15, 25, 10834 }, { "MaximumValue", -5, -15, -5, 10835 },
        { "MinimumValue", 10, 10, 20, 10834 }, { "MaximumValue", 4, 0, 4, 10835 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mProperty) + " " + std::to_string(c.mValue));
        VNDataMeter* meter = NewMeter();
        meter->SetMinimumValue(ZDoubleType(0.0), false);
        meter->SetMaximumValue(ZDoubleType(10.0), false);
        double low = 0.0;
        double high = 0.0;
        Range(meter, low, high);
        ASSERT_EQ(low, 0.0);
        ASSERT_EQ(high, 10.0);
        // Noted after the starting range is set, so only the property write below is counted. The
        // old count is also the index of the step that the write adds.
        const int before = Stack()->count();
        ASSERT_TRUE(meter->setProperty(c.mProperty, QVariant::fromValue(ZDoubleType(c.mValue))));
        Range(meter, low, high);
        EXPECT_EQ(low, c.mLow);
        EXPECT_EQ(high, c.mHigh);
        EXPECT_EQ(meter->GetMinimumValue().mNumber, c.mLow);
        EXPECT_EQ(meter->GetMaximumValue().mNumber, c.mHigh);
        // Setting a bound must not switch the meter to manual ticks.
        EXPECT_FALSE(meter->GetMeter()->IsManualTicks());
        EXPECT_FALSE(meter->GetMeter()->GetTicksEndOnEndPoints());
        ASSERT_EQ(Stack()->count(), before + 1);
        EXPECT_EQ(Stack()->text(before), ZResourceManager::GetString(c.mText));
        // One undo has to bring back both ends, including the one that moved along.
        ZUndoStack::Instance()->Undo();
        Range(meter, low, high);
        EXPECT_EQ(low, 0.0);
        EXPECT_EQ(high, 10.0);
        EXPECT_EQ(meter->GetMinimumValue().mNumber, 0.0);
        EXPECT_EQ(meter->GetMaximumValue().mNumber, 10.0);
        ZUndoStack::Instance()->Redo();
        Range(meter, low, high);
        EXPECT_EQ(low, c.mLow);
    }
}

TEST_F(VNDataMeterTest, AutoScaleRoundsTheStatisticsOutwards)
{
    struct Case
    {
        const char* mName;
        QVector<double> mValues;
        double mStartLow;
        double mStartHigh;
        double mLow;
        double mHigh;
    };
    // Ends are taken to whole numbers: 2.3 and 7.9 give 2 to 8. If the range was symmetric before,
    // it stays so and the larger magnitude decides: -3.2 and 1.0 give -4 to 4. The starting range
    // of -150 to 150 counts as symmetric, so 2.3 and 7.9 give -8 to 8 there.
    const Case cases[] = {
        { "asymmetric", { 2.3, 7.9, 5.0 }, 0, 10, 2, 8 },
        { "symmetric", { -3.2, 1.0, 0.5 }, -10, 10, -4, 4 },
        { "negative", { -7.5, -2.5, -3.0 }, -1, 10, -8, -3 },
        { "the default counts as symmetric", { 2.3, 7.9, 5.0 }, -150, 150, -8, 8 },
        { "huge", { 1.0, 1e12, 3.0 }, 0, 10, 1, 1e12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        VNDataMeter* meter = NewMeter();
        // Show waits for the statistics, which AutoScale needs as soon as it is switched on.
        Show(meter, AddMeasurement(c.mValues));
        // Sets the range on the inner meter, which adds no step, so the two undos below concern
        // AutoScale alone.
        meter->GetMeter()->SetRange(c.mStartLow, c.mStartHigh);
        meter->setProperty("AutoScale", true);
        EXPECT_TRUE(meter->GetAutoScale());
        double low = 0.0;
        double high = 0.0;
        Range(meter, low, high);
        EXPECT_EQ(low, c.mLow);
        EXPECT_EQ(high, c.mHigh);
        // The huge case spans up to 1e12, where the angle computed for the upper end must still be
        // a finite number.
        EXPECT_TRUE(std::isfinite(meter->GetMeter()->GetAxis()->AngleOfValue(high).Degrees()));
        EXPECT_EQ(MeterMetaValue(meter, "MinimumValue", "enabled"), "false") << "AutoScale owns the range";
        // Off keeps the range; undoing both steps brings the first range back.
        meter->setProperty("AutoScale", false);
        Range(meter, low, high);
        EXPECT_EQ(low, c.mLow);
        // The first undo takes back switching AutoScale off and the second takes back switching it
        // on, which restores the range too.
        ZUndoStack::Instance()->Undo();
        ZUndoStack::Instance()->Undo();
        Range(meter, low, high);
        EXPECT_FALSE(meter->GetAutoScale());
        // Compared as limits and not for equality, because the arc may run on to the next tick
        // beyond the range that was set.
        EXPECT_LE(low, c.mStartLow);
        EXPECT_GE(high, c.mStartHigh);
    }
}

TEST_F(VNDataMeterTest, AMeasurementOfAnglesMakesTheMeterAngular)
{
    VNDataMeter* meter = NewMeter();
    // Style 3 is chosen first and is a step of its own, so the step count is noted only after it.
    meter->setProperty(
        "meterStyle", QVariant::fromValue(ZListType(3, meter->GetMeterStyleValue().GetNames())));
    ASSERT_EQ(meter->GetMeter()->GetMeterStyle(), 3);
    const int steps = Stack()->count();
    Show(meter, AddMeasurement({ 10, 200, 90 }, MeterTestAngleType, MeterTestDegrees, 0, 360));
    EXPECT_TRUE(meter->IsAngularData());
    EXPECT_EQ(Stack()->count(), steps) << "no undo step of its own";
    ZAngle start;
    ZAngle end;
    meter->GetMeter()->GetAngles(start, end);
    // Angular data spreads the dial over the full circle, from 0 to 360 degrees, and a value in
    // degrees lies at the same angle: 90 is drawn at 90.
    EXPECT_EQ(start.Degrees(), 0.0);
    EXPECT_EQ(end.Degrees(), 360.0);
    const int majors = meter->GetMeter()->GetAxis()->GetMajorDivisionCount();
    EXPECT_GT(majors, 0);
    EXPECT_EQ(meter->GetMeter()->GetRenderer()->GetLabelTexts().size(), majors)
        << "one label per major tick but the last, which would lie on the first";
    EXPECT_EQ(meter->GetMeter()->GetAxis()->AngleOfValue(90).Degrees(), 90.0);
    // With the full circle given, commands that would change ticks or number range are offered as
    // disabled.
    EXPECT_EQ(MeterMetaValue(meter, "IncreaseTicks", "enabled"), "false");
    EXPECT_EQ(MeterMetaValue(meter, "SNExpRange", "enabled"), "false");

    // Range writes mean nothing for angles.
    ASSERT_TRUE(meter->setProperty("MinimumValue", QVariant::fromValue(ZDoubleType(15.0))));
    EXPECT_EQ(Stack()->count(), steps);

    // An ordinary measurement takes the meter out of angular mode again, without a command from
    // the user.
    Show(meter, AddMeasurement({ 1, 2, 3 }));
    EXPECT_FALSE(meter->IsAngularData());
}

TEST_F(VNDataMeterTest, AValuePastTheEndParksTheNeedleThereAndBlinksUntilItReturns)
{
    VNDataMeter* meter = NewMeter();
    // The newest value, 200, lies past the measurement's own limit of 150. The older value of 1 is
    // in range, so only the last row can start the blinking.
    ZSensorMeasurement* measurement = AddMeasurement({ 1, 200 }, 0, MeterTestVolts, -150, 150);
    Show(meter, measurement);
    ZMeterVisualElements* elements = meter->GetMeter()->GetVisualElements();
    double low = 0.0;
    double high = 0.0;
    Range(meter, low, high);
    // Everything below depends on 200 really being past the end of the arc, which may reach beyond
    // 150.
    ASSERT_LT(high, 200.0);
    // The element keeps the true value of 200, and only the position it is shown at is limited to
    // the end of the arc.
    EXPECT_EQ(elements->GetValue(), 200.0);
    EXPECT_EQ(elements->ShownValue(elements->GetValue(), true), high);
    ASSERT_TRUE(elements->IsNeedleBlinking());
    // Each comma expression moves the clock first and then reads the colour. The reads come 10,
    // 240 and 270 ms on, so the second falls just before the 250 ms mark, where the colour is
    // brightest, and the third just after it.
    const QColor first = (mClock.AdvanceMs(10), elements->GetNeedleAnimationColor());
    const QColor second = (mClock.AdvanceMs(230), elements->GetNeedleAnimationColor());
    const QColor third = (mClock.AdvanceMs(30), elements->GetNeedleAnimationColor());
    EXPECT_GT(second.lightness(), first.lightness() + 100);
    EXPECT_GT(second.lightness(), third.lightness() + 100) << "back to the needle's colour after 250 ms";

    ZDataSet* run = dynamic_cast<ZDataSet*>(meter->GetDataBundle()->GetInputDataInfo(0));
    ASSERT_NE(run, nullptr);
    // The time 2 continues the rows at 0 and 1, so this in-range value becomes the newest one.
    run->AppendValue(ZDataValue::MakeSet(2), ZDataValue::MakeSet(0.0), ZDataSet::EditPolicy::Forced);
    EXPECT_TRUE(WaitHandingOutEvents([elements] { return elements->GetValue() == 0.0; }, 2000));
    EXPECT_FALSE(elements->IsNeedleBlinking());
}

// The bundle reports every poll of a recording, also of other sensors' runs: a report that leaves the
// meter's face as it was draws nothing again, a new value does.
TEST_F(VNDataMeterTest, AReportThatLeavesTheFaceAsItWasDrawsNothingAgain)
{
    VNDataMeter* meter = NewMeter();
    // Two equal values let a third 3 change the row count but neither the needle nor the minimum,
    // maximum or mean.
    ZSensorMeasurement* measurement = AddMeasurement({ 3, 3 });
    Show(meter, measurement);
    QGraphicsScene scene;
    scene.addItem(meter);
    ZMeterVisualElements* elements = meter->GetMeter()->GetVisualElements();
    ASSERT_TRUE(WaitHandingOutEvents([elements] { return elements->GetValue() == 3.0; }, 2000));
    // Hands out repaints still waiting from the setup before the spy starts to listen, so that it
    // begins at zero.
    HandOutPostedEvents();
    QSignalSpy drawn(&scene, &QGraphicsScene::changed);
    auto* run = dynamic_cast<ZDataSet*>(meter->GetDataBundle()->GetInputDataInfo(0));
    ASSERT_NE(run, nullptr);
    // Tells whether the statistics already cover the given number of rows. The size is checked
    // first because the record may not be filled yet.
    const auto counted = [meter](double rows) {
        const ZStatisticsRecord record = meter->GetDataBundle()->GetInputStatistics(0);
        return record.mStatistics.size() > ZDataStatistics::Count
            && record.mStatistics.at(ZDataStatistics::Count).GetValue() == rows;
    };

    run->AppendValue(ZDataValue::MakeSet(2), ZDataValue::MakeSet(3.0), ZDataSet::EditPolicy::Forced);
    // Nothing visible is expected to change, so the row count is the sign that the report has
    // arrived. Without this wait the check for no drawing would pass before anything had happened.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return counted(3); }, 2000));
    HandOutPostedEvents();
    EXPECT_EQ(drawn.count(), 0) << "the same value drew the meter again";

    run->AppendValue(ZDataValue::MakeSet(3), ZDataValue::MakeSet(5.0), ZDataSet::EditPolicy::Forced);
    // The counterpart: a new value must both move the needle and cause a repaint, which shows that
    // the spy does notice drawing.
    EXPECT_TRUE(WaitHandingOutEvents([&] { return elements->GetValue() == 5.0 && drawn.count() > 0; }, 2000));
    // The scene would delete the meter, which mMeters owns.
    scene.removeItem(meter);
}

TEST_F(VNDataMeterTest, TickAndStyleCommandsAreSeparateStepsOfferedWithinTheirLimits)
{
    VNDataMeter* meter = NewMeter();
    meter->SetMinimumValue(ZDoubleType(0.0), false);
    meter->SetMaximumValue(ZDoubleType(100.0), false);
    const double divisions = meter->GetMeter()->GetMajorDivisionCount();
    const int before = Stack()->count();
    // Two equal commands in a row stay two steps here. With one decrease and two style changes
    // that makes five, and five undos below must lead back to the start.
    emit meter->SignalIncreaseTicks();
    emit meter->SignalIncreaseTicks();
    EXPECT_GT(meter->GetMeter()->GetMajorDivisionCount(), divisions);
    emit meter->SignalDecreaseTicks();
    meter->setProperty(
        "meterStyle", QVariant::fromValue(ZListType(2, meter->GetMeterStyleValue().GetNames())));
    meter->setProperty(
        "meterStyle", QVariant::fromValue(ZListType(0, meter->GetMeterStyleValue().GetNames())));
    ASSERT_EQ(Stack()->count(), before + 5) << "meter commands never merge";
    // The first added step is an increase, the third the decrease and the fifth the second style
    // change, so the offsets 0, 2 and 4 cover each kind of command.
    EXPECT_EQ(Stack()->text(before), ZResourceManager::GetString(10828));
    EXPECT_EQ(Stack()->text(before + 2), ZResourceManager::GetString(10829));
    EXPECT_EQ(Stack()->text(before + 4), ZResourceManager::GetString(10843));
    EXPECT_EQ(meter->GetMeter()->GetMeterStyle(), 0);
    for (int i = 0; i < 5; ++i)
        ZUndoStack::Instance()->Undo();
    EXPECT_EQ(meter->GetMeter()->GetMajorDivisionCount(), divisions);
    EXPECT_EQ(meter->GetMeter()->GetMeterStyle(), 1);

    // The limits live in the metadata.
    struct Case
    {
        const char* mCommand;
        int mCount;
        const char* mEnabled;
    };
    const ZPolarAxis* axis = meter->GetMeter()->GetAxis();
    // Works on the inner meter directly, so no undo steps arise. The step limit ends the loop even
    // if the count stops growing before 30.
    for (int step = 0; step < 12 && axis->GetMajorDivisionCount() < 30; ++step)
        meter->GetMeter()->IncreaseTickMarks();
    const int many = axis->GetMajorDivisionCount();
    // The expected text is worked out from the count really reached, since the loop may have ended
    // at its step limit. More ticks are offered below 30 major divisions, and fewer are offered
    // above 3.
    EXPECT_EQ(MeterMetaValue(meter, "IncreaseTicks", "enabled"), many < 30 ? "true" : "false") << many;
    for (int step = 0; step < 24 && axis->GetMajorDivisionCount() > 3; ++step)
        meter->GetMeter()->DecreaseTickMarks();
    const int few = axis->GetMajorDivisionCount();
    EXPECT_EQ(MeterMetaValue(meter, "DecreaseTicks", "enabled"), few > 3 ? "true" : "false") << few;
    EXPECT_EQ(MeterMetaValue(meter, "IncreaseTicks", "enabled"), "true");
}

TEST_F(VNDataMeterTest, MetaDataDescribesEachProperty)
{
    VNDataMeter* meter = NewMeter();
    // Names and categories are resource numbers, looked up when compared, so the table holds for
    // the language in use. A category of 0 stands for none, and an empty extra key means that
    // there is nothing further to check.
    struct Case
    {
        const char* mProperty;
        int mName;
        const char* mFacing;
        const char* mIcon;
        int mCategory;
        const char* mExtraKey;
        const char* mExtraValue;
    };
    const Case cases[] = {
        { "BevelColor", 10852, "1", "", 11007, "", "" },
        { "TickAndUnitColor", 10849, "1", "", 11007, "", "" },
        { "SNExpRange", 10570, "1", "", 11011, "singleStep", "1" },
        { "MaximumValue", 10816, "1", "", 11011, "UserControlledUndoCommand", "true" },
        { "MinimumValue", 10813, "1", "", 11011, "maximum", "3.4028234663852886e+38" },
        { "ShowMeterUnits", 10708, "5", "", 11011, "menuSeperatorAfter", "true" },
        { "ShowScaleValues", 10819, "5", "", 11011, "checkable", "true" },
        { "Statistics", 10822, "2", "general_Statistics.ico", 0, "splitButton", "true" },
        { "IncreaseTicks", 10807, "6", "meter_IncreaseTicks.ico", 11011, "enabled", "true" },
        { "DecreaseTicks", 10810, "6", "meter_DecreaseTicks.ico", 11011, "enabled", "true" },
        { "AutoScale", 10839, "2", "meter_ScaleToFit.ico", 11011, "splitButton", "false" },
        { "ScaleToFit", 10836, "6", "display_Meter.ico", 11011, "enabled", "true" },
        { "meterStyle", 10842, "1", "", 11012, "checkable", "false" },
        { "IsAngularData", 10830, "1", "", 11012, "UserControlledUndoCommand", "true" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mProperty);
        EXPECT_EQ(MeterMetaValue(meter, c.mProperty, "displayName"), ZResourceManager::GetString(c.mName));
        EXPECT_EQ(MeterMetaValue(meter, c.mProperty, "facing"), c.mFacing);
        EXPECT_EQ(MeterMetaValue(meter, c.mProperty, "icon"), c.mIcon);
        EXPECT_EQ(MeterMetaValue(meter, c.mProperty, "Category"),
            c.mCategory ? ZResourceManager::GetString(c.mCategory) : QString());
        if (*c.mExtraKey)
            EXPECT_EQ(MeterMetaValue(meter, c.mProperty, c.mExtraKey), c.mExtraValue);
    }
    // An unknown property yields no display name, which a caller can use to tell it apart.
    EXPECT_TRUE(MeterMetaValue(meter, "Nothing", "displayName").isEmpty());
}

TEST_F(VNDataMeterTest, StatisticsChecksChooseTheMarks)
{
    VNDataMeter* meter = NewMeter();
    ZCheckListWithStateType statistics = meter->GetStatistics();
    statistics.mState = true;
    // Replaces all the checks, so the entries 1 and 2 that are not listed count as unchecked.
    // Entry 0 shows the minimum mark and entry 3 the sigma band.
    statistics.mChecks = { { 0, true }, { 3, true } };
    ASSERT_TRUE(meter->setProperty("Statistics", QVariant::fromValue(statistics)));
    const ZMeterVisualElements* marks = meter->GetMeter()->GetVisualElements();
    EXPECT_TRUE(marks->IsStatisticsShown());
    EXPECT_TRUE(marks->IsMinMarkShown());
    EXPECT_TRUE(marks->IsSigmaBandShown());
    EXPECT_FALSE(marks->IsMeanLineShown());
    EXPECT_FALSE(marks->IsMaxMarkShown());
    // The checks stay as they are. The state alone hides every mark.
    statistics.mState = false;
    meter->SetStatistics(statistics);
    EXPECT_FALSE(marks->IsStatisticsShown()) << "disabled hides them all";
}

TEST_F(VNDataMeterTest, SavingAndLoadingKeepTheSettingsAndLeaveTheUndoStackAlone)
{
    VNDataMeter* meter = NewMeter();
    Show(meter, AddMeasurement({ 2, 4, 3 }));
    // The settings made from here on differ from those of a new meter, so a value that was not
    // saved or not loaded shows up.
    meter->SetMeterStyle(ZListType(2, meter->GetMeterStyleValue().GetNames()), false);
    meter->SetAutoScale(true, false);
    meter->SetShowScaleValues(false);
    meter->SetShowMeterUnits(false);
    ZCheckListWithStateType statistics = meter->GetStatistics();
    statistics.mState = true;
    // Adds a second check to the one that is set from the start, so more than one entry has to
    // survive.
    statistics.mChecks[1] = true;
    meter->SetStatistics(statistics);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    meter->Save(root);
    const QDomElement saved = root.firstChildElement(QStringLiteral("VNDataMeter"));
    ASSERT_FALSE(saved.isNull());
    QStringList children;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // Only the presence of these elements is checked, not their order.
    EXPECT_TRUE(children.contains("Statistics") && children.contains("DataBundle")
        && children.contains("MeasurementPicker") && children.contains("RunPicker")
        && children.contains("ZLinearAxisScaleValueController") && children.contains("NumberFormatter"))
        << children.join(",").toStdString();
    // The style is stored as its index, and switches are stored as the words TRUE and FALSE in
    // capitals.
    EXPECT_EQ(saved.attribute("MeterStyle"), "2");
    EXPECT_EQ(saved.attribute("AutoScale"), "TRUE");
    EXPECT_EQ(saved.attribute("DataAngular"), "FALSE");

    const int steps = Stack()->count();
    VNDataMeter* loaded = NewMeter();
    // Load gets the parent element here and finds the meter's own element inside it.
    loaded->Load(root);
    EXPECT_EQ(Stack()->count(), steps) << "opening a file is no undo step";
    EXPECT_EQ(loaded->GetMeter()->GetMeterStyle(), 2);
    EXPECT_EQ(loaded->GetMeterStyleValue().GetIndex(), 2);
    EXPECT_TRUE(loaded->GetAutoScale());
    EXPECT_FALSE(loaded->GetShowScaleValues());
    EXPECT_FALSE(loaded->GetShowMeterUnits());
    EXPECT_EQ(loaded->GetStatistics().mState, meter->GetStatistics().mState);
    // Compared entry by entry with value(), so an entry that is missing on one side equals one
    // stored as false.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(loaded->GetStatistics().mChecks.value(index), meter->GetStatistics().mChecks.value(index))
            << index;
    EXPECT_EQ(loaded->GetDataBundle()->GetInputDataSource(0), meter->GetDataBundle()->GetInputDataSource(0));
    double low = 0.0;
    double high = 0.0;
    double savedLow = 0.0;
    double savedHigh = 0.0;
    // AutoScale is on, so the range is derived from data. The loaded meter must still end up with
    // the range of the saved one.
    Range(loaded, low, high);
    Range(meter, savedLow, savedHigh);
    EXPECT_EQ(low, savedLow);
    EXPECT_EQ(high, savedHigh);
}

TEST_F(VNDataMeterTest, ABrokenSavedMeterLoadsIntoADrawableScale)
{
    VNDataMeter* source = NewMeter();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    // Saved once as a sound starting point. Each case then damages one value in a deep copy, so
    // cases do not affect each other.
    source->Save(root);
    struct Case
    {
        // mKey is the attribute to damage, and its prefix also decides which element it belongs
        // to. mLogged is the text that must appear in the log.
        const char* mName;
        const char* mKey;
        const char* mValue;
        const char* mLogged;
    };
    // Covers values that are not numbers, are out of order, are far too large, are zero or do not
    // fit an int. Each must be refused with a message and leave a meter that can still be drawn.
    const Case cases[] = {
        { "NaN bounds", "ZLASVCMinimumUnitValue", "nan", "ZPolarAxis::RestoreState" },
        { "inverted bounds", "ZLASVCMaximumUnitValue", "-500", "ZPolarAxis::RestoreState" },
        { "10^9 divisions", "ZLASVCNumberOfMajorDivisions", "1000000000", "ZPolarAxis::RestoreState" },
        { "no division size", "ZLASVCMajorDivisionSize", "0", "ZPolarAxis::RestoreState" },
        { "exponent below the int range", "SNLowerExponent", "-99999999999", "XmlReadNumberFormatter" },
        { "exponent above the int range", "SNUpperExponent", "99999999999", "XmlReadNumberFormatter" },
        { "unknown style", "MeterStyle", "9", "meter style" },
        { "negative style", "MeterStyle", "-1", "meter style" },
        { "style beyond int", "MeterStyle", "99999999999", "meter style" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomElement broken = root.cloneNode(true).toElement();
        QDomElement meterElement = broken.firstChildElement(QStringLiteral("VNDataMeter"));
        // Keys that start with ZLASVC belong to the scale element, keys that start with SN to the
        // number format, and the others are attributes of the meter itself.
        if (QString::fromLatin1(c.mKey).startsWith(QLatin1String("ZLASVC"))) {
            QDomElement scale
                = meterElement.firstChildElement(QStringLiteral("ZLinearAxisScaleValueController"));
            scale.setAttribute(QString::fromLatin1(c.mKey), QString::fromLatin1(c.mValue));
            scale.setAttribute(QStringLiteral("ZLASVCManuallyControlScaleSettings"), 1);
        } else if (QString::fromLatin1(c.mKey).startsWith(QLatin1String("SN"))) {
            meterElement.firstChildElement(QStringLiteral("NumberFormatter"))
                .setAttribute(QString::fromLatin1(c.mKey), QString::fromLatin1(c.mValue));
        } else {
            meterElement.setAttribute(QString::fromLatin1(c.mKey), QString::fromLatin1(c.mValue));
        }
        VNDataMeter* loaded = NewMeter();
        // Starts after the meter is made, so the single expected message can come only from Load.
        LogCapture log;
        loaded->Load(broken);
        EXPECT_EQ(log.Count(QString::fromLatin1(c.mLogged)), 1);
        // The division count must stay within its limits and the division size above zero. A count
        // of 10^9 taken as given would mean a billion ticks to draw.
        const ZPolarAxis::TickInfo info = loaded->GetMeter()->GetAxis()->GetTickInfo();
        EXPECT_GE(info.mMajorCount, 1);
        EXPECT_LE(info.mMajorCount, ZPolarAxis::MaximumMajorDivisions);
        EXPECT_GT(info.mDivisionSize, 0.0);
        double low = 0.0;
        double high = 0.0;
        Range(loaded, low, high);
        // Low below high is also false for NaN, so an undefined bound cannot slip through.
        EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && low < high) << low << " " << high;
        EXPECT_GE(loaded->GetMeter()->GetMeterStyle(), 0);
        EXPECT_LT(loaded->GetMeter()->GetMeterStyle(), ZMeter::StyleCount);
        // A scale with n divisions has n + 1 ends, hence the one extra label.
        EXPECT_LE(
            loaded->GetMeter()->GetRenderer()->GetLabelTexts().size(), ZPolarAxis::MaximumMajorDivisions + 1);
        const ZNumberFormatter format = loaded->GetMeter()->GetLabelFormatter();
        // Refused exponents must leave the formatter with the same values as the undamaged meter.
        EXPECT_EQ(format.GetSNLowerExponent(), source->GetMeter()->GetLabelFormatter().GetSNLowerExponent());
        EXPECT_EQ(format.GetSNUpperExponent(), source->GetMeter()->GetLabelFormatter().GetSNUpperExponent());
    }
}

TEST_F(VNDataMeterTest, SelectorPicksAndDropsBecomeUndoStepsOnlyWhenTheyChangeSomething)
{
    VNDataMeter* meter = NewMeter();
    ZSensorMeasurement* first = AddMeasurement({ 1, 2 });
    ZSensorMeasurement* angles = AddMeasurement({ 30, 60 }, MeterTestAngleType, MeterTestDegrees, 0, 360);
    ZDataToken token = first->GetDataToken();
    // Calls the slot directly with no sender, as if a selector had asked for the measurement.
    meter->SlotUserRequestMeasurementChange(nullptr, token);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), ZResourceManager::GetString(VNDataMeter::MeasurementChangeText));
    meter->SlotUserRequestMeasurementChange(nullptr, token);
    EXPECT_EQ(Stack()->count(), 1) << "the shown measurement again is no step";

    ZDataToken angleToken = angles->GetDataToken();
    // This change also turns the meter angular, so undo has to restore the meter's state along
    // with its input.
    meter->SlotUserRequestMeasurementChange(nullptr, angleToken);
    EXPECT_TRUE(meter->IsAngularData());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(meter->IsAngularData()) << "the saved state comes back with the measurement";
    EXPECT_EQ(meter->GetDataBundle()->GetInputDataSource(0), first);

    QGraphicsScene scene;
    scene.addItem(meter);
    QMimeData mime;
    ZDataToken dropped = angles->GetDataToken();
    dropped.WriteToMimeData(mime);
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(&mime);
    scene.sendEvent(meter, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&mime);
    // Uses the index and not the count: the undone step is still on the stack and is dropped when
    // a new one is pushed. The count would stay at 2, while the index goes from 1 to 2.
    const int before = Stack()->index();
    scene.sendEvent(meter, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Stack()->index(), before + 1);
    EXPECT_EQ(meter->GetDataBundle()->GetInputDataSource(0), angles);

    // Carries no token at all, so both the drag and the direct call must refuse it.
    QMimeData empty;
    QGraphicsSceneDragDropEvent refused(QEvent::GraphicsSceneDragEnter);
    refused.setMimeData(&empty);
    scene.sendEvent(meter, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(meter->ApplyDroppedData(&empty));
    // Taken out before the scene ends, because mMeters owns the meter.
    scene.removeItem(meter);
}

TEST_F(VNDataMeterTest, ASavedStateStepIsRestoredByUndoAndReappliedByRedo)
{
    VNDataMeter* meter = NewMeter();
    meter->SetMinimumValue(ZDoubleType(0.0), false);
    meter->SetMaximumValue(ZDoubleType(100.0), false);
    const double divisions = meter->GetMeter()->GetMajorDivisionCount();
    // The signal changes the ticks and pushes the step whose undo and redo are followed below.
    emit meter->SignalIncreaseTicks();
    const double more = meter->GetMeter()->GetMajorDivisionCount();
    ASSERT_GT(more, divisions);
    // Two rounds show that a redo leaves the step able to be undone again with the same result.
    for (int round = 0; round < 2; ++round) {
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(meter->GetMeter()->GetMajorDivisionCount(), divisions) << round;
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(meter->GetMeter()->GetMajorDivisionCount(), more) << round;
    }
}

TEST(SaveRestoreStateUndoCommandTest, TheFirstRedoSavesAndEveryUndoRestoresThatState)
{
    // The smallest possible target: its whole state is one number, stored as an attribute, so a
    // restored value is easy to follow.
    struct Counter : ISaveRestoreState
    {
        int mValue = 0;
        void SaveState(QDomElement& element) override { element.setAttribute(QStringLiteral("V"), mValue); }
        void RestoreState(QDomElement& element) override
        {
            mValue = element.attribute(QStringLiteral("V")).toInt();
        }
    };
    Counter counter;
    SaveRestoreStateUndoCommand command(&counter);
    command.undo();
    EXPECT_FALSE(command.HasSnapshot()) << "undo before redo has nothing to restore";
    counter.mValue = 1;
    // The first redo takes the snapshot, here with the value 1. The value is then set to 2, and
    // undo brings back 1.
    command.redo();
    counter.mValue = 2;
    command.undo();
    EXPECT_EQ(counter.mValue, 1);
    command.redo();
    counter.mValue = 3;
    command.undo();
    EXPECT_EQ(counter.mValue, 1) << "the state from before the first redo";

    // A null target is accepted: both calls do nothing and no snapshot is taken.
    SaveRestoreStateUndoCommand none(nullptr);
    none.redo();
    none.undo();
    EXPECT_FALSE(none.HasSnapshot());

    auto guard = std::make_unique<QObject>();
    // The guard is a separate object whose lifetime decides whether the command may still act on
    // its target.
    SaveRestoreStateUndoCommand guarded(&counter, guard.get());
    guarded.redo();
    counter.mValue = 5;
    // The counter itself is still alive, so it is only the missing guard that stops the undo. The
    // value stays 5 instead of going back to the 1 saved by redo.
    guard.reset();
    guarded.undo();
    EXPECT_EQ(counter.mValue, 5) << "nothing once the guard is gone";
}
