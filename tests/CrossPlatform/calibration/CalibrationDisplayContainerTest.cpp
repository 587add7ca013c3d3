/*
 * Checks the container that hosts a calibration display from two sides: which sensors it records
 * under the calibration settings page and at what rate, and how it takes in, exposes and drops an
 * instrument display. The first fixture plugs three probes and leaves the container bare; the
 * second plugs a materials tester and adds a helper from which the docked displays work. In both,
 * the container hangs under a plain parent widget, and the fixture ends its life by destroying
 * that parent. Sensor choices go in through the container and are checked through it or through
 * the settings object of the experiment control singleton, so both must refer to the same page id.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"

#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrateStressStrainApparatusDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/DualDisplayGraphicsView.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Three probes plugged on the bench beside a container under a plain parent.
class CalibrationDisplayContainerTest : public CalibrationFixture
{
protected:
    // Leaves mSensors in port order, so index 0 is the probe on port 1; S() and the index tables
    // below rely on that order.
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the loop would go on with a half-built bench.
        if (HasFatalFailure())
            return;
        for (int port = 1; port <= 3; ++port) {
            OrvikSensor* sensor = Plug(port, QStringLiteral("P%1").arg(port));
            ASSERT_NE(sensor, nullptr);
            mSensors.append(sensor->GetEUID());
        }
        mParent = std::make_unique<QWidget>();
        // The parent owns the container through Qt's object tree. The raw pointer just observes it
        // and must not be deleted or used after mParent is reset.
        mContainer = new CalibrationDisplayContainer(mParent.get());
    }
    void TearDown() override
    {
        // The widgets go while the hub, the repository and the undo stack still exist, since the
        // base TearDown starts taking those down.
        mParent.reset();
        CalibrationFixture::TearDown();
    }
    // Sorting drops the order in which the container reports its sensors, so a comparison with
    // Sorted() is about membership. A sensor recorded twice would still show, because nothing is
    // removed.
    QList<QUuid> Recorded() const
    {
        QList<QUuid> sensors = mContainer->GetCalibrationSensors();
        std::sort(sensors.begin(), sensors.end());
        return sensors;
    }
    // Takes the list by value, so the caller's list keeps its order.
    static QList<QUuid> Sorted(QList<QUuid> sensors)
    {
        std::sort(sensors.begin(), sensors.end());
        return sensors;
    }
    // Lets the tests name a sensor by an index from 0 to 2. QList::at does not extend the list, so
    // a larger index breaks its precondition.
    QUuid S(int index) const { return mSensors.at(index); }

    QList<QUuid> mSensors;
    std::unique_ptr<QWidget> mParent;
    CalibrationDisplayContainer* mContainer = nullptr;
};

// Add lets a chosen sensor join, and replace lets recorded sensors that were not chosen leave.
// With { 0, 1 } recorded and the list { 0, 2 } chosen, both flags give { 0, 2 }, add alone { 0, 1,
// 2 } and replace alone { 0 }. A choice of one sensor differs: with { 1, 2 } recorded, replace
// alone gives { 0 }, so the newcomer joins without add, while an empty set stays empty.
TEST_F(CalibrationDisplayContainerTest, TheSensorChoiceFollowsTheAddAndReplaceRules)
{
    // The three lists hold indices into mSensors, not port numbers; the text names the row when a
    // check fails.
    struct Case
    {
        const char* what;
        QList<int> before;
        QList<int> chosen;
        bool add;
        bool replace;
        QList<int> after;
    };
    const QList<Case> cases {
        { "one sensor joins an empty set with add", {}, { 0 }, true, false, { 0 } },
        { "nothing joins an empty set without add", {}, { 0 }, false, true, {} },
        { "the one sensor recorded stays", { 0 }, { 0 }, true, true, { 0 } },
        { "add without replace leaves others", { 1 }, { 0 }, true, false, { 1 } },
        { "replace swaps the one sensor", { 1, 2 }, { 0 }, false, true, { 0 } },
        { "replace keeps a recorded sensor alone", { 0, 1 }, { 0 }, false, true, { 0 } },
        { "a list fills an empty set", {}, { 0, 1 }, true, false, { 0, 1 } },
        { "the same sensors in another order change nothing", { 1, 0 }, { 0, 1 }, true, true, { 0, 1 } },
        { "one replaced sensor: the old leaves, the new joins", { 0, 1 }, { 0, 2 }, true, true, { 0, 2 } },
        { "add alone keeps the old one", { 0, 1 }, { 0, 2 }, true, false, { 0, 1, 2 } },
        { "replace alone only removes", { 0, 1 }, { 0, 2 }, false, true, { 0 } },
        { "an empty list changes nothing", { 0 }, {}, true, true, { 0 } },
    };
    // The starting set is written straight into the settings page, so that preparing a row does
    // not depend on the calls being tested.
    ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->GetSettings(CalibrationDisplayContainer::GetSettingsPageId());
    ASSERT_NE(settings, nullptr);
    for (const Case& c : cases) {
        // A row finds whatever the row before it left, so the page is emptied before the starting
        // sensors go in.
        for (const QUuid& sensor : mContainer->GetCalibrationSensors())
            settings->RemoveSensor(sensor);
        for (int index : c.before)
            ASSERT_TRUE(settings->AddSensor(S(index))) << c.what;
        QList<QUuid> chosen;
        for (int index : c.chosen)
            chosen.append(S(index));
        // One sensor goes through the single call; the empty choice and the longer ones go through
        // the list call. The two treat replace without add differently, so this branch decides
        // which rule a row tests.
        if (chosen.size() == 1)
            mContainer->SetCalibrationSensor(chosen.first(), c.add, c.replace);
        else
            mContainer->SetCalibrationSensors(chosen, c.add, c.replace);
        QList<QUuid> expected;
        for (int index : c.after)
            expected.append(S(index));
        EXPECT_EQ(Recorded(), Sorted(expected)) << c.what;
    }
}

// The sensors chosen for a calibration are recorded at one rate, and the control bar's rate arrows in
// the calibrate mode step all of them together, outside the undo history; a choice naming a sensor the
// settings refused leaves the former one in force.
TEST_F(CalibrationDisplayContainerTest, TheChosenSensorsShareOneRateThatTheArrowsStepTogether)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The standard rates, as at start-up.
    control->Initialize();
    // A shared_ptr built from nullptr with a deleter still runs that deleter at the end of its
    // scope, so Cleanup is called even when a fatal assertion leaves the test early.
    const std::shared_ptr<void> cleanup(nullptr, [control](void*) { control->Cleanup(); });
    const int calibration = CalibrationDisplayContainer::GetSettingsPageId();
    ExperimentControls::IExperimentSettings* settings = control->GetSettings(calibration);
    ASSERT_NE(settings, nullptr);
    control->SetActiveSettings(calibration);
    // The arrows step the common sensors in this mode, so the rest of the test has no meaning if
    // activating the page did not bring it about.
    ASSERT_EQ(settings->GetToolMode(), 2);
    // Looks the entry up afresh on each call, because a new choice can add or remove entries. A
    // sensor that is not recorded gives a default rate instead of a null access.
    auto rateOf = [settings](const QUuid& sensor) {
        ExperimentControls::ISensorSettings* entry
            = settings->GetSensorSettingsCollection().value(sensor, nullptr);
        return entry ? entry->GetSamplingRate() : SamplingRate();
    };
    // Sensor 2 is recorded but will not be chosen, so replace has one to drop; sensor 1 is chosen
    // but not recorded, so add has one to bring in.
    ASSERT_TRUE(settings->AddSensor(S(0)));
    ASSERT_TRUE(settings->AddSensor(S(2)));
    ExperimentControls::ISensorSettings* first = settings->GetSensorSettingsCollection().value(S(0));
    ASSERT_NE(first, nullptr);
    // Moves sensor 0 from the catalog default of 10 Hz to 2 Hz. Otherwise the two sensors could
    // agree merely because both kept their default.
    first->SetSamplingRate(SamplingRate(2.0, int32_t(SamplingRate::Hertz)));

    mContainer->SetCalibrationSensors({ S(0), S(1) }, true, true);

    EXPECT_EQ(Sorted(settings->GetCommonRateSensorSettings().keys()), Sorted({ S(0), S(1) }));
    const SamplingRate shared = rateOf(S(0));
    EXPECT_TRUE(SamplingRateList::AreEqual(rateOf(S(1)), shared))
        << rateOf(S(1)).ToDebugString().toStdString() << " against " << shared.ToDebugString().toStdString();

    // The arrow can show an effect just while a faster rate is left; the probes allow up to 100
    // Hz.
    ASSERT_TRUE(settings->CanStepCommonSensorsFaster());
    ExperimentControlViewModel bar { ZNumberedObjectID() };
    // Counted after the setup, so that the arrow step alone could change it.
    const int steps = MainStack()->count();
    bar.GetAction(ExperimentControlViewModel::IncreaseSampleRate)->trigger();
    // The order of the arguments matters: the old rate comes first and has to be slower than the
    // new one.
    EXPECT_TRUE(SamplingRateList::IsSlower(shared, rateOf(S(0))));
    EXPECT_TRUE(SamplingRateList::AreEqual(rateOf(S(1)), rateOf(S(0))));
    EXPECT_EQ(MainStack()->count(), steps);

    // A sensor the hub does not know is refused: the two sensors stay the ones stepped together.
    mContainer->SetCalibrationSensors({ S(0), S(1), QUuid::createUuid() }, true, false);
    EXPECT_EQ(Sorted(settings->GetCommonRateSensorSettings().keys()), Sorted({ S(0), S(1) }));

    // A single sensor chosen alone is recorded at a rate of its own.
    mContainer->SetCalibrationSensor(S(2), true, true);
    EXPECT_EQ(settings->GetCommonRateSensorSettings().keys(), QList<QUuid>({ S(2) }));
    // Leaves the calibration page before the cleanup guard runs, since locals are destroyed after
    // this call.
    control->SetActiveSettings(0);
}

// The real graph and digits display in the materials tester's display over the tester's tokens.
class CalibrationInstrumentDisplayTest : public CalibrationFixture
{
protected:
    // The tester is plugged before the helper refreshes its lists, so the helper knows it by the
    // time it is chosen as the instrument. Displays are built later, in the tests, once that
    // choice stands.
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterDisplays();
        mTester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
        ASSERT_NE(mTester, nullptr);
        mHelper = std::make_unique<CalibrationHelper>(nullptr);
        mHelper->RefreshSensorLists();
        mHelper->mInstrumentUuid = mTester->GetEUID();
        mParent = std::make_unique<QWidget>();
        mParent->resize(800, 500);
        mContainer = new CalibrationDisplayContainer(mParent.get());
        // No layout ties the container to its parent, so a test that resizes the parent has to set
        // this geometry again by hand.
        mContainer->setGeometry(0, 0, 800, 500);
    }
    void TearDown() override
    {
        // The docked displays were given a raw pointer to the helper, so the widgets must be gone
        // before the helper is.
        mParent.reset();
        mHelper.reset();
        CalibrationFixture::TearDown();
    }

    OrvikSensor* mTester = nullptr;
    std::unique_ptr<CalibrationHelper> mHelper;
    std::unique_ptr<QWidget> mParent;
    CalibrationDisplayContainer* mContainer = nullptr;
};

// The inset is placed in fractions of the scene. In a scene 800 wide it starts at 560 and is 232
// wide, so it ends at 792, or 99 percent of the width; vertically it covers the stretch from 75 to
// 90 percent. A wide and a tall size show that it follows both directions.
TEST_F(CalibrationInstrumentDisplayTest, TheDisplayShowsTheGraphWithTheDigitsInsetAtTheLowerRight)
{
    ASSERT_TRUE(mContainer->IsEmpty());
    // The display is created under the container's inner frame and then docked; the test does not
    // delete it itself.
    auto* display = new CalibrateMaterialsTesterDisplayWithToolButtons(
        mContainer->GetInnerFrame(), Qt::AlignBottom, mHelper.get(), nullptr, mContainer->GetIdentifier());
    mContainer->DockDisplay(display);
    EXPECT_FALSE(mContainer->IsEmpty());
    EXPECT_EQ(display->objectName(), QStringLiteral("CalibrateMaterialsTesterDisplay"));
    ASSERT_NE(display->GetGraph(), nullptr);
    ASSERT_NE(display->GetDigits(false), nullptr);
    EXPECT_EQ(display->GetGraph()->GetCurveFitUser(), display);
    EXPECT_EQ(mContainer->GetDisplayView(), display->GetView());

    mParent->show();
    mContainer->show();
    DualDisplayGraphicsView* view = display->GetDualView();
    for (const QSize size : { QSize(800, 500), QSize(500, 700) }) {
        mParent->resize(size);
        mContainer->setGeometry(QRect(QPoint(), size));
        // Lets pending resize and layout events run, so that the scene and the inset have taken
        // the new size before they are read.
        QCoreApplication::processEvents();
        const QRectF area = view->sceneRect();
        // With an empty scene the expected fractions would all be zero, and the checks below could
        // pass without showing anything.
        ASSERT_GT(area.width(), 0);
        const QRectF inset = view->GetSecondaryItem()->geometry();
        EXPECT_NEAR(inset.x(), 0.7 * area.width(), 1);
        EXPECT_NEAR(inset.y(), 0.75 * area.height(), 1);
        EXPECT_NEAR(inset.width(), 0.29 * area.width(), 1);
        EXPECT_NEAR(inset.height(), 0.15 * area.height(), 1);
        EXPECT_EQ(view->GetItem()->geometry(), area);
    }
    EXPECT_FALSE(view->GetSecondaryItem()->GetShowTitle()) << "the inset shows no adornment";

    // The units of the new calibration come from the tester's own tokens.
    ZDataToken independent;
    ZDataToken dependent;
    mHelper->GetInstrumentDataToken(independent, 7);
    mHelper->GetInstrumentDataToken(dependent, 6);
    // Unit 0 belongs to the independent quantity and unit 1 to the dependent one.
    EXPECT_EQ(mHelper->mNewCalibrationUnits[0], independent.GetUnitType());
    EXPECT_EQ(mHelper->mNewCalibrationUnits[1], dependent.GetUnitType());

    // After the removal the view lookup has to answer null, not the view of the display that was
    // taken out.
    mContainer->RemoveInstrumentDisplay();
    EXPECT_TRUE(mContainer->IsEmpty());
    EXPECT_EQ(mContainer->GetDisplayView(), nullptr);
}

// The old display is removed before the other one is docked. No events are processed in between,
// so a display merely scheduled for deletion would still be found as a child, and the closing
// count of one would fail.
TEST_F(CalibrationInstrumentDisplayTest, AFamilyChangeBuildsTheOtherFamilysDisplay)
{
    auto* stressStrain = new CalibrateStressStrainApparatusDisplayWithToolButtons(
        mContainer->GetInnerFrame(), Qt::AlignBottom, mHelper.get(), nullptr, mContainer->GetIdentifier());
    mContainer->DockDisplay(stressStrain);
    EXPECT_EQ(
        mContainer->GetInstrumentDisplay()->objectName(), QStringLiteral("CalibrateStressStrainDisplay"));
    mContainer->RemoveInstrumentDisplay();
    mContainer->DockDisplay(new CalibrateMaterialsTesterDisplayWithToolButtons(
        mContainer->GetInnerFrame(), Qt::AlignBottom, mHelper.get(), nullptr, mContainer->GetIdentifier()));
    EXPECT_EQ(
        mContainer->GetInstrumentDisplay()->objectName(), QStringLiteral("CalibrateMaterialsTesterDisplay"));
    EXPECT_EQ(mContainer->findChildren<CalibrateInstrumentDisplayWithToolButtons*>().size(), 1);
}

// Builds the display on the dynamometer and the rotary sensor, then swaps the force sensor for the
// gauge and rebinds the same display object to it.
TEST_F(CalibrationInstrumentDisplayTest, TheStressStrainDisplayShowsTheConstituentsAndRebindsOutsideUndo)
{
    // The tester already sits in port 1, so these three fill the rest of the four-port interface.
    OrvikSensor* force = Plug(2, QStringLiteral("Dynamometer"), ForceSensor);
    OrvikSensor* rotary = Plug(3, QStringLiteral("Rotary"), RotarySensor);
    OrvikSensor* gauge = Plug(4, QStringLiteral("Gauge"), OtherForceSensor);
    ASSERT_TRUE(force && rotary && gauge);
    // Refreshed again because the three sensors were plugged after the fixture's own refresh.
    mHelper->RefreshSensorLists();
    ASSERT_TRUE(mHelper->SetConstituents(force->GetEUID(), rotary->GetEUID()));
    ZDataToken first;
    ZDataToken second;
    // False asks for the force constituent and true for the rotary one; they supply units 0 and 1
    // of the new calibration.
    ASSERT_TRUE(mHelper->GetConstituentDataToken(first, false));
    ASSERT_TRUE(mHelper->GetConstituentDataToken(second, true));

    auto* display = new CalibrateStressStrainApparatusDisplayWithToolButtons(
        mContainer->GetInnerFrame(), Qt::AlignBottom, mHelper.get(), nullptr, mContainer->GetIdentifier());
    mContainer->DockDisplay(display);
    ASSERT_NE(display->GetDigits(false), nullptr);
    EXPECT_EQ(display->GetDigits(false)->GetDataToken().GetEUID(), first.GetEUID())
        << "the force in the inset";
    EXPECT_EQ(mHelper->mNewCalibrationUnits[0], first.GetUnitType());
    EXPECT_EQ(mHelper->mNewCalibrationUnits[1], second.GetUnitType());
    EXPECT_EQ(mContainer->GetDisplayView(), display->GetView()) << "the stress-strain view is found as well";

    // Taken after docking, so that the comparison covers the new choice of constituents and the
    // rebinding alone.
    const int steps = MainStack()->count();
    ASSERT_TRUE(mHelper->SetConstituents(gauge->GetEUID(), rotary->GetEUID()));
    ZDataToken replaced;
    ASSERT_TRUE(mHelper->GetConstituentDataToken(replaced, false));
    CalibrateStressStrainApparatusDisplayWithToolButtons::Rebind(display, mHelper.get());
    EXPECT_EQ(display->GetDigits(false)->GetDataToken().GetEUID(), replaced.GetEUID());
    EXPECT_EQ(MainStack()->count(), steps) << "no undo step";
    // The unchanged count would also hold if recording had been left off, so the flag is checked
    // by itself.
    EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled) << "recording is on again";
}

} // namespace
