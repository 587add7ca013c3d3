/*
 * Drives a calibration wizard from page to page and checks where it lands, what it asks and what
 * it leaves on the undo stack. The fixture plugs test sensors into a hub and builds one tool,
 * whose wizard the tests move with Next, Back, restart and emitted signals. The wizard's helper
 * carries the chosen probes and instrument from page to page, so a test fills it first and reads
 * the page id afterwards. A scripted asker answers the dialogs. The report of a lost sensor comes
 * later through the event loop, so its answer has to be registered before the sensor is removed.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"
#include "CrossPlatform/calibration/CalibrationWizardTimerPage.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds a fresh tool for each test once the base fixture is ready, and works on the wizard that
// belongs to it.
class CalibrationWizardTest : public CalibrationFixture
{
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be checked here before a tool is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        mTool = std::make_unique<CalibrationTool>();
        mWizard = mTool->GetWizard();
        ASSERT_NE(mWizard, nullptr);
    }
    void TearDown() override
    {
        // The tool is released while the base fixture still stands. From here on mWizard points at
        // nothing usable, since it was borrowed from the tool.
        mTool.reset();
        CalibrationFixture::TearDown();
    }
    void WalkTo(int id)
    {
        // PageCount bounds the walk: a page that refuses Next, or a branch that skips the wanted
        // id, ends in the failed assertion below and not in an endless loop. A wizard already on
        // the page takes no step.
        for (int step = 0; step < CalibrationWizard::PageCount && mWizard->GetCurrentId() != id; ++step)
            mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), id);
    }

    // Declared before the tool, so it exists before the tool is built and outlives it.
    ScriptedAsker mAsker;
    std::unique_ptr<CalibrationTool> mTool;
    CalibrationWizard* mWizard = nullptr;
};

TEST_F(CalibrationWizardTest, TheToolShowsItsTitleOverTheFirstPage)
{
    ASSERT_NE(mTool->GetTitleLabel(), nullptr);
    EXPECT_EQ(mTool->GetTitleLabel()->text(), QStringLiteral("Calibration"));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    // The ids are counted as well, because WalkTo uses PageCount as its upper limit of steps.
    EXPECT_EQ(mWizard->PageIds().size(), CalibrationWizard::PageCount);
    EXPECT_FALSE(mTool->IsCalibratingInstrument());
}

TEST_F(CalibrationWizardTest, UnpluggingASensorOfOneProbeDropsAllAndReportsAfterTheEvent)
{
    OrvikSensor* lost = Plug(1, QStringLiteral("A"));
    OrvikSensor* kept = Plug(2, QStringLiteral("B"));
    // Page 1 is where probes are gathered. The loss has to happen off the first page, where the
    // wizard would restart without a word.
    WalkTo(1);
    CalibrationHelper* helper = mWizard->GetHelper();
    helper->AddProbe(LevelOf(lost));
    helper->AddProbe(LevelOf(kept));
    helper->AddProbe(LevelOf(Plug(3, QStringLiteral("C"))));
    // Registered ahead of the removal, so that the question finds its answer whenever the event
    // loop delivers it.
    mAsker.Answer(QStringLiteral("CalibrationProbesLost"), ZAskButton::Ok);

    // The removal runs its handlers before it returns, so the probe count can be checked on the
    // next line. One lost probe of three empties the whole list, the two that are still plugged in
    // included.
    ASSERT_TRUE(mHub->RemoveSensor(lost, false, nullptr));
    EXPECT_EQ(helper->GetProbeCount(), 0);
    // Nothing modal ran inside the hub's event.
    EXPECT_TRUE(mAsker.Requests().isEmpty());
    // Spins the event loop for up to five seconds until the postponed question has been put.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mAsker.Requests().isEmpty(); }, 5000));
    // One of three probes was lost, which gives string 11908. Losing everything that was chosen
    // gives 11907, as the instrument test further down shows.
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(11908));
    EXPECT_EQ(mAsker.Requests().first().mTitle, ZResourceManager::GetString(11909));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, SelectingAMeasurementWorksOnTheFirstPageOnly)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    const QUuid level = sensor->FindMeasurementById(LevelMeasurement)->GetEUID();
    WalkTo(2);
    // SelectItem returns false here and also below where it does its work, so the page id and not
    // the result tells whether the selection was taken.
    EXPECT_FALSE(mTool->SelectItem(level, false));
    EXPECT_EQ(mWizard->GetCurrentId(), 2);

    // Its only probe is taken on the probe page, which moves on by itself.
    mWizard->restart();
    // From page 0 the selection goes to page 1, which takes the single probe and passes on, so the
    // wizard ends on page 2.
    EXPECT_FALSE(mTool->SelectItem(level, false));
    EXPECT_EQ(mWizard->GetCurrentId(), 2);
    // The selection is used up on the way; left standing, it could be applied again on a later
    // pass.
    EXPECT_EQ(mWizard->GetHelper()->mSelectedMeasurement, nullptr);

    mWizard->restart();
    // An id that belongs to no measurement leaves the wizard on page 0.
    EXPECT_FALSE(mTool->SelectItem(QUuid::createUuid(), false));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, HelpNamesThePageAndCoefficientsAnnounceThemselves)
{
    EXPECT_EQ(CalibrationWizard::HelpText(3), QStringLiteral("No help."));
    EXPECT_EQ(CalibrationWizard::HelpText(7), QStringLiteral("No help."));
    EXPECT_EQ(CalibrationWizard::HelpText(5), QStringLiteral("Slope help."));
    mAsker.Answer(QStringLiteral("CalibrationHelp"), ZAskButton::Ok);
    // Emitting the signal stands in for a click on the help button. The wizard is still on page 0,
    // so the text is the one for the introduction.
    emit mWizard->helpRequested();
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mTitle, QStringLiteral("Calibration Help"));
    EXPECT_EQ(mAsker.Requests().first().mText, QStringLiteral("Intro help."));

    QSignalSpy updated(mWizard, &CalibrationWizard::CoefficientsUpdated);
    // An empty list is announced too, with false as the argument. The three announcements are
    // compared in order at the end of the test.
    mTool->SetCoefficients({});
    mTool->SetCoefficients({ 1.0, 2.0 });
    QList<double> kept;
    mWizard->GetCoefficients(kept);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(kept, (QList<double> { 1.0, 2.0 }));
    mTool->SetInstrumentCalibrationActive(true);
    mTool->SetInstrumentCalibrationActive(false);
    // The list still holds 1 and 2 from the first call, so an empty result proves that
    // GetCoefficients replaces its content. Switching instrument calibration on and off has
    // dropped the values, with a single announcement for the pair of calls.
    mWizard->GetCoefficients(kept);
    EXPECT_TRUE(kept.isEmpty());
    ASSERT_EQ(updated.size(), 3);
    EXPECT_FALSE(updated[0].at(0).toBool());
    EXPECT_TRUE(updated[1].at(0).toBool());
    EXPECT_FALSE(updated[2].at(0).toBool());
}

TEST_F(CalibrationWizardTest, AnInstrumentWalkNeverFinishesAndUnknownInstrumentsChangeNothing)
{
    QSignalSpy finished(mWizard, &ZNonModalWizard::wizardFinished);
    // Starting from page 1 makes an unwanted restart visible, which would go unnoticed on page 0.
    WalkTo(1);
    EXPECT_FALSE(mTool->GoToInstrumentPage(QUuid::createUuid(), 12));
    EXPECT_FALSE(mTool->RestartIfKnownInstrument(QUuid::createUuid()));
    EXPECT_EQ(mWizard->GetCurrentId(), 1);
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(CalibrationWizardTest, StepTitlesShowSensorNamesAsPlainText)
{
    auto* page = dynamic_cast<ZResponsiveStepPage*>(mWizard->Page(3));
    ASSERT_NE(page, nullptr);
    // The name carries markup on purpose: read as rich text, the tags would vanish and the name
    // would turn bold.
    page->SetTitleText(ZResourceManager::GetString(12799).arg(QStringLiteral("<b>Probe</b>")));
    EXPECT_EQ(page->GetPrompt()->textFormat(), Qt::PlainText);
}

TEST_F(CalibrationWizardTest, ALostChosenInstrumentCountsAsLostAndOnTheFirstPageNothingIsSaid)
{
    OrvikSensor* tester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
    CalibrationHelper* helper = mWizard->GetHelper();
    // The false result does not mean refusal: the instrument's id is in the helper afterwards.
    ASSERT_TRUE(mTool->SelectItem(tester->GetEUID(), false));
    EXPECT_EQ(helper->mInstrumentUuid, tester->GetEUID());
    WalkTo(8);
    // The instrument's own calibration is added as a probe, so that one unplugged sensor counts
    // twice, once as instrument and once as probe.
    helper->AddProbe(tester->FindMeasurementById(1)->GetCalibration());
    mAsker.Answer(QStringLiteral("CalibrationProbesLost"), ZAskButton::Ok);
    ASSERT_TRUE(mHub->RemoveSensor(tester, false, nullptr));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mAsker.Requests().isEmpty(); }, 5000));
    // Lost 2 (the instrument and its probe) of 1 chosen: everything is gone.
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(11907));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);

    // On the first page the wizard only starts again.
    OrvikSensor* probe = Plug(2, QStringLiteral("Probe"));
    helper->AddProbe(LevelOf(probe));
    ASSERT_TRUE(mHub->RemoveSensor(probe, false, nullptr));
    // Gives a postponed question the chance to appear. The count staying at 1, from the first half
    // of the test, shows that none was put.
    QCoreApplication::processEvents();
    EXPECT_EQ(mAsker.Requests().size(), 1);
}

TEST_F(CalibrationWizardTest, AKnownInstrumentIsWalkedToItsPageWithoutFinishing)
{
    OrvikSensor* tester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
    QSignalSpy finished(mWizard, &ZNonModalWizard::wizardFinished);
    // The only thing to calibrate is chosen at once; without a choice the walk reaches page 2.
    mWizard->ResetSelection();
    WalkTo(2);
    // The walk succeeds although the result is false; the page id is what counts.
    EXPECT_FALSE(mTool->GoToInstrumentPage(tester->GetEUID(), 15));
    EXPECT_EQ(mWizard->GetCurrentId(), 15);
    // Being on an instrument page is not enough: the tool reports a running calibration once it is
    // shown as well.
    EXPECT_TRUE(mTool->IsCalibratingInstrument() == false);
    mTool->show();
    EXPECT_TRUE(mTool->IsCalibratingInstrument());
    // Page 16 belongs to the other instrument branch, so a request for it with this instrument
    // leaves the wizard on page 15.
    EXPECT_FALSE(mTool->GoToInstrumentPage(tester->GetEUID(), 16));
    EXPECT_EQ(mWizard->GetCurrentId(), 15);
    EXPECT_FALSE(mTool->RestartIfKnownInstrument(tester->GetEUID()));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    // Neither the walks nor the restart may emit wizardFinished, which would pass for a completed
    // calibration.
    EXPECT_TRUE(finished.isEmpty());
    mTool->ResetSelection();
    EXPECT_TRUE(mWizard->GetHelper()->mInstrumentUuid.isNull());
}

TEST_F(CalibrationWizardTest, OnceASensorHoldsNewPointsBackStopsAtTheWarningAndAbortRestoresIt)
{
    OrvikSensor* oxygen = Plug(1, QStringLiteral("Oxygen"), OnDeviceSensor);
    Korvel::ICalibration* calibration = oxygen->FindMeasurementById(1)->GetCalibration();
    // The rest depends on this kind: the warning page and the written points concern calibrations
    // that are kept in the sensor itself.
    ASSERT_EQ(calibration->GetCalibrationKinds(), CalibrationHelper::OnDeviceKind);
    CalibrationHelper* helper = mWizard->GetHelper();
    // The probe page takes the only probe and moves on by itself.
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    ASSERT_TRUE(helper->IsProbe(calibration));
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 3);
    // Page 4 is passed over for this single probe: the walk goes 0, 2, 3, 5.
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 5);
    // From here on the sensor holds a new point, which the helper remembers in its flag.
    helper->WritePointToSensors(false, 0.0, 100.0);
    ASSERT_TRUE(helper->mPointsWrittenToSensors);
    mWizard->back();
    EXPECT_EQ(mWizard->GetCurrentId(), 3);
    // Back is blocked on page 3 while the flag is set, so the user cannot slip out to the earlier
    // pages with changed points in the sensor. Next enables the button again.
    EXPECT_FALSE(mWizard->Button(ZNonModalWizard::BackButton)->isEnabled());
    mWizard->next();
    EXPECT_TRUE(mWizard->Button(ZNonModalWizard::BackButton)->isEnabled());

    // Aborting is the way out that clears the flag and returns to page 0.
    emit mWizard->wizardAborted();
    EXPECT_FALSE(helper->mPointsWrittenToSensors);
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, AbortingAnInstrumentPageIsOneStepWhoseUndoWalksBackToIt)
{
    PageToolManager::Create();
    // A shared_ptr runs its deleter for a null pointer too, so the manager is destroyed at the end
    // of the scope, even when an ASSERT leaves the test early.
    const std::shared_ptr<void> destroy(nullptr, [](void*) { PageToolManager::Destroy(); });
    CalibrationWizard* wizard = PageToolManager::Instance()->GetCalibrationTool()->GetWizard();
    CalibrationHelper* helper = wizard->GetHelper();
    // Same walk as WalkTo, but on the wizard of the manager's tool, not on the fixture's. It
    // returns a bool because ASSERT cannot be used in a function that returns a value.
    const auto walkTo = [wizard](int id) {
        for (int step = 0; step < CalibrationWizard::PageCount && wizard->GetCurrentId() != id; ++step)
            wizard->next();
        return wizard->GetCurrentId() == id;
    };
    OrvikSensor* tester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
    Korvel::ICalibration* store = StoreOf(tester);
    // Gives the abort a calibration run to remove, so that undo has data to bring back as well as
    // a page.
    Record(CalibrationRunGroup, 1);
    ASSERT_EQ(GroupsOf(store), QList<int> { CalibrationRunGroup });
    ASSERT_TRUE(wizard->SelectInstrument(tester->GetEUID()));
    ASSERT_TRUE(walkTo(13));

    emit wizard->wizardAborted();
    QUndoStack* stack = MainStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->command(0)->text(), QStringLiteral("Cancel Calibration"));
    // Two child commands make up the one step, so a single undo restores the run and the page
    // together.
    EXPECT_EQ(stack->command(0)->childCount(), 2);
    EXPECT_EQ(wizard->GetCurrentId(), 0);
    EXPECT_TRUE(GroupsOf(store).isEmpty());
    stack->undo();
    EXPECT_EQ(wizard->GetCurrentId(), 13) << "back on the page where it was abandoned";
    EXPECT_EQ(helper->mInstrumentUuid, tester->GetEUID());
    EXPECT_EQ(GroupsOf(store), QList<int> { CalibrationRunGroup });
    stack->redo();
    EXPECT_EQ(wizard->GetCurrentId(), 0);
    EXPECT_TRUE(GroupsOf(store).isEmpty());

    // The stress-strain pages: the choice page is no recording page; a recording page is, and its
    // undo leaves the wizard where it is.
    ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(30));
    Korvel::ISensor* apparatus = mHub->FindSensorById(ApparatusSensor);
    ASSERT_NE(apparatus, nullptr);
    // Adding the apparatus went through the undo stack, so it is emptied to let the counts below
    // start at zero.
    stack->clear();
    wizard->ResetSelection();
    ASSERT_TRUE(wizard->SelectInstrument(apparatus->GetEUID()));
    ASSERT_TRUE(walkTo(16));
    emit wizard->wizardAborted();
    // An abort on page 16 leaves no step, while one on page 21 leaves exactly one.
    EXPECT_EQ(stack->count(), 0);
    ASSERT_TRUE(wizard->SelectInstrument(apparatus->GetEUID()));
    ASSERT_TRUE(walkTo(21));
    emit wizard->wizardAborted();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(wizard->GetCurrentId(), 0);
    stack->undo();
    EXPECT_EQ(wizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, EveryStateChangeIsRelayedAndRecordingStopsOnDevicePointsBeingTaken)
{
    QSignalSpy relayed(mWizard, &CalibrationWizard::RecordingStateChanged);
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Raises the control's event directly with a made-up state, so the wizard reacts without a
    // real recording.
    const auto change = [control](int state) {
        ExperimentControls::ZExperimentControlEventArgs arguments(ZNumberedObjectID(), 0, state, 0, 0, false);
        control->StateChanged.Raise(*control, arguments);
    };
    // Outside on-device mode the buttons stay usable.
    change(2);
    EXPECT_TRUE(mWizard->IsUseCurrentValueEnabled());
    mWizard->GetHelper()->AddProbe(
        Plug(1, QStringLiteral("Oxygen"), OnDeviceSensor)->FindMeasurementById(1)->GetCalibration());
    change(2);
    EXPECT_FALSE(mWizard->IsUseCurrentValueEnabled());
    change(0);
    EXPECT_TRUE(mWizard->IsUseCurrentValueEnabled());
    // Each of the three raised changes was passed on, whether or not it altered the button.
    EXPECT_EQ(relayed.size(), 3);
}

TEST_F(CalibrationWizardTest, NameHandlersFollowRenamesOfSensorsAndMeasurements)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    const QUuid level = sensor->FindMeasurementById(LevelMeasurement)->GetEUID();
    ZData::ISensorMeasurement* source = ZDataRepository::Instance()->GetSensorMeasurement(level);
    ASSERT_NE(source, nullptr);
    QTreeWidget tree;
    auto* sensorRow = new QTreeWidgetItem(&tree);
    auto* measurementRow = new QTreeWidgetItem(&tree);
    auto* bothRow = new QTreeWidgetItem(&tree);
    auto* boxRow = new QTreeWidgetItem(&tree);
    auto* box = new QCheckBox;
    // The tree takes ownership of the box, so nothing deletes it here. The handlers below are
    // declared after the tree and therefore destroyed before its rows.
    tree.setItemWidget(boxRow, 0, box);
    using H = CalibrationWizardNameHandler;
    H sensorName(false, H::SensorLabelKind, level, sensorRow, true);
    H measurementName(false, H::MeasurementLabelKind, level, measurementRow, true);
    H both(false, H::BothLabelKind, level, bothRow, true);
    // With true as the first argument the name goes to the check box placed in the row.
    H boxed(true, H::BothLabelKind, level, boxRow, true);
    // The id matches no measurement. The row is created in place and is the fifth, so it is found
    // at index 4 below, where its text has to stay empty.
    H unknown(false, H::SensorLabelKind, QUuid::createUuid(), new QTreeWidgetItem(&tree), true);

    EXPECT_TRUE(sensorRow->text(0).contains(QStringLiteral("Probe")));
    EXPECT_EQ(measurementRow->text(0), source->GetDisplayLongName());
    EXPECT_EQ(bothRow->text(0), QStringLiteral("%1: %2").arg(sensorRow->text(0), measurementRow->text(0)));
    EXPECT_EQ(box->text(), bothRow->text(0));
    EXPECT_TRUE(tree.topLevelItem(4)->text(0).isEmpty());

    // No handler is called by hand: the rename itself has to reach the row, the combined row and
    // the box.
    sensor->SetName(QStringLiteral("Renamed"));
    EXPECT_TRUE(sensorRow->text(0).contains(QStringLiteral("Renamed")));
    EXPECT_TRUE(bothRow->text(0).contains(QStringLiteral("Renamed")));
    EXPECT_TRUE(box->text().contains(QStringLiteral("Renamed")));
    source->SetLongName(QStringLiteral("Height"));
    EXPECT_EQ(measurementRow->text(0), source->GetDisplayLongName());
    EXPECT_TRUE(measurementRow->text(0).contains(QStringLiteral("Height")));
    EXPECT_TRUE(bothRow->text(0).endsWith(source->GetDisplayLongName()));
}

TEST_F(CalibrationWizardTest, PagesWorkOnlyWhileCurrentAndShareTheirListBuilders)
{
    CalibrationWizardTimerPage page(mWizard, mWizard->GetHelper());
    // Leaving a page that was not entered is allowed and puts it into the idle state: disabled,
    // with timer id 0.
    page.PageLeft(1);
    EXPECT_FALSE(page.isEnabled());
    EXPECT_EQ(page.GetTimerId(), 0);
    page.PageEntered(0);
    EXPECT_TRUE(page.isEnabled());
    const int timer = page.GetTimerId();
    EXPECT_NE(timer, 0);
    // Entering twice must not start a second timer, because the first id would be lost and that
    // timer could no longer be stopped.
    page.PageEntered(0);
    EXPECT_EQ(page.GetTimerId(), timer);
    page.PageLeft(1);
    EXPECT_EQ(page.GetTimerId(), 0);

    QFrame* frame = CalibrationWizardPage::CreateItemListFrame(&page);
    EXPECT_EQ(frame->objectName(), QStringLiteral("WizardItemListFrame"));
    ZTreeWidget* tree = CalibrationWizardPage::CreateReviewTree(frame, 3);
    EXPECT_EQ(tree->objectName(), QStringLiteral("WizardReviewFrame"));
    EXPECT_EQ(tree->columnCount(), 3);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_EQ(tree->header()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(tree->header()->sectionSize(1), 60);
}

} // namespace
