/*
 * Drives the calibration wizard from outside, page by page, and checks which page comes next, what
 * the helper has stored and what reaches the sensor, the interface or the undo stack. The fixture
 * plugs simulated sensors into an interface whose raw readings the test sets, then moves with
 * restart, next and back and presses the pages' own buttons. Sensors have to be plugged before the
 * restart that is meant to offer them. Time comes from a test clock and dialogs from a scripted
 * asker, so delays and questions are settled inside the test.
 */
#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calibration/CalibrationBlankCuvettePage.h"
#include "CrossPlatform/calibration/CalibrationChooseMeasurementPage.h"
#include "CrossPlatform/calibration/CalibrationChooseProbesPage.h"
#include "CrossPlatform/calibration/CalibrationCompletePage.h"
#include "CrossPlatform/calibration/CalibrationEditConstantsPage.h"
#include "CrossPlatform/calibration/CalibrationNoUndoWarningPage.h"
#include "CrossPlatform/calibration/CalibrationPointPage.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationTypePage.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidgetItem>

namespace {

// A calibrating interface whose sensors read the raw values the test sets.
class LiveInterface : public CalibratingInterface
{
public:
    LiveInterface(CallJournal& journal)
        : CalibratingInterface(journal, QStringLiteral("L"))
    {
    }
    // A measurement without an entry reads 0.0, so tests that never call SetRaw take all their
    // points at raw 0.
    double ReadSingleSample(OrvikMeasurement* measurement) override { return mRaw.value(measurement, 0.0); }
    bool RunDeviceCalibration() override
    {
        // The three calibration overrides only record the call and report success. Tests compare
        // the records to prove that a command went out once, with which flag, or not at all.
        ++mDeviceCalibrations;
        return true;
    }

    bool RunDeviceCalibrationWithFlag(bool flag) override
    {
        mFlaggedCalibrations.append(flag);
        return true;
    }
    bool SendInterfaceCalibration(bool zero) override
    {
        mInterfaceCalibrations.append(zero);
        return true;
    }

    // Keyed by the measurement pointer, so an entry belongs to one plugged sensor's measurement
    // and two sensors of the same kind can read differently.
    QMap<OrvikMeasurement*, double> mRaw;
    int mDeviceCalibrations = 0;
    QList<bool> mInterfaceCalibrations;
    QList<bool> mFlaggedCalibrations;
};

class CalibrationPagesTest : public CalibrationFixture
{
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        mLive = new LiveInterface(mJournal);
        mHub->AppendInterface(mLive);
        // The interface is in the hub and connected before its channels are built, and the tool is
        // created last, when the interface it is to work with already exists.
        mLive->SetConnected(true);
        ASSERT_TRUE(mLive->BuildChannels(InterfaceId));
        mTool = std::make_unique<CalibrationTool>();
        mWizard = mTool->GetWizard();
        mHelper = mWizard->GetHelper();
        // The delay is static and so shared by all point pages. At 0 a taken point moves the
        // wizard on before TakePoint returns, which lets most tests check the next page id without
        // advancing the clock.
        CalibrationPointPage::SetAdvanceDelayMs(0);
    }
    void TearDown() override
    {
        // Being static, the delay would otherwise stay at 0 for tests that run later in the same
        // process.
        CalibrationPointPage::SetAdvanceDelayMs(CalibrationPointPage::AdvanceDelayMs);
        // The tool goes before the base fixture takes down what it was built on. mWizard and
        // mHelper dangle from here on.
        mTool.reset();
        CalibrationFixture::TearDown();
    }
    OrvikSensor* PlugLive(int port, const QString& name, int sensorId = ProbeSensor)
    {
        return Plug(port, name, sensorId, mLive);
    }
    // Measurement id 0 holds the raw reading in these sensors; the calibrated quantity is looked
    // up under another id, LevelMeasurement. The value takes effect at the next sample, so it is
    // set before TakePoint.
    void SetRaw(OrvikSensor* sensor, double value) { mLive->mRaw[sensor->FindMeasurementById(0)] = value; }
    // Gives null when the page under that id has another type, and callers use the result
    // unchecked. Page ids in these tests: 0 measurement, 1 probes, 2 type, 3 no-undo warning, 4
    // and 5 the two points, 6 complete, 7 constants, 24 and 25 the cuvette's blank and standard.
    template <typename Page> Page* PageAt(int id) { return dynamic_cast<Page*>(mWizard->Page(id)); }
    // Restarts on the sensors plugged now and ticks every probe of page 1.
    void StartAndTickAll()
    {
        mWizard->restart();
        mWizard->next();
        // With a single ordinary probe the wizard has already passed page 1 with that probe
        // ticked, so there is nothing left to click.
        if (mWizard->GetCurrentId() != 1)
            return;
        auto* probes = PageAt<CalibrationChooseProbesPage>(1);
        QTreeWidgetItem* top = probes->GetTree()->GetTree()->topLevelItem(0);
        // A failed assertion here, as in TakePoint, leaves only the helper. The test itself
        // carries on, so callers check the page id or probe count afterwards.
        ASSERT_NE(top, nullptr);
        probes->GetTree()->CheckBoxOf(top)->click();
    }
    // Takes the current readings as the point with that standard.
    void TakePoint(const QString& standard)
    {
        auto* page = dynamic_cast<CalibrationPointPage*>(mWizard->CurrentPage());
        ASSERT_NE(page, nullptr);
        // The order matters: the standard is typed and the live values are refreshed before the
        // button is pressed, so the point pairs this standard with the raw value set last.
        page->GetStandardEdit()->setText(standard);
        page->RefreshLiveValues();
        page->GetUseButton()->click();
    }

    // Answers are queued by question key before the step that asks. Requests() keeps growing
    // through a test, so a test with several questions compares sizes rather than totals.
    ScriptedAsker mAsker;
    LiveInterface* mLive = nullptr;
    std::unique_ptr<CalibrationTool> mTool;
    // Both pointers are borrowed from mTool and are valid only while it lives.
    CalibrationWizard* mWizard = nullptr;
    CalibrationHelper* mHelper = nullptr;
};

TEST_F(CalibrationPagesTest, EachTypeVisitsItsPages)
{
    PlugLive(1, QStringLiteral("A"));
    PlugLive(2, QStringLiteral("B"));
    struct Case
    {
        int button;
        QList<int> visited;
    };
    // Type 1 takes both points, type 2 only the one on page 4, type 3 only the one on page 5, and
    // type 6 goes straight to the review. Page 3 is in none of the lists, since these probes are
    // not calibrated on the device.
    const Case cases[] = {
        { 1, { 0, 1, 2, 4, 5, 6 } },
        { 2, { 0, 1, 2, 4, 6 } },
        { 3, { 0, 1, 2, 5, 6 } },
        { 6, { 0, 1, 2, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QList<int> visited;
        // Connected before the restart, so the recorded list begins with page 0. It is
        // disconnected in each round because the lambda refers to a list local to that round.
        const auto connection = QObject::connect(
            mWizard, &ZNonModalWizard::currentIdChanged, [&visited](int id) { visited.append(id); });
        StartAndTickAll();
        ASSERT_EQ(mWizard->GetCurrentId(), 1);
        EXPECT_EQ(mHelper->GetProbeCount(), 2);
        mWizard->next();
        PageAt<CalibrationTypePage>(2)->GetButton(c.button)->setChecked(true);
        mWizard->next();
        // Ends as soon as the current page is no longer a point page. The limit of 3 keeps a
        // wizard that fails to advance from looping forever; the page list then shows the mistake.
        for (int step = 0; step < 3 && dynamic_cast<CalibrationPointPage*>(mWizard->CurrentPage()); ++step)
            TakePoint(QString::number(step + 1));
        QObject::disconnect(connection);
        EXPECT_EQ(visited, c.visited);
    }
    // Finishing a review changes nothing.
    Korvel::ICalibration* probe = nullptr;
    // The last case was type 6, so the wizard still stands on page 6 with no new points taken.
    // Going on from there must push no undo command and must return to page 0.
    ASSERT_TRUE(mHelper->GetProbe(0, &probe));
    const CalibrationPoints before = PointsOf(probe);
    EXPECT_TRUE(PageAt<CalibrationCompletePage>(6)->IsReviewOnly());
    mWizard->next();
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_EQ(PointsOf(probe).mStandard2, before.mStandard2);
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationPagesTest, OneProbeIsTickedAndAdvancesTwoProbesWait)
{
    PlugLive(1, QStringLiteral("A"));
    mWizard->restart();
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 2) << "a single probe is taken and the page moves on";
    auto* probes = PageAt<CalibrationChooseProbesPage>(1);
    QTreeWidgetItem* top = probes->GetTree()->GetTree()->topLevelItem(0);
    // The row's text starts with string 11888 for one probe and with string 11889 for two, so the
    // wording follows the number of probes.
    EXPECT_TRUE(probes->GetTree()->CheckBoxOf(top)->text().startsWith(ZResourceManager::GetString(11888)));
    EXPECT_EQ(mHelper->GetProbeCount(), 1);

    PlugLive(2, QStringLiteral("B"));
    mWizard->restart();
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 1);
    // The row is fetched again after the restart instead of reusing the earlier pointer, which may
    // belong to a tree filled before the second probe was plugged.
    top = probes->GetTree()->GetTree()->topLevelItem(0);
    EXPECT_TRUE(probes->GetTree()->CheckBoxOf(top)->text().startsWith(ZResourceManager::GetString(11889)));
    // The choice made in the first pass must not carry over: with two probes nothing is ticked
    // until the user does it, and the page is incomplete.
    EXPECT_EQ(mHelper->GetProbeCount(), 0);
    EXPECT_FALSE(probes->IsComplete());
}

TEST_F(CalibrationPagesTest, TheStepAdvancesHalfASecondLaterUnlessTheUserWentBack)
{
    // Puts back the real delay that SetUp replaced with 0; this has to happen before the point is
    // taken.
    CalibrationPointPage::SetAdvanceDelayMs(CalibrationPointPage::AdvanceDelayMs);
    PlugLive(1, QStringLiteral("A"));
    mWizard->restart();
    mWizard->next();
    // The first next passes page 1 by itself, as there is one probe, and lands on page 2. This one
    // accepts the type selected by default, which leads to the first point.
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    auto* page = PageAt<CalibrationPointPage>(4);
    TakePoint(QStringLiteral("1"));
    EXPECT_TRUE(page->IsComplete());
    EXPECT_FALSE(page->GetCheckIcon()->isHidden());
    // One millisecond short of the delay must leave the page alone, and the single millisecond
    // after it must move it, which pins the exact limit.
    mClock->AdvanceMs(CalibrationPointPage::AdvanceDelayMs - 1);
    EXPECT_EQ(mWizard->GetCurrentId(), 4);
    mClock->AdvanceMs(1);
    EXPECT_EQ(mWizard->GetCurrentId(), 5);

    mWizard->back();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    TakePoint(QStringLiteral("1"));
    // Leaves page 4 while the advance for the new point is still pending. Going back must cancel
    // it, or the timer would later push the user off whatever page is open.
    mWizard->back();
    EXPECT_EQ(mWizard->GetCurrentId(), 2);
    EXPECT_FALSE(page->IsAdvancePending());
    // Twice the delay is long enough for an advance that was left pending to fire.
    mClock->AdvanceMs(CalibrationPointPage::AdvanceDelayMs * 2);
    EXPECT_EQ(mWizard->GetCurrentId(), 2) << "no late jump from another page";
}

TEST_F(CalibrationPagesTest, AStandardThatDoesNotReadAsANumberTakesNoPoint)
{
    PlugLive(1, QStringLiteral("A"));
    mWizard->restart();
    mWizard->next();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    TakePoint(QStringLiteral("abc"));
    EXPECT_EQ(mWizard->GetCurrentId(), 4);
    EXPECT_FALSE(PageAt<CalibrationPointPage>(4)->IsComplete());
}

TEST_F(CalibrationPagesTest, TheCompletePageShowsBothLinesAndFinishingIsOneUndoableStep)
{
    OrvikSensor* sensor = PlugLive(1, QStringLiteral("A"));
    Korvel::ICalibration* probe = LevelOf(sensor);
    mWizard->restart();
    mWizard->next();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    // The points become raw 0 with standard 1 and raw 2 with standard 5, so the new line has slope
    // (5 - 1) / (2 - 0) = 2 and offset 1.
    SetRaw(sensor, 0.0);
    TakePoint(QStringLiteral("1"));
    ASSERT_EQ(mWizard->GetCurrentId(), 5);
    SetRaw(sensor, 2.0);
    TakePoint(QStringLiteral("5"));
    ASSERT_EQ(mWizard->GetCurrentId(), 6);

    auto* page = PageAt<CalibrationCompletePage>(6);
    EXPECT_TRUE(page->IsComplete());
    EXPECT_TRUE(page->GetWarningLabel()->isHidden());
    QTreeWidgetItem* measurement = page->GetReviewTree()->topLevelItem(0)->child(0);
    ASSERT_EQ(measurement->childCount(), 2);
    const auto row
        = [measurement](int line, int index) { return measurement->child(line)->child(index)->text(1); };
    // The current calibration runs through (0, 0) and (10, 10), hence slope 1 and offset 0.
    EXPECT_EQ(row(0, 0), mHelper->FormatValue(1.0));
    EXPECT_EQ(row(0, 1), mHelper->FormatValue(0.0));
    EXPECT_EQ(row(1, 0), mHelper->FormatValue(2.0));
    EXPECT_EQ(row(1, 1), mHelper->FormatValue(1.0));
    page->RefreshLiveValues();
    // The raw value is still 2 from the second point, so the new line gives 2 * 2 + 1 = 5.
    EXPECT_EQ(row(1, 2), mHelper->FormatValue(5.0)) << "the new line applied to the live raw 2";
    // In the tool's narrow column, under a sensor of a long name, every figure is in sight.
    page->GetReviewTree()->topLevelItem(0)->setText(
        0, QStringLiteral("Dual Voltage Sensor RQ940 P1 and RQ940 P2"));
    mTool->resize(360, 760);
    mTool->show();
    // Lets the show and resize events run, so that the rectangles below come from the final
    // layout.
    QCoreApplication::processEvents();
    ZTreeWidget* tree = page->GetReviewTree();
    for (int line = 0; line < 2; ++line)
        for (int index = 0; index < 3; ++index) {
            // The index is built from the inside out: sensor row 0, its measurement row 0, then
            // the line, then the figure in column 1. visualRect answers in viewport coordinates,
            // which is why it is compared with the viewport's width.
            const QRect figure = tree->visualRect(tree->model()->index(index, 1,
                tree->model()->index(line, 0, tree->model()->index(0, 0, tree->model()->index(0, 0)))));
            // Across: within the column the tree has (it grows downwards with its rows).
            EXPECT_TRUE(figure.left() >= 0 && figure.right() < tree->viewport()->width())
                << line << " " << index << ": " << figure.left() << ".." << figure.right() << " of "
                << tree->viewport()->width();
        }

    // Moving on from page 6 applies the points. They must arrive as one command, so that a single
    // undo brings back the old second point (10, 10).
    mWizard->next();
    ASSERT_EQ(MainStack()->count(), 1);
    CalibrationPoints now = PointsOf(probe);
    EXPECT_DOUBLE_EQ(now.mStandard2, 5.0);
    MainStack()->undo();
    now = PointsOf(probe);
    EXPECT_DOUBLE_EQ(now.mMeasured2, 10.0);
    EXPECT_DOUBLE_EQ(now.mStandard2, 10.0);
}

TEST_F(CalibrationPagesTest, TheOffsetPointKeepsTheSlope)
{
    OrvikSensor* sensor = PlugLive(1, QStringLiteral("A"));
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    // Type 2 asks for one point only, so page 4 leads directly to page 6.
    PageAt<CalibrationTypePage>(2)->GetButton(2)->setChecked(true);
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    SetRaw(sensor, 3.0);
    TakePoint(QStringLiteral("5"));
    ASSERT_EQ(mWizard->GetCurrentId(), 6);
    double offset = 0.0;
    // The slope stays 1 and the point (3, 5) fixes the offset at 5 - 3 = 2.
    EXPECT_DOUBLE_EQ(mHelper->ComputeLine(1, 0, offset), 1.0) << "the current slope of (0, 0), (10, 10)";
    EXPECT_DOUBLE_EQ(offset, 2.0);
    // The second point is derived, not measured: on the new line x + 2, raw 8 gives 10, the second
    // standard the sensor had before.
    EXPECT_DOUBLE_EQ(mHelper->GetMeasuredValue(0, false), 8.0);
}

TEST_F(CalibrationPagesTest, ASensorWithFactoryStandardsTakesThemWhateverTheEntrySays)
{
    PlugLive(1, QStringLiteral("F"), FactoryStandardsSensor);
    mWizard->restart();
    mWizard->next();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    double measured1 = 0.0;
    double standard1 = 0.0;
    double measured2 = 0.0;
    double standard2 = 0.0;
    ASSERT_TRUE(mHelper->GetFactoryPoints(0, measured1, standard1, measured2, standard2));
    // The typed 7 has to be ignored at both points in favour of the sensor's own standards. The
    // flag in GetStandardValue selects the first point when true and the second when false.
    TakePoint(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(mHelper->GetStandardValue(0, true), standard1);
    TakePoint(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(mHelper->GetStandardValue(0, false), standard2);
    // If the first factory standard happened to be 7, the checks above could not tell it from the
    // typed value.
    EXPECT_NE(standard1, 7.0);
}

TEST_F(CalibrationPagesTest, CoincidingPointsBlockFinishAndWarn)
{
    PlugLive(1, QStringLiteral("A"));
    mWizard->restart();
    mWizard->next();
    mWizard->next();
    // No raw value is set, so both points are (0, 1). Equal raw values leave a division by zero in
    // the slope, so no line exists and the page must not let the user finish.
    TakePoint(QStringLiteral("1"));
    TakePoint(QStringLiteral("1"));
    ASSERT_EQ(mWizard->GetCurrentId(), 6);
    auto* page = PageAt<CalibrationCompletePage>(6);
    EXPECT_FALSE(page->IsComplete());
    EXPECT_FALSE(page->GetWarningLabel()->isHidden());
    EXPECT_FALSE(mWizard->Button(ZNonModalWizard::NextButton)->isEnabled());
}

TEST_F(CalibrationPagesTest, OnDeviceProbesOfferTheirKindsGoThroughTheWarningAndAFailedWriteTakesNoPoint)
{
    // Plugged without mLive, so this sensor is on the fixture's default interface and SetRaw has
    // no part in this test.
    Plug(1, QStringLiteral("Oxygen"), OnDeviceSensor);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    auto* type = PageAt<CalibrationTypePage>(2);
    // Buttons count from 1 and the array from 0. Here types 2 and 6 are the ones not on offer.
    const bool enabled[] = { true, false, true, true, true, false };
    for (int button = 1; button <= CalibrationTypePage::ButtonCount; ++button)
        EXPECT_EQ(type->GetButton(button)->isEnabled(), enabled[button - 1]) << button;
    type->GetButton(1)->setChecked(true);
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 3);
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    auto* page = PageAt<CalibrationPointPage>(4);
    // Read-only stops typing, but setText from code still fills the field, and that is how the
    // standards below get in.
    EXPECT_TRUE(page->GetStandardEdit()->isReadOnly());
    // The sensor takes only 0 and 100.
    page->GetStandardEdit()->setText(QStringLiteral("50"));
    // The write of 50 is refused, so the page must look as if nothing had been pressed: no check
    // icon, not complete, no move.
    page->GetUseButton()->click();
    EXPECT_EQ(mWizard->GetCurrentId(), 4);
    EXPECT_TRUE(page->GetCheckIcon()->isHidden());
    EXPECT_FALSE(page->IsComplete());
    // While an experiment records, the point cannot be taken.
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_NE(control, nullptr);
    // Raises the state event directly, so the page reacts without an experiment being run. State 2
    // disables the button and state 0 enables it again.
    const auto change = [control](int state) {
        ExperimentControls::ZExperimentControlEventArgs arguments(ZNumberedObjectID(), 0, state, 0, 0, false);
        control->StateChanged.Raise(*control, arguments);
    };
    change(2);
    EXPECT_FALSE(page->GetUseButton()->isEnabled());
    change(0);
    EXPECT_TRUE(page->GetUseButton()->isEnabled());

    // The refused write must not block the page: an accepted value afterwards takes the point as
    // usual.
    page->GetStandardEdit()->setText(QStringLiteral("0"));
    page->GetUseButton()->click();
    EXPECT_EQ(mWizard->GetCurrentId(), 5) << "on-device points advance at once";
}

TEST_F(CalibrationPagesTest, TheFirstPageChoosesTheQuantityOrSaysThereIsNothing)
{
    auto* page = PageAt<CalibrationChooseMeasurementPage>(0);
    mWizard->restart();
    // With nothing plugged, the button carries the message itself and cannot open a menu.
    EXPECT_EQ(page->GetButton()->text(), ZResourceManager::GetString(12727));
    EXPECT_FALSE(page->GetButton()->isEnabled());
    EXPECT_FALSE(page->IsComplete());

    PlugLive(1, QStringLiteral("A"));
    Plug(2, QStringLiteral("C"), ConstantsSensor);
    mWizard->restart();
    EXPECT_TRUE(page->IsComplete());
    EXPECT_TRUE(page->GetButton()->isEnabled());
    QAction* constants = nullptr;
    for (QAction* action : page->GetMenu()->actions()) {
        // Entries for a constants sensor are told apart from quantities by the srctID property,
        // which holds the sensor's id. Only one such sensor is plugged, so the loop finds a single
        // candidate.
        if (action->property("srctID").isValid())
            constants = action;
    }
    ASSERT_NE(constants, nullptr);
    EXPECT_TRUE(constants->text().startsWith(ZResourceManager::GetString(12794).arg(QStringLiteral("C"))));
    // Calls the handler directly instead of opening the menu, which would wait for a user.
    // Choosing constants clears the quantity id, and the page then leads to 7 instead of the probe
    // page.
    page->OnMeasurementMenuTriggered(constants);
    EXPECT_EQ(mHelper->mGenericMeasurementId, 0);
    EXPECT_FALSE(mHelper->mConstantsSensorUuid.isNull());
    EXPECT_EQ(page->NextId(), 7);
}

TEST_F(CalibrationPagesTest, FixedStandardReadingsOutsideTheirRangeWarnAndAreTaken)
{
    OrvikSensor* sensor = PlugLive(1, QStringLiteral("Cell"), FixedStandardsSensor);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    auto* type = PageAt<CalibrationTypePage>(2);
    const bool enabled[] = { true, false, true, true, true, true };
    for (int button = 1; button <= CalibrationTypePage::ButtonCount; ++button)
        EXPECT_EQ(type->GetButton(button)->isEnabled(), enabled[button - 1]) << button;
    type->GetButton(1)->setChecked(true);
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 4);
    struct Case
    {
        double reading;
        bool warned;
    };
    // Both limits belong to the range: 15.5 and 26.2 pass silently, while 15.49 and 26.21, a
    // hundredth outside, ask.
    const Case cases[] = { { 15.49, true }, { 15.5, false }, { 26.2, false }, { 26.21, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        // The point is taken in each case, warned or not, so from the second round on the wizard
        // stands on page 5 and has to go back before it can take another.
        if (mWizard->GetCurrentId() == 5)
            mWizard->back();
        ASSERT_EQ(mWizard->GetCurrentId(), 4);
        const int asked = mAsker.Requests().size();
        // An answer is queued only when a question is expected, and the count is taken from the
        // size before the point, so each round is judged by itself.
        if (c.warned)
            mAsker.Answer(QStringLiteral("CalibrationReadingOutOfRange"), ZAskButton::Ok);
        SetRaw(sensor, c.reading);
        TakePoint(QStringLiteral("0"));
        EXPECT_EQ(mAsker.Requests().size() - asked, c.warned ? 1 : 0);
        EXPECT_DOUBLE_EQ(mHelper->GetMeasuredValue(0, true), c.reading) << "the point is taken";
    }
}

TEST_F(CalibrationPagesTest, SelfCalibratingSensorsCalibrateOnLeavingAndTheRestGoesOn)
{
    PlugLive(1, QStringLiteral("Self"), SelfCalibratingSensor);
    PlugLive(2, QStringLiteral("A"));
    mAsker.Answer(QStringLiteral("CalibrationDeviceCalibrated"), ZAskButton::Ok);
    StartAndTickAll();
    ASSERT_EQ(mHelper->GetProbeCount(), 2);
    // Ticking the probe must not start its calibration; that happens when the page is left.
    EXPECT_EQ(mLive->mDeviceCalibrations, 0);
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 2);
    EXPECT_EQ(mLive->mDeviceCalibrations, 1);
    // The self-calibrating probe is finished and drops out of the selection, so the ordinary one
    // moves up to index 0 and continues to the type page.
    EXPECT_EQ(mHelper->GetProbeCount(), 1);
    EXPECT_EQ(mHelper->GetProbeSensorId(0), ProbeSensor);
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mText,
        ZResourceManager::GetString(13177) + QStringLiteral("\n\n") + ZResourceManager::GetString(13178));
}

TEST_F(CalibrationPagesTest, OnlyFlaggedSelfCalibratingProbesFinishOnTheProbePage)
{
    PlugLive(1, QStringLiteral("Self"), FlaggedSelfCalibratingSensor);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 1) << "a wireless probe waits for the user";
    auto* probes = PageAt<CalibrationChooseProbesPage>(1);
    // The lone probe is ticked, as an ordinary one would be, but the page does not move on by
    // itself. The calibration starts only when the user presses the button.
    EXPECT_EQ(mHelper->GetProbeCount(), 1);
    // -1 means that no page follows. With nothing but self-calibrating probes, the probe page is
    // the last one, and its next button carries the finishing text.
    EXPECT_EQ(probes->NextId(), -1);
    EXPECT_EQ(mWizard->Button(ZNonModalWizard::NextButton)->text(), ZResourceManager::GetString(5023));
    mAsker.Answer(QStringLiteral("CalibrationDeviceCalibrated"), ZAskButton::Ok);
    mWizard->next();
    // One call with false, made through the flagged function and not the plain device calibration.
    EXPECT_EQ(mLive->mFlaggedCalibrations, QList<bool> { false });
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(42379));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationPagesTest, TheInterfaceCalibrationIsSentOnlyWhenThePassFinishes)
{
    PlugLive(1, QStringLiteral("Link"), InterfaceCalibratedSensor);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    auto* type = PageAt<CalibrationTypePage>(2);
    // Type 4 is preselected and type 1 is hidden for this sensor. Page 2 is already the last page,
    // so its button shows the same string 5023 as the finishing probe page.
    EXPECT_TRUE(type->GetButton(4)->isChecked());
    EXPECT_FALSE(type->GetButton(4)->isHidden());
    EXPECT_TRUE(type->GetButton(1)->isHidden());
    EXPECT_FALSE(type->GetButton(5)->isHidden());
    EXPECT_EQ(mWizard->Button(ZNonModalWizard::NextButton)->text(), ZResourceManager::GetString(5023));

    // Starting again, from the tool or the wizard, sends nothing.
    mTool->ResetSelection();
    mWizard->restart();
    // Both ways of starting over leave page 2, where moving forward would send the calibration, so
    // the record must still be empty.
    EXPECT_TRUE(mLive->mInterfaceCalibrations.isEmpty());

    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    mAsker.Answer(QStringLiteral("CalibrationInterfaceCalibrated"), ZAskButton::Ok);
    // Only this forward step from page 2 finishes the pass; it sends one calibration with false,
    // reports it and returns to page 0.
    mWizard->next();
    EXPECT_EQ(mLive->mInterfaceCalibrations, QList<bool> { false });
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(42440));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationPagesTest, AFactoryReturnOfAnOnDeviceProbeEndsOnTheWarning)
{
    Plug(1, QStringLiteral("Oxygen"), OnDeviceSensor);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    PageAt<CalibrationTypePage>(2)->GetButton(5)->setChecked(true);
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 3);
    auto* warning = PageAt<CalibrationNoUndoWarningPage>(3);
    // A factory return needs no points, so the warning is where the change is committed, while a
    // two-point calibration passes through the same page on its way to page 4.
    EXPECT_TRUE(warning->IsCommitPage());
    EXPECT_TRUE(warning->GetPrompt()->text().startsWith(QStringLiteral("Oxygen")));
    // The prompt contains the sensor's name. As plain text, a name with markup characters is shown
    // literally instead of being formatted.
    EXPECT_EQ(warning->GetPrompt()->textFormat(), Qt::PlainText);
    mWizard->next();
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationPagesTest, TheConstantsPageShowsUpToFourAndAppliesOnlyThose)
{
    struct Case
    {
        int sensorId;
        int rows;
    };
    // A sensor with three constants fills three rows. One with more is cut off at four, and the
    // rest must stay untouched.
    const Case cases[] = { { ConstantsSensor, 3 }, { ManyConstantsSensor, 4 } };
    int port = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensorId);
        OrvikSensor* sensor = Plug(port++, QStringLiteral("K"), c.sensorId);
        mWizard->restart();
        auto* first = PageAt<CalibrationChooseMeasurementPage>(0);
        for (QAction* action : first->GetMenu()->actions()) {
            // The first sensor stays plugged in the second round, so the menu may hold two
            // constants entries, and the one for this round is found by its id.
            if (QUuid(action->property("srctID").toString()) == sensor->GetEUID())
                first->OnMeasurementMenuTriggered(action);
        }
        mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), 7);
        auto* page = PageAt<CalibrationEditConstantsPage>(7);
        EXPECT_EQ(page->GetPrompt()->text(), ZResourceManager::GetString(12796));
        // All rows exist at all times; those beyond the sensor's constants are hidden rather than
        // removed.
        for (int row = 0; row < CalibrationEditConstantsPage::RowCount; ++row)
            EXPECT_EQ(page->GetEdit(row)->isHidden(), row >= c.rows) << row;
        // Read before the page is left, because the ids are needed afterwards to look up what was
        // written. Row and list position correspond.
        const QVector<QUuid> shown = page->GetShownConstants();
        ASSERT_EQ(shown.size(), c.rows);
        for (int row = 0; row < c.rows; ++row)
            page->GetEdit(row)->setText(QString::number(10 * (row + 1)));
        const int before = MainStack()->count();
        mWizard->next();
        // However many rows were edited, they are applied as one undo step.
        EXPECT_EQ(MainStack()->count(), before + 1);
        for (int row = 0; row < c.rows; ++row) {
            double value = 0.0;
            ASSERT_TRUE(mHelper->GetConstantValue(shown.at(row), value));
            EXPECT_DOUBLE_EQ(value, 10.0 * (row + 1)) << row;
        }
        if (c.sensorId == ManyConstantsSensor) {
            double fifth = 0.0;
            // Measurement 9 is the constant that found no row. The rows were given 10, 20, 30 and
            // 40, so an unchanged 5 shows that it was not written.
            ASSERT_TRUE(mHelper->GetConstantValue(sensor->FindMeasurementById(9)->GetEUID(), fifth));
            EXPECT_DOUBLE_EQ(fifth, 5.0) << "the constant not shown keeps its value";
        }
    }
}

TEST_F(CalibrationPagesTest, ABlankThenAStandardCalibrateTheCuvetteUnlessTheyReadTheSame)
{
    OrvikSensor* cuvette = PlugLive(1, QStringLiteral("Cuvette"), CuvetteSensor);
    struct Case
    {
        double standardReading;
        bool applied;
    };
    const Case cases[] = { { 0.8, true }, { 0.2, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standardReading);
        // Emptied in each round, so the count of 1 at the end belongs to this round alone.
        MainStack()->clear();
        ASSERT_TRUE(mWizard->SelectInstrument(cuvette->GetEUID()));
        mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), 24);
        auto* blank = PageAt<CalibrationBaseCuvettePage>(24);
        EXPECT_FALSE(blank->IsCommitPage());
        SetRaw(cuvette, 0.2);
        blank->GetCalibrateButton()->click();
        // Pressing the button does not complete the page. The blank counts only after the settling
        // time has passed on the clock.
        EXPECT_FALSE(blank->IsComplete());
        mClock->AdvanceMs(CalibrationHelper::CuvetteSettleMs);
        EXPECT_TRUE(blank->IsComplete());
        EXPECT_FALSE(blank->GetCheckIcon()->isHidden());
        // The blank page has its own delay, which SetUp does not set to 0, so the clock has to be
        // advanced once more before page 25 opens.
        mClock->AdvanceMs(CalibrationBlankCuvettePage::AdvanceDelayMs);
        ASSERT_EQ(mWizard->GetCurrentId(), 25) << "the standard follows by itself";
        auto* standard = PageAt<CalibrationBaseCuvettePage>(25);
        SetRaw(cuvette, c.standardReading);
        standard->GetCalibrateButton()->click();
        mClock->AdvanceMs(CalibrationHelper::CuvetteSettleMs);
        // With a blank of 0.2, a standard of 0.8 gives two different readings and completes the
        // page. A standard of 0.2 equals the blank, so no slope can be formed and the note appears
        // instead.
        EXPECT_EQ(standard->IsComplete(), c.applied);
        EXPECT_EQ(standard->GetEqualNote()->isHidden(), c.applied);
        if (!c.applied) {
            // The refused pass is dropped here, since a page that is not complete cannot be
            // finished.
            mWizard->ResetSelection();
            continue;
        }
        mWizard->next();
        EXPECT_EQ(MainStack()->count(), 1);
    }
}

TEST_F(CalibrationPagesTest, AProbeWhoseQuantityChangesStartsThePassAgain)
{
    OrvikSensor* sensor = PlugLive(1, QStringLiteral("A"));
    ZData::ISensorMeasurement* source = ZDataRepository::Instance()->GetSensorMeasurement(
        sensor->FindMeasurementById(LevelMeasurement)->GetEUID());
    ASSERT_NE(source, nullptr);
    mWizard->restart();
    mWizard->next();
    ASSERT_EQ(mWizard->GetCurrentId(), 2);
    // The event carries the previous quantity, while the source keeps its present one. Passing the
    // present type as the previous one therefore describes a change of unit alone.
    const auto raise = [source](int previous) {
        ZData::ZDataSourceGenericTypeUnitChangedArgs arguments(source, previous, 0);
        ZDataRepository::Instance()->DataSourceGenericTypeUnitChanged.Raise(
            *ZDataRepository::Instance(), arguments);
    };
    // Only the unit changed: nothing happens.
    raise(source->GetGenericType());
    EXPECT_EQ(mWizard->GetCurrentId(), 2);
    // Any previous type that differs from the present one will do. Points taken for the old
    // quantity would no longer fit, so the wizard returns to page 0.
    raise(source->GetGenericType() + 1);
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

} // namespace
