/*
 * Presses the sampling-rate arrows and picks rate targets on a page's control bar, then checks the
 * rates, the labels and the undo stack. The target decides what an arrow changes: the common rate,
 * or the active sensor's own rate. Presses on the same target merge into one counted undo step,
 * while Calibrate mode steps its sensors without undo. The fixture starts from the common rate at
 * 10 Hz, and the last test records a run to show that a stepped rate governs the samples taken.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/IncreaseCommonSamplingRateCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "framework/core/language/ZResourceManager.h"

#include "tests/support/QtPrinters.h"

#include <QMenu>
#include <QUndoStack>

#include <cmath>
#include <limits>

namespace {

using VM = ExperimentControlViewModel;
using namespace ExperimentControls;

// Does no checking of its own, so the tests can also build rates such as zero or not-a-number with
// it.
SamplingRate Hertz(double value)
{
    return SamplingRate(value, int32_t(SamplingRate::Hertz));
}

// A workbook page's control bar over the probe on interface "A" of the real hub, its settings told
// of the probe; the tests press the rate arrows and choose targets as the bar does.
class RateSteppingTest : public HubRecordingFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
        mBar = Book().GetPage(0)->GetControlBar();
        ASSERT_NE(mBar, nullptr);
        mSettings = mControl->GetActiveSettings();
        ASSERT_TRUE(mSettings->AddSensor(mProbe->GetEUID()));
        // A null id stands for no single sensor, which makes the common rate the target.
        mSettings->SetActiveSensor(QUuid(), false);
        mSettings->SetCommonSamplingRate(Hertz(10));
        // Brings the actions in line with the settings made just above; an arrow still disabled
        // from before would ignore its trigger.
        mBar->GetViewModel()->Refresh();
    }
    void TearDown() override
    {
        Stop();
        HubRecordingFixture::TearDown();
    }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    static bool Same(const SamplingRate& a, const SamplingRate& b)
    {
        return SamplingRateList::AreEqual(a, b);
    }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }
    void Up() { Action(VM::IncreaseSampleRate)->trigger(); }
    void Down() { Action(VM::DecreaseSampleRate)->trigger(); }
    // The newest done step is at index - 1. With nothing on the stack this asks for step -1, for
    // which QUndoStack gives an empty text.
    QString LastText() const { return MainStack()->text(MainStack()->index() - 1); }
    // Null while the settings have not yet learnt of the sensor, which Join uses as its test.
    ISensorSettings* SettingsOf(OrvikSensor* sensor) const
    {
        return mSettings->GetSensorSettingsCollection().value(sensor->GetEUID(), nullptr);
    }
    // Settings made before a sensor came learn of it when told; later ones already have it.
    void Join(OrvikSensor* sensor)
    {
        if (SettingsOf(sensor) == nullptr)
            EXPECT_TRUE(mSettings->AddSensor(sensor->GetEUID()));
    }
    // The sensor is announced before Join, since the announcement may already make the settings
    // aware of it. The check is an EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value, so callers must test for null.
    OrvikSensor* PlaceTenth()
    {
        OrvikSensor* sensor = mInterface->PlaceSensor(SamplingCatalog::TenHertzDefaultSensor, 1);
        EXPECT_NE(sensor, nullptr);
        if (sensor != nullptr) {
            sensor->Announce();
            Join(sensor);
        }
        return sensor;
    }
    // Opens the menu as a click would, so entries and enabled states are current, and matches the
    // whole text. Gives null if no entry fits.
    QAction* TargetEntry(const QString& text) const
    {
        QMenu* menu = mBar->GetButton(7)->menu();
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    PageControlBar* mBar = nullptr;
    IExperimentSettings* mSettings = nullptr;
};

TEST_F(RateSteppingTest, ThreeUpPressesOnTheCommonRateAreOneUndoStepCountingThree)
{
    const SamplingRate first = mSettings->GetCommonSamplingRate();
    const int index = MainStack()->index();
    for (int press = 0; press < 3; ++press)
        Up();
    // The second and third press merged into the first one's step, so the index rose by one, not
    // three.
    ASSERT_EQ(MainStack()->index(), index + 1);
    EXPECT_EQ(LastText(), Text(12226).arg(3));
    const auto* step = dynamic_cast<const IncreaseCommonSamplingRateCommand*>(MainStack()->command(index));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCount(), 3);
    const SamplingRate third = mSettings->GetCommonSamplingRate();
    // Only the direction is checked, as the exact rate after three presses depends on the list of
    // rates.
    EXPECT_TRUE(SamplingRateList::IsSlower(first, third));

    Undo();
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), first));
    Redo();
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), third));

    // Down is a step of its own, undone first.
    Down();
    // The opposite arrow must not merge into the step before it, although both act on the same
    // common rate.
    ASSERT_EQ(MainStack()->index(), index + 2);
    EXPECT_EQ(LastText(), Text(12227).arg(1));
    Undo();
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), third));
    Undo();
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), first));
}

// Steps on another settings entry do not merge into the last entry's step, or undo would step the
// first entry twice and leave the second one changed.
TEST_F(RateSteppingTest, UpOnTwoSettingsInTurnIsTwoStepsThatUndoEachOnItsOwn)
{
    // Any id serves that differs from the page's own settings.
    constexpr int OtherId = 41;
    const int ownId = mSettings->GetSettingsId();
    IExperimentSettings* other = mControl->CreateSettings(OtherId, false);
    ASSERT_NE(other, nullptr);
    other->SetCommonSamplingRate(Hertz(10));
    const SamplingRate firstA = mSettings->GetCommonSamplingRate();
    const SamplingRate firstB = other->GetCommonSamplingRate();
    const int index = MainStack()->index();

    Up();
    // The presses follow each other directly on the stack; only the change of active settings in
    // between keeps them from merging.
    mControl->SetActiveSettings(OtherId);
    Up();
    ASSERT_EQ(MainStack()->index(), index + 2);
    EXPECT_TRUE(SamplingRateList::IsSlower(firstB, other->GetCommonSamplingRate()));
    Undo();
    // The other settings are still active here, so the step has to remember which settings it
    // changed and not use the active ones.
    Undo();
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), firstA));
    EXPECT_TRUE(Same(other->GetCommonSamplingRate(), firstB));

    // The page's own settings become active again first, so that the ones deleted next are not in
    // use.
    mControl->SetActiveSettings(ownId);
    mControl->DeleteSettings(OtherId, false);
}

// Choosing a sensor pushes its name; leaving it for the common rate keeps each sensor's rate for the
// undo, and a sensor connected after that keeps its own rate through the undo.
TEST_F(RateSteppingTest, TargetChoicesAreUndoStepsThatGiveEachSensorItsRateBack)
{
    OrvikSensor* tenth = PlaceTenth();
    ASSERT_NE(tenth, nullptr);
    const int index = MainStack()->index();
    QAction* entry = TargetEntry(QStringLiteral("Tenth"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(MainStack()->index(), index + 1);
    EXPECT_EQ(LastText(), Text(12235).arg(QStringLiteral("Tenth")));
    EXPECT_EQ(mSettings->GetActiveSensorSettings(), SettingsOf(tenth));
    EXPECT_EQ(Action(VM::SamplingRateTarget)->text(), QStringLiteral("Tenth"));

    // One step on the sensor names it with the count.
    const SamplingRate before = SettingsOf(tenth)->GetSamplingRate();
    Up();
    Up();
    // Choosing the target was the first step; the two presses together are the second.
    ASSERT_EQ(MainStack()->index(), index + 2);
    EXPECT_EQ(LastText(), Text(12228).arg(QStringLiteral("Tenth")).arg(2));
    const SamplingRate own = SettingsOf(tenth)->GetSamplingRate();
    EXPECT_TRUE(SamplingRateList::IsSlower(before, own));
    // Stepping the sensor's own rate must leave the common rate at its starting 10 Hz.
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), Hertz(10)));

    // Its own entry is disabled; triggered anyway, nothing is pushed.
    QAction* again = TargetEntry(QStringLiteral("Tenth"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isEnabled());
    again->setEnabled(true);
    again->trigger();
    EXPECT_EQ(MainStack()->index(), index + 2);

    TargetEntry(Action(VM::CommonSampleRate)->text())->trigger();
    ASSERT_EQ(MainStack()->index(), index + 3);
    EXPECT_EQ(LastText(), Text(12234));
    EXPECT_EQ(mSettings->GetActiveSensorSettings(), nullptr);
    // This sensor arrives after the step to the common rate was pushed, so that step can hold no
    // earlier rate for it.
    OrvikSensor* late = mInterface->PlaceSensor(SamplingCatalog::TenHertzDefaultSensor, 2);
    ASSERT_NE(late, nullptr);
    late->Announce();
    Join(late);
    ASSERT_NE(SettingsOf(late), nullptr);
    // Chosen to differ from the common 10 Hz, so that an undo which overwrote this rate would
    // show.
    const SamplingRate lateRate = Hertz(2);
    SettingsOf(late)->SetSamplingRate(lateRate);
    ASSERT_TRUE(Same(SettingsOf(late)->GetSamplingRate(), lateRate));

    // The three undos go back in turn over the choice of the common rate, the two merged presses
    // and the choice of the sensor.
    Undo();
    EXPECT_EQ(mSettings->GetActiveSensorSettings(), SettingsOf(tenth));
    EXPECT_TRUE(Same(SettingsOf(tenth)->GetSamplingRate(), own));
    EXPECT_TRUE(Same(SettingsOf(late)->GetSamplingRate(), lateRate));
    EXPECT_FALSE(SettingsOf(late)->GetSamplingRate().IsUnset());
    Undo();
    EXPECT_TRUE(Same(SettingsOf(tenth)->GetSamplingRate(), before));
    Undo();
    EXPECT_EQ(mSettings->GetActiveSensorSettings(), nullptr);
    EXPECT_TRUE(mSettings->IsUsingCommonSamplingRate());
}

// While the active settings record, both arrows do nothing.
TEST_F(RateSteppingTest, ArrowsDoNothingWhileTheActiveSettingsRecord)
{
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Read once the recording runs, so that only the arrows could account for a difference.
    const SamplingRate rate = mSettings->GetCommonSamplingRate();
    const int index = MainStack()->index();
    Up();
    Down();
    EXPECT_EQ(MainStack()->index(), index);
    EXPECT_TRUE(Same(mSettings->GetCommonSamplingRate(), rate));
    mControl->Stop();
}

// Rates a file may bring that lie outside every list of rates are neither stepped nor offered.
TEST_F(RateSteppingTest, ARateWithoutAFinitePositivePeriodIsNotStepped)
{
    // One over the rate gives the period: zero hertz has an endless one, infinity a period of
    // zero, -5 a negative one of -0.2 s, and not-a-number none at all.
    const struct
    {
        const char* mName;
        SamplingRate mRate;
    } rates[] = {
        { "not a number", Hertz(std::numeric_limits<double>::quiet_NaN()) },
        { "zero", Hertz(0.0) },
        { "endless", Hertz(std::numeric_limits<double>::infinity()) },
        { "negative", Hertz(-5.0) },
    };
    for (const auto& row : rates) {
        SCOPED_TRACE(row.mName);
        mSettings->SetCommonSamplingRate(row.mRate);
        mBar->GetViewModel()->Refresh();
        EXPECT_FALSE(Action(VM::IncreaseSampleRate)->isEnabled());
        EXPECT_FALSE(Action(VM::DecreaseSampleRate)->isEnabled());
        const int index = MainStack()->index();
        // The arrows are pressed although disabled, to show that the stack stays untouched as
        // well.
        Up();
        Down();
        EXPECT_EQ(MainStack()->index(), index);
    }
}

// In Calibrate mode with a sensor target the arrows step every calibrated sensor directly.
TEST_F(RateSteppingTest, InCalibrateModeTheArrowsStepEveryCalibratedSensorWithoutUndo)
{
    OrvikSensor* tenth = PlaceTenth();
    ASSERT_NE(tenth, nullptr);
    mSettings->SetActiveSensor(tenth->GetEUID(), false);
    mSettings->SetToolMode(Calibrate);
    ASSERT_TRUE(mSettings->SetCommonRateSensors({ mProbe->GetEUID(), tenth->GetEUID() }));
    const SamplingRate probeBefore = SettingsOf(mProbe)->GetSamplingRate();
    const SamplingRate tenthBefore = SettingsOf(tenth)->GetSamplingRate();
    // Were the sensors already at their fastest, the press below could do nothing and the test
    // would say little about the mode.
    ASSERT_TRUE(mSettings->CanStepCommonSensorsFaster());
    const int index = MainStack()->index();
    Up();
    EXPECT_EQ(MainStack()->index(), index);
    // Both sensors must have become faster, not just the active one that was set as the target.
    EXPECT_TRUE(SamplingRateList::IsSlower(probeBefore, SettingsOf(mProbe)->GetSamplingRate()));
    EXPECT_TRUE(SamplingRateList::IsSlower(tenthBefore, SettingsOf(tenth)->GetSamplingRate()));
    mSettings->SetToolMode(ToolMode::Record);
}

// The rate reaches the device: after stepping to 20 Hz a two-second recording holds 40 samples, and
// the rate label shows 20 Hz all along.
TEST_F(RateSteppingTest, SteppedTo20HertzATwoSecondRecordingHolds40Samples)
{
    mFollowProbePeriod = true;
    // Goes up until 20 Hz is reached, whatever rates lie between. The limit of ten presses ends
    // the loop if the list never meets 20 Hz, and the assertion after it then reports that.
    for (int press = 0; press < 10 && !Same(mSettings->GetCommonSamplingRate(), Hertz(20)); ++press)
        Up();
    ASSERT_TRUE(Same(mSettings->GetCommonSamplingRate(), Hertz(20)));
    ViewModelAction* label = Action(VM::SampleRateValue);
    const QString shown = label->text();
    // Only the number is checked, as the rest of the label comes from the unit's text.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("20"))) << shown.toStdString();

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // 20 steps of 100 ms make the two seconds, and 2 s at 20 samples a second give the 40 expected
    // below. Refreshing after each step would reveal a label that changes in the course of the
    // recording.
    for (int step = 0; step < 20; ++step) {
        Run(100);
        mBar->GetViewModel()->Refresh();
        EXPECT_EQ(label->text(), shown) << "after " << (step + 1) * 100 << " ms";
    }
    mControl->Stop();
    EXPECT_EQ(SamplesOfRun(run.GetNumber()), QStringLiteral("run %1: 40 samples").arg(run.GetNumber()));
    EXPECT_EQ(label->text(), shown);
}

} // namespace
