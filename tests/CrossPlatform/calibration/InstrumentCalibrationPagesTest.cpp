/*
 * Walks the instrument branches of the calibration wizard over a shown workbook: pages 8 to 15 for
 * a materials tester, pages 16 to 23 for a stress-strain apparatus. Each fixture builds on the one
 * before, from stored calibrations over extra sensors to a simulated interface that streams
 * samples. A pass chooses the instrument, records, fits and commits; coefficients travel from the
 * graph's display through the tool to the commit page, which writes them to the calibration store
 * as one undo step. Tests check the helper's state, the store and the undo stack after each move.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedSensor.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/calibration/InstrumentCalibrationCommitPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationCurveFitPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationIntroductionPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationMainOptionsPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationOptionsPage.h"
#include "CrossPlatform/calibration/InstrumentCalibrationStorePage.h"
#include "CrossPlatform/calibration/SSACalibrationChooseSensorsPage.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTreeWidgetItem>

#include <limits>
#include <memory>

namespace {

// A fixed date makes the button texts predictable; the tests format it with the same Qt::TextDate
// that the pages are expected to use.
const QDateTime PagesRecordDate(QDate(2026, 5, 6), QTime(9, 8, 7));

// The calibration tool of the page tool manager over a shown workbook, with the materials tester on
// port 1: slot 0 "Factory" and the local calibrations 4 ("First") and 5 ("Second", active).
class InstrumentCalibrationPagesTest : public CalibrationFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The workbook has to be running before the tool is fetched, because the tool comes from
        // the page tool manager and not from this fixture.
        ASSERT_NO_FATAL_FAILURE(Start());
        RegisterDisplays();
        mTester = Plug(1, QStringLiteral("Tester"), InstrumentSensor);
        ASSERT_NE(mTester, nullptr);
        mStore = StoreOf(mTester);
        // The last argument asks for an index and the result is the index given, so each assertion
        // makes sure that the record landed where the tests look for it.
        ASSERT_EQ(mStore->AddCalibrationRecord(
                      QStringLiteral("Factory"), { 1, 2 }, 0, 0, PagesRecordDate, false, 0),
            0);
        ASSERT_EQ(
            mStore->AddCalibrationRecord(QStringLiteral("First"), { 0.5 }, 0, 0, PagesRecordDate, false, 4),
            4);
        // Stored without a date and as the active one. That is why its button reads plain
        // "Second", where the others carry their date in brackets.
        ASSERT_EQ(
            mStore->AddCalibrationRecord(QStringLiteral("Second"), { 2 }, 0, 0, QDateTime(), true, 5), 5);
        mTool = PageToolManager::Instance()->GetCalibrationTool();
        mTool->show();
        mWizard = mTool->GetWizard();
        mHelper = mWizard->GetHelper();
    }
    void TearDown() override
    {
        // The workbook is stopped first, while the hub and the sensors of the base fixture still
        // exist.
        Stop();
        CalibrationFixture::TearDown();
    }
    // Gives null when the page has another class. The two instrument branches share page classes,
    // such as the main options on 8 and 17, so the id and not the class picks the branch.
    template <class Page> Page* PageOf(int id) const { return qobject_cast<Page*>(mWizard->Page(id)); }
    // From page 0 with the instrument chosen, Next after Next until the page is current.
    void Walk(const QUuid& instrument, int id)
    {
        ASSERT_TRUE(mWizard->SelectInstrument(instrument));
        // The steps are bounded, so a page that holds Next back ends in the failed assertion
        // below. The choices already made on the pages decide which branch the walk takes.
        for (int step = 0; step < CalibrationWizard::PageCount && mWizard->GetCurrentId() != id; ++step)
            mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), id);
    }
    QPushButton* Next() const { return mWizard->Button(ZNonModalWizard::NextButton); }
    bool NextFinishes() const
    {
        // One button serves as Next and as Finish, so its label is what tells them apart.
        return Next()->text() == ZNonModalWizard::DefaultButtonText(ZNonModalWizard::FinishText);
    }
    static QAction* ActionFor(QMenu* menu, int32_t index)
    {
        // Matches by the stored index, not by text, so a renamed calibration is still found. A
        // missing property reads as 0, the same as slot 0, so the tests look up nonzero indices
        // with it.
        for (QAction* action : menu->actions())
            if (action->property("instCalID").toInt() == index)
                return action;
        return nullptr;
    }
    CalibrationDisplayContainer* Container() const
    {
        return PageToolManager::Instance()->FindCalibrationDisplayContainer();
    }
    QString NameOf(int32_t index) const
    {
        QString name;
        // A missing record gives an empty name, so a comparison fails plainly instead of seeing a
        // leftover text.
        return mStore->GetRecordName(index, name) ? name : QString();
    }

    OrvikSensor* mTester = nullptr;
    Korvel::ICalibration* mStore = nullptr;
    CalibrationTool* mTool = nullptr;
    CalibrationWizard* mWizard = nullptr;
    CalibrationHelper* mHelper = nullptr;
    ScriptedAsker mAsker;
};

TEST_F(InstrumentCalibrationPagesTest, TheMainOptionsShowTheActiveLocalCalibrationAndSlotZero)
{
    Walk(mTester->GetEUID(), 8);
    auto* page = PageOf<InstrumentCalibrationMainOptionsPage>(8);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetAnewButton()->isChecked());
    EXPECT_EQ(page->GetLocalButton()->text(), QStringLiteral("Second"));
    EXPECT_EQ(page->GetChosenLocal(), 5);
    EXPECT_EQ(page->GetSlotButton()->text(),
        QStringLiteral("Factory (%1)").arg(PagesRecordDate.toString(Qt::TextDate)));
    EXPECT_EQ(page->GetChosenSlot(), 0);
    // All slots are offered, although slot 0 is the one filled so far.
    ASSERT_EQ(page->GetSlotMenu()->actions().size(), 4) << "the four slots";
    ASSERT_EQ(page->GetLocalMenu()->actions().size(), 2);
    QAction* active = ActionFor(page->GetLocalMenu(), 5);
    QAction* other = ActionFor(page->GetLocalMenu(), 4);
    ASSERT_TRUE(active && other);
    // The active calibration is marked as the menu's default entry, while the other one cannot
    // carry a check at all.
    EXPECT_EQ(page->GetLocalMenu()->defaultAction(), active);
    EXPECT_FALSE(other->isCheckable());
    EXPECT_FALSE(NextFinishes());

    // Choosing the other one checks "use local" and makes Next finish; the menu checks the active again.
    active->setChecked(false);
    other->trigger();
    EXPECT_TRUE(page->GetLocalRadio()->isChecked());
    EXPECT_EQ(page->GetChosenLocal(), 4);
    // Using an existing calibration needs no recording, so the pass ends here. Choosing to
    // calibrate anew turns the button back into Next.
    EXPECT_TRUE(NextFinishes());
    page->SlotOnShowLocalCalibrationNameMenu();
    EXPECT_TRUE(active->isChecked());
    page->GetAnewButton()->click();
    EXPECT_FALSE(NextFinishes());
    // An entry without an index changes no choice.
    QAction stray(QStringLiteral("stray"), nullptr);
    page->SlotLocalCalibrationNameMenuTriggered(&stray);
    EXPECT_EQ(page->GetChosenLocal(), 4);

    // Finishing with it makes it active.
    mWizard->next();
    EXPECT_EQ(mStore->GetActiveRecordId(), 4);
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(InstrumentCalibrationPagesTest, WithoutLocalCalibrationsOnlyTheLocalChoicesAreOff)
{
    // Both local records go, the active one included, which leaves the factory slot as the sole
    // calibration.
    for (int32_t index : { 4, 5 })
        ASSERT_TRUE(mStore->RemoveCalibrationRecord(index));
    Walk(mTester->GetEUID(), 8);
    auto* page = PageOf<InstrumentCalibrationMainOptionsPage>(8);
    EXPECT_FALSE(page->GetLocalRadio()->isEnabled());
    EXPECT_FALSE(page->GetLocalButton()->isEnabled());
    // No name may linger on the button from a calibration that was removed.
    EXPECT_TRUE(page->GetLocalButton()->text().isEmpty());
    EXPECT_FALSE(page->GetManageButton()->isEnabled());
    EXPECT_TRUE(page->GetSlotRadio()->isEnabled());
}

TEST_F(InstrumentCalibrationPagesTest, IgnoringKeepsRawValuesAndBrowsingTheOptionsLeavesThemAlone)
{
    Walk(mTester->GetEUID(), 8);
    auto* page = PageOf<InstrumentCalibrationMainOptionsPage>(8);
    page->GetIgnoreButton()->click();
    EXPECT_TRUE(NextFinishes());
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 0);
    // Raw values are a lasting choice, so the restart at the end of the pass must not reset them.
    EXPECT_TRUE(mHelper->UsesRawValues()) << "ignore stays after the restart";

    // Page 8 shows the choice; browsing to the options and back changes nothing.
    Walk(mTester->GetEUID(), 8);
    EXPECT_TRUE(page->GetIgnoreButton()->isChecked());
    // With raw values in use no local calibration counts as chosen, so the button shows no name.
    EXPECT_TRUE(page->GetLocalButton()->text().isEmpty());
    page->GetManageButton()->click();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 9);
    // Opening the options is just looking: raw values have to survive both the way in and the way
    // back.
    EXPECT_TRUE(mHelper->UsesRawValues());
    mWizard->back();
    EXPECT_TRUE(mHelper->UsesRawValues());

    // The recording part switches to raw values anyway and gives back what was there on leaving.
    const struct
    {
        bool rawBefore;
    } cases[] = { { true }, { false } };
    for (const auto& c : cases) {
        // Both starting states are tried. With false, raw values are on at page 12 and off again
        // at page 8; with true, they are on throughout, so restoring must not simply switch them
        // off.
        if (c.rawBefore)
            mHelper->SetUseRawValues();
        else
            mHelper->ClearUseRawValues();
        Walk(mTester->GetEUID(), 8);
        page->GetAnewButton()->click();
        mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), 12);
        EXPECT_TRUE(mHelper->UsesRawValues());
        // Goes one page deeper first. The step from 13 back to 12 stays inside the recording part,
        // and the second Back is the one that leaves it and restores the setting.
        mWizard->next();
        mWizard->back();
        mWizard->back();
        ASSERT_EQ(mWizard->GetCurrentId(), 8);
        EXPECT_EQ(mHelper->UsesRawValues(), c.rawBefore);
        // An abort on the recording part restores it as well.
        page->GetAnewButton()->click();
        mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), 12);
        // Leaving by abort takes another path than Back, so the restoring is checked for it too.
        emit mWizard->wizardAborted();
        EXPECT_EQ(mHelper->UsesRawValues(), c.rawBefore);
    }
}

TEST_F(InstrumentCalibrationPagesTest, RenamingValidatesTheNameAgainstEveryCalibration)
{
    Walk(mTester->GetEUID(), 8);
    PageOf<InstrumentCalibrationMainOptionsPage>(8)->GetManageButton()->click();
    mWizard->next();
    auto* options = PageOf<InstrumentCalibrationOptionsPage>(9);
    ASSERT_EQ(mWizard->GetCurrentId(), 9);
    // The options page starts on the active calibration, so renaming without a further choice acts
    // on record 5.
    EXPECT_EQ(mHelper->mWorkingCalibrationId, 5) << "the active one";
    EXPECT_EQ(options->GetCalibrationButton()->text(), QStringLiteral("Second"));
    options->GetRenameButton()->click();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 10);
    auto* rename = PageOf<InstrumentCalibrationRenamePage>(10);
    EXPECT_EQ(rename->GetNameField()->text(), QStringLiteral("Second"));
    // The field starts with the calibration's own name, which counts as taken, so Next has to wait
    // for an edit.
    EXPECT_FALSE(rename->IsComplete()) << "nothing is valid before an edit";

    const QString taken = ZResourceManager::GetString(12765);
    const QString tooLong = ZResourceManager::GetString(12766).arg(15);
    // A name must be free among local calibrations and slots alike, its own present name included,
    // and at most 15 characters long: 16 fail and 15 pass. Case matters, so "first" is free
    // although "First" exists.
    const struct
    {
        QString name;
        bool valid;
        QString message;
    } cases[] = {
        { QStringLiteral("Second"), false, taken },
        { QStringLiteral("First"), false, taken },
        { QStringLiteral("Factory"), false, taken },
        { QStringLiteral("Sixteen chars 16"), false, tooLong },
        { QStringLiteral("Fifteen chars15"), true, QString() },
        { QStringLiteral("first"), true, QString() },
    };
    for (const auto& c : cases) {
        rename->SlotTextEdited(c.name);
        EXPECT_EQ(rename->IsComplete(), c.valid) << c.name.toStdString();
        // isVisibleTo asks whether the label would show if its page did, so the answer does not
        // depend on the window being on screen.
        EXPECT_EQ(rename->GetMessageLabel()->isVisibleTo(rename), !c.valid) << c.name.toStdString();
        if (!c.valid)
            EXPECT_EQ(rename->GetMessageLabel()->text(), c.message) << c.name.toStdString();
    }
    // Puts the "taken" message up first, so that the empty name after it can be seen to block Next
    // while leaving the old message in place.
    rename->SlotTextEdited(QStringLiteral("Second"));
    rename->SlotTextEdited(QString());
    EXPECT_FALSE(rename->IsComplete());
    EXPECT_EQ(rename->GetMessageLabel()->text(), taken) << "an empty name says nothing new";
    EXPECT_EQ(rename->GetMessageLabel()->textFormat(), Qt::PlainText);

    // setText does not emit textEdited, so the slot is called by hand. The name has 13 characters
    // and stays within the limit, though it contains markup and an ampersand.
    rename->GetNameField()->setText(QStringLiteral("<b>B</b> & co"));
    rename->SlotTextEdited(rename->GetNameField()->text());
    ASSERT_TRUE(rename->IsComplete());
    mWizard->next();
    EXPECT_EQ(NameOf(5), QStringLiteral("<b>B</b> & co"));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);

    // The menus show the name as written.
    Walk(mTester->GetEUID(), 8);
    auto* main = PageOf<InstrumentCalibrationMainOptionsPage>(8);
    // Qt reads a single ampersand in a menu or button text as a shortcut mark, so it is doubled
    // for display. The stored name keeps one.
    EXPECT_EQ(ActionFor(main->GetLocalMenu(), 5)->text(), QStringLiteral("<b>B</b> && co"));
    EXPECT_EQ(main->GetLocalButton()->text(), QStringLiteral("<b>B</b> && co"));
}

TEST_F(InstrumentCalibrationPagesTest, ARenameWhileTheOptionsShowRefillsTheMenuAndKeepsTheChoice)
{
    Walk(mTester->GetEUID(), 8);
    PageOf<InstrumentCalibrationMainOptionsPage>(8)->GetManageButton()->click();
    mWizard->next();
    auto* options = PageOf<InstrumentCalibrationOptionsPage>(9);
    // Moves the choice off the active calibration, so that keeping it over the refill differs from
    // falling back to the default.
    ActionFor(options->GetMenu(), 4)->trigger();
    ASSERT_EQ(mHelper->mWorkingCalibrationId, 4);
    // Renamed through the helper and not through the rename page, so the options page stays
    // current and has to follow the change by itself.
    ASSERT_TRUE(mHelper->RenameInstrumentCalibration(4, QStringLiteral("Renamed")));
    EXPECT_EQ(mHelper->mWorkingCalibrationId, 4);
    EXPECT_EQ(options->GetCalibrationButton()->text(),
        QStringLiteral("Renamed (%1)").arg(PagesRecordDate.toString(Qt::TextDate)));
    // Undo changes the name from outside the page as well, and the button must follow in that
    // direction too.
    MainStack()->undo();
    EXPECT_EQ(options->GetCalibrationButton()->text(),
        QStringLiteral("First (%1)").arg(PagesRecordDate.toString(Qt::TextDate)));

    // Copying into a slot goes on to the store page, which lists the slots only.
    options->GetCopyButton()->click();
    EXPECT_TRUE(options->IsComplete());
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 11);
    auto* store = PageOf<InstrumentCalibrationStorePage>(11);
    ASSERT_EQ(store->GetSlotMenu()->actions().size(), 4);
    ActionFor(store->GetSlotMenu(), 2)->trigger();
    EXPECT_EQ(store->GetChosenSlot(), 2);
    // Fills the chosen slot from elsewhere while the page is open. Its menu is rebuilt, the choice
    // stays on slot 2, and the button takes the slot's new name.
    ASSERT_TRUE(mHelper->StoreInstrumentCalibration(5, 2));
    EXPECT_EQ(store->GetChosenSlot(), 2) << "kept over the refill";
    EXPECT_TRUE(store->GetSlotButton()->text().startsWith(QStringLiteral("Second")))
        << store->GetSlotButton()->text().toStdString();
    mWizard->next();
    // The pass stores the working calibration, record 4, over what was put into the slot a moment
    // ago.
    EXPECT_TRUE(NameOf(2).startsWith(QStringLiteral("First")));
}

TEST_F(InstrumentCalibrationPagesTest, TheRecordingPartDocksTheTestersDisplayAndTakesItAwayOnLeaving)
{
    Walk(mTester->GetEUID(), 12);
    CalibrationDisplayContainer* container = Container();
    ASSERT_NE(container, nullptr);
    CalibrateInstrumentDisplayWithToolButtons* display = container->GetInstrumentDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->objectName(), QStringLiteral("CalibrateMaterialsTesterDisplay"));
    EXPECT_TRUE(PageToolManager::Instance()->IsCalibrationDisplayVisible());
    // The container names the sensors being calibrated, here the tester alone; the stress-strain
    // display lists two.
    EXPECT_EQ(container->GetCalibrationSensors(), QList<QUuid> { mTester->GetEUID() });
    auto* intro = PageOf<InstrumentCalibrationIntroductionPage>(12);
    EXPECT_FALSE(intro->GetPicture()->pixmap(Qt::ReturnByValue).isNull())
        << intro->GetPictureName().toStdString();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Lets pending layout and paint events run before the book is grabbed into a picture.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Book().grab().save(folder + QStringLiteral("/CalibrationMaterialsTesterPass.png")));

    // Page 12 is the first of the recording part, so one step back to page 8 has to remove the
    // display again.
    mWizard->back();
    ASSERT_EQ(mWizard->GetCurrentId(), 8);
    EXPECT_TRUE(container->IsEmpty()) << "the display is deleted";
    EXPECT_FALSE(PageToolManager::Instance()->IsCalibrationDisplayVisible());

    // The steps as a person sees them, the tool out of the palette column that keeps it narrow.
    Walk(mTester->GetEUID(), 14);
    // The last step slides open on the program's time source.
    mClock->AdvanceMs(ZNonModalWizard::SlideMs + 50);
    QCoreApplication::processEvents();
    // Changing the parent makes the tool a window of its own and hides it, which is why it is
    // shown again below before it is grabbed.
    mTool->setParent(nullptr);
    mTool->resize(360, 760);
    mTool->show();
    QCoreApplication::processEvents();
    const QPixmap steps = mTool->grab();
    ASSERT_FALSE(steps.isNull());
    EXPECT_TRUE(steps.save(folder + QStringLiteral("/CalibrationRecordingSteps.png")));
}

TEST_F(InstrumentCalibrationPagesTest, NextWaitsForTheRecordingAndTheFitPageHidesItsEditor)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    // The bench's sensors stream nothing; the controller records all the same.
    control->SetAllowRecordingWithoutSensors(true);
    // A shared_ptr runs its deleter for a null pointer too, so the control is put back and cleaned
    // up even when an ASSERT leaves the test early.
    const std::shared_ptr<void> cleanup(nullptr, [control](void*) {
        control->SetAllowRecordingWithoutSensors(false);
        control->Cleanup();
    });
    Walk(mTester->GetEUID(), 13);
    EXPECT_TRUE(Next()->isEnabled());
    // Sets a common rate of 10 Hz before the run is started.
    control->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
    ZNumberedObjectID run;
    control->RecordNewRun(run);
    ASSERT_EQ(control->GetState(), ExperimentControls::Recording);
    // Next is held while recording, so the fit page cannot be reached with a run still growing,
    // and it is released as soon as the run stops.
    EXPECT_FALSE(Next()->isEnabled());
    control->Stop();
    EXPECT_TRUE(Next()->isEnabled());

    mWizard->next();
    auto* fit = PageOf<InstrumentCalibrationCurveFitPage>(14);
    ASSERT_EQ(mWizard->GetCurrentId(), 14);
    EXPECT_EQ(fit->GetEditorFrame()->objectName(), QStringLiteral("WizardEditorFrame"));
    EXPECT_TRUE(fit->GetEditorFrame()->isVisibleTo(fit));
    // Clearing the box hides the editor and setting it brings the editor back. Visibility is asked
    // relative to the page, not to the screen.
    fit->GetCheckBox()->setChecked(false);
    EXPECT_FALSE(fit->GetEditorFrame()->isVisibleTo(fit));
    fit->GetCheckBox()->setChecked(true);
    EXPECT_TRUE(fit->GetEditorFrame()->isVisibleTo(fit));
}

TEST_F(InstrumentCalibrationPagesTest, TheCommitNeedsAFitAndAddsTheActiveCalibrationWithTheRuns)
{
    Walk(mTester->GetEUID(), 15);
    auto* commit = PageOf<InstrumentCalibrationCommitPage>(15);
    const QString name = ZResourceManager::GetString(12777);
    EXPECT_EQ(commit->GetNameField()->text(), name);
    EXPECT_TRUE(commit->IsNameValid());
    // A valid name alone is not enough: page 15 also needs coefficients before Next is released.
    EXPECT_FALSE(commit->IsComplete()) << "no fit, no commit";
    EXPECT_FALSE(Next()->isEnabled());
    // The display sends each fit's coefficients; a fit over too few samples has none that count.
    mTool->SetCoefficients({ 1.0, std::numeric_limits<double>::quiet_NaN() });
    EXPECT_FALSE(Next()->isEnabled());
    mTool->SetCoefficients({ 0.5, 2.0, -1.0 });
    EXPECT_TRUE(Next()->isEnabled());
    // The graph's fit gone, the coefficients go with it.
    ASSERT_NE(Container()->GetInstrumentDisplay(), nullptr);
    // Reports the loss of the fit the way the graph's display does; it has to pass through the
    // tool and disable the commit page.
    Container()->GetInstrumentDisplay()->CurveFitChanged(nullptr);
    EXPECT_FALSE(commit->IsComplete());
    EXPECT_FALSE(Next()->isEnabled());
    mTool->SetCoefficients({ 0.5, 2.0, -1.0 });
    EXPECT_TRUE(Next()->isEnabled());
    EXPECT_TRUE(NextFinishes());
    // Recorded so that the commit has a calibration run to clear away and its undo one to bring
    // back.
    Record(CalibrationRunGroup, 1);
    ASSERT_EQ(GroupsOf(mStore), QList<int> { CalibrationRunGroup });

    // Earlier steps may already be on the stack, so the commit is measured against this count and
    // not against zero.
    const int steps = MainStack()->count();
    mWizard->next();
    ASSERT_EQ(MainStack()->count(), steps + 1);
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    const int32_t added = mStore->GetActiveRecordId();
    // The local records hold indices 4 and 5, so the new one has to come after them and overwrite
    // neither.
    EXPECT_GT(added, 5);
    EXPECT_EQ(NameOf(added), name);
    QVector<double> coefficients;
    mStore->GetRecordCoefficients(added, coefficients);
    EXPECT_EQ(coefficients, (QVector<double> { 0.5, 2.0, -1.0 }));
    // The runs served the calibration and go with the commit, in the same undo step that adds the
    // record.
    EXPECT_TRUE(GroupsOf(mStore).isEmpty());
    EXPECT_FALSE(mHelper->UsesRawValues()) << "the new calibration is used";
    EXPECT_TRUE(Container()->IsEmpty());
    MainStack()->undo();
    EXPECT_EQ(GroupsOf(mStore), QList<int> { CalibrationRunGroup });
    // One undo takes back all parts of the commit: the run returns and record 5 is active again.
    EXPECT_EQ(mStore->GetActiveRecordId(), 5);

    // Its name is taken now: the commit page says so and stays incomplete until another is typed.
    MainStack()->redo();
    Walk(mTester->GetEUID(), 15);
    // Good coefficients are given on purpose, so that the taken name is the sole reason why the
    // page is incomplete.
    mTool->SetCoefficients({ 1.0 });
    EXPECT_FALSE(commit->IsComplete());
    EXPECT_EQ(commit->GetMessageLabel()->text(), ZResourceManager::GetString(12765));
    commit->SlotTextEdited(QStringLiteral("Another"));
    EXPECT_TRUE(commit->IsComplete());
    // Back to the fit and forward again puts the default name back.
    mWizard->back();
    mWizard->next();
    // The typed name is dropped on re-entry. The default one is in the store since the redo, so
    // the page is incomplete once more.
    EXPECT_EQ(commit->GetNameField()->text(), name);
    EXPECT_FALSE(commit->IsComplete());
}

// The stress-strain apparatus (interface type 30) with one force and one rotary motion sensor.
class StressStrainPagesTest : public InstrumentCalibrationPagesTest
{
protected:
    void SetUp() override
    {
        InstrumentCalibrationPagesTest::SetUp();
        // The base SetUp may have given up early, and sensors must not be plugged into a half-made
        // fixture.
        if (HasFatalFailure())
            return;
        // Ports 2 and 3 are used because the tester stays on port 1; the last test but one in this
        // fixture's first case switches back to it.
        mForce = Plug(2, QStringLiteral("Dynamometer"), ForceSensor);
        mRotary = Plug(3, QStringLiteral("Rotary"), RotarySensor);
        ASSERT_TRUE(mForce && mRotary);
    }
    QUuid AddApparatus()
    {
        // The apparatus is added by an undoable command, which leaves a step on the stack; tests
        // that count steps clear the stack afterwards. A null id tells the caller that none
        // appeared.
        ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(30));
        Korvel::ISensor* apparatus = mHub->FindSensorById(ApparatusSensor);
        return apparatus ? apparatus->GetEUID() : QUuid();
    }
    QList<QTreeWidgetItem*> SensorItems() const
    {
        QList<QTreeWidgetItem*> items;
        ZTreeWidget* tree = PageOf<SSACalibrationChooseSensorsPage>(16)->GetTree()->GetTree();
        // The tree has two levels, and just the children are sensors; the top-level rows are left
        // out of the list.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                items.append(tree->topLevelItem(i)->child(j));
        return items;
    }
    void Check(QTreeWidgetItem* item, bool checked)
    {
        QCheckBox* box = PageOf<SSACalibrationChooseSensorsPage>(16)->GetTree()->CheckBoxOf(item);
        ASSERT_NE(box, nullptr);
        // Clicks instead of setting the state, so that the page handles it like a user's click. A
        // box that is already right is left alone, since a click would flip it.
        if (box->isChecked() != checked)
            box->click();
    }

    OrvikSensor* mForce = nullptr;
    OrvikSensor* mRotary = nullptr;
};

TEST_F(StressStrainPagesTest, AnUnambiguousPairPassesStraightOnAndTheCommitIsOneStep)
{
    const QUuid apparatus = AddApparatus();
    ASSERT_FALSE(apparatus.isNull());
    MainStack()->clear();
    ASSERT_TRUE(mWizard->SelectInstrument(apparatus));
    // One Next goes from page 0 to 17: page 16 finds exactly one force and one rotary motion
    // sensor, takes them and moves on.
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 17) << "page 16 chose the pair by itself";
    QUuid first;
    QUuid second;
    ASSERT_TRUE(mHelper->GetConstituents(first, second));
    // The order is fixed: the force sensor is the first constituent and the rotary motion sensor
    // the second.
    EXPECT_EQ(first, mForce->GetEUID());
    EXPECT_EQ(second, mRotary->GetEUID());
    auto* main = PageOf<InstrumentCalibrationMainOptionsPage>(17);
    EXPECT_EQ(main->GetSlotRadio(), nullptr) << "no slots on this side";

    mWizard->next();
    // Calibrating anew is the preset choice, so the walk passes over pages 18 and 19, which belong
    // to the options.
    ASSERT_EQ(mWizard->GetCurrentId(), 20);
    CalibrateInstrumentDisplayWithToolButtons* display = Container()->GetInstrumentDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->objectName(), QStringLiteral("CalibrateStressStrainDisplay"));
    EXPECT_EQ(Container()->GetCalibrationSensors().size(), 2);
    for (int id : { 21, 22, 23 }) {
        mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), id);
    }
    // Stands in for a fit, since nothing was recorded. Page 23 commits under the same condition as
    // page 15.
    mTool->SetCoefficients({ 1.0, 2.0 });
    ASSERT_TRUE(Next()->isEnabled());
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 0);
    ASSERT_EQ(MainStack()->count(), 1) << "constituents and calibration in one step";
    EXPECT_TRUE(Container()->IsEmpty());

    // Its options: delete finishes, rename goes on to page 19, and there is no copy into a slot.
    Walk(apparatus, 17);
    // The page pointer is still valid: the wizard reuses its pages over several passes.
    main->GetManageButton()->click();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 18);
    auto* options = PageOf<InstrumentCalibrationOptionsPage>(18);
    EXPECT_EQ(options->GetCopyButton(), nullptr);
    EXPECT_TRUE(options->IsComplete());
    options->GetDeleteButton()->click();
    EXPECT_TRUE(NextFinishes());
    // A next id of -1 marks the end of the pass, in line with the button that now reads Finish.
    EXPECT_EQ(options->NextId(), -1);
    options->GetRenameButton()->click();
    EXPECT_FALSE(NextFinishes());
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 19);

    // A materials-tester pass afterwards shows the tester's display over the tester's own tokens.
    Walk(mTester->GetEUID(), 12);
    display = Container()->GetInstrumentDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->objectName(), QStringLiteral("CalibrateMaterialsTesterDisplay"));
    ZDataToken independent;
    ZDataToken dependent;
    mHelper->GetInstrumentDataToken(independent, 7);
    mHelper->GetInstrumentDataToken(dependent, 6);
    // Index 0 holds the unit of the independent quantity and index 1 that of the dependent one,
    // and both have to come from the tester.
    EXPECT_EQ(mHelper->mNewCalibrationUnits[0], independent.GetUnitType());
    EXPECT_EQ(mHelper->mNewCalibrationUnits[1], dependent.GetUnitType());
    EXPECT_EQ(Container()->GetCalibrationSensors(), QList<QUuid> { mTester->GetEUID() });
}

TEST_F(StressStrainPagesTest, TwoForceSensorsWaitForTheUsersChoiceAndComingBackNeverAdvances)
{
    OrvikSensor* gauge = Plug(4, QStringLiteral("Gauge"), OtherForceSensor);
    ASSERT_NE(gauge, nullptr);
    mWizard->ResetSelection();
    // Set directly in the helper, so this test reaches page 16 without adding an apparatus.
    mHelper->mStressStrainChosen = true;
    mWizard->next();
    // With two force sensors the pair is ambiguous, so page 16 stays and waits instead of passing
    // on.
    ASSERT_EQ(mWizard->GetCurrentId(), 16);
    auto* page = PageOf<SSACalibrationChooseSensorsPage>(16);
    const QList<QTreeWidgetItem*> items = SensorItems();
    ASSERT_EQ(items.size(), 3) << "two force sensors, one rotary";
    EXPECT_FALSE(Next()->isEnabled());
    // Rows are found by the sensor id kept in their user data, so the order in the tree does not
    // matter.
    const auto itemOf = [&items](OrvikSensor* sensor) {
        for (QTreeWidgetItem* item : items)
            if (item->data(0, Qt::UserRole).toString() == sensor->GetEUID().toString())
                return item;
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    Check(itemOf(mForce), true);
    Check(itemOf(mRotary), true);
    EXPECT_TRUE(Next()->isEnabled());
    // Exactly one sensor of each sort is needed: Dynamometer with Rotary is fine, adding Gauge
    // makes two force sensors, and removing Dynamometer leaves a valid pair again.
    Check(itemOf(gauge), true);
    EXPECT_FALSE(Next()->isEnabled()) << "two force sensors";
    Check(itemOf(mForce), false);
    EXPECT_TRUE(Next()->isEnabled());
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 17);
    QUuid first;
    QUuid second;
    ASSERT_TRUE(mHelper->GetConstituents(first, second));
    EXPECT_EQ(first, gauge->GetEUID());

    // Coming back must not pass straight on again, or page 16 could not be reached with Back. The
    // old choice is dropped and Next stays off.
    mWizard->back();
    ASSERT_EQ(mWizard->GetCurrentId(), 16);
    EXPECT_TRUE(page->GetChosenFirst().isEmpty());
    EXPECT_FALSE(Next()->isEnabled()) << "until a check changes";
}

TEST_F(StressStrainPagesTest, AConstituentUnpluggedWhileRecordingEndsThePassWithoutACalibration)
{
    // The controller follows the hub, so that its settings let the unplugged sensor go.
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    const std::shared_ptr<void> cleanup(nullptr, [control](void*) { control->Cleanup(); });
    const QUuid apparatus = AddApparatus();
    ASSERT_FALSE(apparatus.isNull());
    // Removes the step that added the apparatus, so that the zero at the end speaks for the
    // interrupted pass alone.
    MainStack()->clear();
    Walk(apparatus, 21);
    ASSERT_NE(Container()->GetInstrumentDisplay(), nullptr);
    mAsker.Answer(QStringLiteral("CalibrationProbesLost"), ZAskButton::Ok);
    // Either constituent is enough to end the pass, since the apparatus cannot be calibrated with
    // one of them missing.
    ASSERT_TRUE(mHub->RemoveSensor(mRotary, false, nullptr));
    EXPECT_TRUE(mAsker.Requests().isEmpty()) << "nothing modal inside the hub's event";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mAsker.Requests().isEmpty(); }, 5000));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    EXPECT_TRUE(mHelper->mFirstConstituentUuid.isNull());
    EXPECT_TRUE(Container()->IsEmpty());
    // No step is left behind, unlike a user's own abort on a recording page, which leaves one to
    // undo.
    EXPECT_EQ(MainStack()->count(), 0);
}

// A materials tester on port 2 of a simulated sensor-bus interface, found by the hub's connection
// polls, whose port streams SampleCount samples at 10 Hz: force n volts and position 0.2 n + 0.01 n²
// metres at sample n.
class MaterialsTesterWalkTest : public InstrumentCalibrationPagesTest
{
protected:
    static constexpr int SampleCount = 20;
    // The index counts from zero, so 1 is the second port.
    static constexpr int Port = 1;

    void SetUp() override
    {
        // Fits report back on this thread's queue, as on the program's main thread.
        mQueue.Attach(QThread::currentThread());
        InstrumentCalibrationPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        mSimulated = std::make_shared<SimulatedSensorBusInterface>(Maker(), 2, 2);
        // Raw positions are sent in hundredths of a metre: sample 10 gives 20 * 10 + 10 * 10 =
        // 300, which is 3.0 metres, the same as Position(10).
        mSimulated->SetPortBytes(Port,
            MaterialsTesterDatasheet::Stream(
                SampleCount, [](int n) { return n; }, [](int n) { return 20 * n + n * n; }));
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        // The hub has to find the interface in one poll before the sensor on its port can turn up
        // in the next, hence the two rounds.
        mSimulated->SetSensor(Port, SimulatedSensor { MaterialsTesterDatasheet::SensorId, {}, {} });
        mHub->PollForConnections();
        mInstrument = dynamic_cast<OrvikSensor*>(mHub->FindSensorById(MaterialsTesterDatasheet::SensorId));
        ASSERT_NE(mInstrument, nullptr);
        mControl = ZExperimentControl::Instance();
        // Initialized once the tester is known to the hub.
        mControl->Initialize();
    }
    void TearDown() override
    {
        // Null when SetUp stopped early. The control is cleaned up before the base takes down the
        // workbook and the hub.
        if (mControl)
            mControl->Cleanup();
        InstrumentCalibrationPagesTest::TearDown();
    }
    static double Position(int n) { return 0.2 * n + 0.01 * n * n; }
    // Records as the recording page asks: the stream from its first sample period on, the hub's data
    // polls every 10 ms of test time until the position holds every sample. Next waits meanwhile.
    void RecordRun()
    {
        ZNumberedObjectID run;
        // A calibration recording makes no numbered run: the state tells that it records.
        const bool numbered = mControl->RecordNewRun(run);
        Q_UNUSED(numbered)
        ASSERT_EQ(mControl->GetState(), ExperimentControls::Recording);
        EXPECT_FALSE(Next()->isEnabled()) << "no Next while recording";
        // The stream may start later than the present test time. A start already in the past gives
        // a negative wait, and the clock is then left alone.
        const qint64 wait = mSimulated->StreamStartNs(Port) - mClock->NowNs();
        if (wait > 0)
            mClock->AdvanceNs(wait);
        // Twenty samples at 10 Hz take about two seconds of test time, so some 200 polls of 10 ms.
        // The limit of 10000 counts real milliseconds.
        const bool recorded = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                mHub->PollForData();
                ZDataSet* positions = RunOf(MaterialsTesterDatasheet::PositionMeasurement);
                // The data set does not exist until the first samples have arrived, so null means
                // "keep polling".
                return positions && positions->GetCount() >= uint32_t(SampleCount);
            },
            10000);
        // Stops before the result is judged, so that a run which came up short does not leave the
        // control recording.
        mControl->Stop();
        EXPECT_TRUE(recorded);
        EXPECT_TRUE(Next()->isEnabled());
    }
    // The measurement's calibration run.
    ZDataSet* RunOf(int measurement) const
    {
        OrvikMeasurement* found = mInstrument->FindMeasurementById(measurement);
        ZData::IDataMeasurement* data
            = found ? ZDataRepository::Instance()->GetMeasurement(found->GetEUID()) : nullptr;
        QList<ZDataSet*> dataSets;
        if (data)
            data->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        // The first data set in the calibration group is taken, and other runs of the measurement
        // are skipped. Null means that nothing has been recorded yet.
        for (ZDataSet* dataSet : qAsConst(dataSets))
            if (dataSet->GetDataGroup() == CalibrationRunGroup)
                return dataSet;
        return nullptr;
    }
    // The rows the graph draws of the run, position over force.
    static int RowsOnTheGraph(VNSelvakSpecialLineGraph* graph)
    {
        VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
        ZRenderSet* renderSet = plotArea ? plotArea->GetRenderSet(0) : nullptr;
        // -1 stands for a graph with nothing to draw, which no row count can equal, so callers can
        // poll with this while the renderers are being set up.
        if (!renderSet || renderSet->GetRenderers().isEmpty())
            return -1;
        return renderSet->GetRenderers().last()->GetBundle()->GetNumberOfRows();
    }
    // The graph's one fit switched on as its curve-fit property does; the fit's box once it ended.
    ICurveFitControls* FitOnTheGraph(VNSelvakSpecialLineGraph* graph)
    {
        // Works on a copy of the list: switching the check alone changes nothing until the list is
        // handed back through the property.
        ZCheckListWithStateType fits = graph->GetCurveFitList();
        fits.mIndex = 0;
        fits.mChecks[0] = true;
        graph->SetCurveFitsProperty(fits);
        auto* box = dynamic_cast<ZCurveFitDisplayItem*>(graph->ActiveCurveFitBox());
        // The fit's end comes home through this thread's queue.
        if (box)
            EXPECT_TRUE(WaitHandingOutEvents([box] {
                return !box->IsFitRunning() && box->IsFitSuccessful();
            })) << box->GetStatusName().toStdString();
        return box;
    }

    WinThreadWithMessageQueue mQueue;
    std::shared_ptr<SimulatedSensorBusInterface> mSimulated;
    OrvikSensor* mInstrument = nullptr;
    ZExperimentControl* mControl = nullptr;
};

// The tester's stream recorded on the recording page is the calibration run, drawn as its position over
// its force; the graph's own fit over it is the fit page's and, committed, the new calibration, in
// ascending powers. A fit taken off the graph leaves nothing to commit.
TEST_F(MaterialsTesterWalkTest, ARecordedRunsFitOnTheGraphBecomesTheStoredCalibration)
{
    // The recording part has to be entered first, because the display with the graph is created
    // there.
    Walk(mInstrument->GetEUID(), 12);
    CalibrateInstrumentDisplayWithToolButtons* display = Container()->GetInstrumentDisplay();
    ASSERT_NE(display, nullptr);
    VNSelvakSpecialLineGraph* graph = display->GetGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Container()->GetCalibrationSensors(), QList<QUuid> { mInstrument->GetEUID() });
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 13);

    // The same rate as the simulated stream, so each streamed sample becomes one recorded value.
    mControl->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
    ASSERT_NO_FATAL_FAILURE(RecordRun());
    ZDataSet* positions = RunOf(MaterialsTesterDatasheet::PositionMeasurement);
    ZDataSet* forces = RunOf(MaterialsTesterDatasheet::ForceMeasurement);
    ASSERT_TRUE(positions && forces);
    ASSERT_EQ(positions->GetCount(), uint32_t(SampleCount));
    ASSERT_EQ(forces->GetCount(), uint32_t(SampleCount));
    for (int n = 0; n < SampleCount; ++n) {
        ZDataValue force;
        ZDataValue position;
        ASSERT_EQ(forces->GetValue(uint32_t(n), force), ZData::NoError);
        ASSERT_EQ(positions->GetValue(uint32_t(n), position), ZData::NoError);
        EXPECT_DOUBLE_EQ(force.GetValue(), n) << "sample " << n;
        // Checks the unscaled values: a calibration applied while recording would be built into
        // the new one.
        EXPECT_NEAR(position.GetValue(), Position(n), 1e-9) << "raw values while calibrating, sample " << n;
    }

    // The graph's renderers align the run on the test clock.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The clock is moved on at each try, because the drawing depends on test time and
            // would not get further by waiting alone.
            mClock->AdvanceMs(50);
            return RowsOnTheGraph(graph) == SampleCount;
        },
        5000))
        << "the graph draws " << RowsOnTheGraph(graph) << " rows of the run";
    ICurveFitControls* fit = FitOnTheGraph(graph);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();
    // A constant, a linear and a square term are needed to describe the position, hence at least
    // three.
    ASSERT_GE(fit->GetCountOfShownParameters(), 3);
    // In ascending powers: no constant, 0.2 m per volt, 0.01 m per square volt, nothing beyond.
    const QList<double> expected { 0.0, 0.2, 0.01 };
    // The fit may have more terms than the three listed; value() then returns 0.0, so the higher
    // ones are expected to vanish.
    for (int i = 0; i < fit->GetCountOfShownParameters(); ++i)
        EXPECT_NEAR(fit->GetParameterResult(i), expected.value(i, 0.0), 1e-6) << "coefficient " << i;
    // The constant is held and not fitted, so its zero is exact by design and not a lucky result.
    EXPECT_TRUE(fit->IsParameterLocked(0)) << "the calibration curve runs through the origin";

    // The fit page's editor shows the graph's fit.
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 14);
    ICurveFitEditor* editor = PageOf<InstrumentCalibrationCurveFitPage>(14)->GetCurveFitEditor();
    ASSERT_NE(editor, nullptr);
    const QList<double> shown = editor->GetParameterValues();
    ASSERT_EQ(shown.size(), fit->GetCountOfShownParameters());
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i], expected.value(i, 0.0), 1e-6) << "coefficient " << i;

    // Fit taken off the graph, nothing to commit; fitted again, the commit stores it.
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 15);
    auto* commit = PageOf<InstrumentCalibrationCommitPage>(15);
    // No coefficients were set by hand in this test: those of the graph's fit have reached the
    // page by themselves.
    EXPECT_TRUE(commit->IsComplete());
    ZCheckListWithStateType off = graph->GetCurveFitList();
    off.mIndex = 0;
    off.mChecks[0] = false;
    // Taking the fit away must clear the coefficients at the tool, or the commit could store a
    // curve that is no longer on the graph.
    graph->SetCurveFitsProperty(off);
    EXPECT_EQ(graph->ActiveCurveFitBox(), nullptr);
    EXPECT_FALSE(commit->IsComplete());
    EXPECT_FALSE(Next()->isEnabled());
    // Fitting again over the same run releases the page without leaving it.
    ASSERT_NE(FitOnTheGraph(graph), nullptr);
    EXPECT_TRUE(commit->IsComplete());
    EXPECT_TRUE(NextFinishes());
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    // The calibration belongs to the position measurement, the dependent quantity of the fit, and
    // not to the force.
    Korvel::ICalibration* store = StoreOf(mInstrument, MaterialsTesterDatasheet::PositionMeasurement);
    ASSERT_NE(store, nullptr);
    const int32_t added = store->GetActiveRecordId();
    QString name;
    EXPECT_TRUE(store->GetRecordName(added, name));
    EXPECT_EQ(name, ZResourceManager::GetString(12777));
    QVector<double> stored;
    ASSERT_TRUE(store->GetRecordCoefficients(added, stored));
    // The stored list has as many terms as the editor showed, the locked constant included, so
    // each index still stands for its power.
    ASSERT_EQ(stored.size(), shown.size());
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_NEAR(stored[i], expected.value(i, 0.0), 1e-6) << "coefficient " << i;
}

} // namespace
