// A teacher calibrates a voltage sensor of an interface on the hub at two known points: the
// calibration tool from the page's tool palette walks its wizard through both points, and finishing
// puts the new line on the sensor as one step that Undo takes back whole.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/hardware/RecordingInterface.h"

#include "CrossPlatform/calibration/CalibrationChooseProbesPage.h"
#include "CrossPlatform/calibration/CalibrationPointPage.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationTypePage.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItem>
#include <QUndoStack>

namespace {

constexpr int CalibrationToolIndex = 2;
// The universal interface's catalog entry, and its dual voltage sensor: two voltages, each a
// two-point line over its raw input, (0, 0) and (10, 10) from the factory.
constexpr int InterfaceType = 13;
constexpr int DualVoltageSensor = 235;
constexpr int FirstVoltage = 2;
constexpr int FirstRaw = 0;
// The wizard's pages on the way of a two-point calibration, and the type page's choice of it.
constexpr int ProbesPage = 1;
constexpr int TypePage = 2;
constexpr int FirstPointPage = 4;
constexpr int CompletePage = 6;
constexpr int TwoPointType = 1;

// An interface whose sensors read the raw values the test sets, as a single read of the wizard asks.
class BenchInterface : public RecordingInterface
{
public:
    explicit BenchInterface(CallJournal& journal)
        : RecordingInterface(journal, QStringLiteral("Bench"), InterfaceType)
    {
    }
    double ReadSingleSample(OrvikMeasurement* measurement) override { return mRaw.value(measurement, 0.0); }
    QMap<OrvikMeasurement*, double> mRaw;
};

class CalibrationRoadTest : public RoadFixture
{
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        if (HasFatalFailure())
            return;
        mBench = new BenchInterface(mJournal);
        OrvikHardware::Instance()->AppendInterface(mBench);
        mBench->SetConnected(true);
        ASSERT_TRUE(mBench->BuildChannels(InterfaceType));
        mSensor = mBench->PlaceSensor(DualVoltageSensor, 0);
        ASSERT_NE(mSensor, nullptr);
        // Its plug is in both ports it takes.
        for (OrvikInterfaceChannel* channel : mBench->GetOrvikChannels().mid(0, mSensor->GetInputCount()))
            channel->SetPlugged(true);
        mSensor->Announce();
    }

    // The calibration tool opened by a click on its button of the page's tool palette.
    CalibrationWizard* OpenTheCalibrationTool()
    {
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        QAbstractButton* button
            = palette ? palette->GetButton(palette->PositionOfToolIndex(CalibrationToolIndex)) : nullptr;
        EXPECT_NE(button, nullptr) << "the tool palette has no calibration button";
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        CalibrationTool* tool = PageToolManager::Instance()->GetCalibrationTool();
        EXPECT_NE(tool, nullptr);
        if (!tool)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([tool] { return tool->isVisible(); }, 5000)) << "the tool did not open";
        return tool->GetWizard();
    }
    // A click on the button once the palette's slide (on the test clock) has given it its place.
    void Click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, button] {
                mClock->AdvanceMs(50);
                return !button->visibleRegion().isEmpty();
            },
            5000))
            << "the button never showed: " << button->text().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Next, and the wizard's page once the step (on the test clock) is through.
    int Next(CalibrationWizard& wizard)
    {
        const int from = wizard.GetCurrentId();
        Click(wizard.Button(ZNonModalWizard::NextButton));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return wizard.GetCurrentId() != from;
            },
            2000))
            << "Next stayed on page " << from;
        return wizard.GetCurrentId();
    }
    // The sensor's first voltage ticked on the probes page, a line through two points chosen, then on
    // to the first point.
    void WalkToTheFirstPoint(CalibrationWizard& wizard)
    {
        wizard.restart();
        ASSERT_EQ(Next(wizard), ProbesPage);
        auto* probes = dynamic_cast<CalibrationChooseProbesPage*>(wizard.Page(ProbesPage));
        ASSERT_NE(probes, nullptr);
        QTreeWidgetItem* first = probes->GetTree()->GetTree()->topLevelItem(0);
        while (first && first->childCount() > 0)
            first = first->child(0);
        ASSERT_NE(first, nullptr) << "the probes page lists no sensor";
        probes->GetTree()->CheckBoxOf(first)->click();
        ASSERT_EQ(Next(wizard), TypePage);
        auto* type = dynamic_cast<CalibrationTypePage*>(wizard.CurrentPage());
        ASSERT_NE(type, nullptr);
        type->GetButton(TwoPointType)->click();
        ASSERT_EQ(Next(wizard), FirstPointPage);
    }
    // The raw input reads raw; the standard typed, the reading taken, and the wizard on to the next
    // page.
    void TakePoint(CalibrationWizard& wizard, double raw, double standard)
    {
        mBench->mRaw[mSensor->FindMeasurementById(FirstRaw)] = raw;
        auto* page = dynamic_cast<CalibrationPointPage*>(wizard.CurrentPage());
        ASSERT_NE(page, nullptr) << "not on a point page but on " << wizard.GetCurrentId();
        // Over the factory standard the field shows.
        page->GetStandardEdit()->selectAll();
        QTest::keyClicks(page->GetStandardEdit(), QString::number(standard));
        ASSERT_EQ(page->GetStandardEdit()->text(), QString::number(standard));
        const int from = wizard.GetCurrentId();
        // The live reading refreshes on the page's timer.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return page->GetLiveEdit()->text().toDouble() == raw;
            },
            5000))
            << page->GetLiveEdit()->text().toStdString();
        Click(page->GetUseButton());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return wizard.GetCurrentId() != from;
            },
            5000))
            << "the point was not taken";
    }
    Korvel::ICalibration* Voltage() const
    {
        OrvikMeasurement* voltage = mSensor->FindMeasurementById(FirstVoltage);
        return voltage ? voltage->GetCalibration() : nullptr;
    }
    // The line through the calibration's two points: slope and offset.
    static std::pair<double, double> LineOf(Korvel::ICalibration& calibration)
    {
        double measured1 = 0, standard1 = 0, measured2 = 0, standard2 = 0;
        calibration.GetCalibrationPoint1(measured1, standard1);
        calibration.GetCalibrationPoint2(measured2, standard2);
        const double slope = (standard2 - standard1) / (measured2 - measured1);
        return { slope, standard1 - slope * measured1 };
    }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    BenchInterface* mBench = nullptr;
    OrvikSensor* mSensor = nullptr;
};

TEST_F(CalibrationRoadTest, TwoKnownPointsGiveTheNewLineInOneStepThatUndoTakesBack)
{
    Window()->show();
    Korvel::ICalibration* voltage = Voltage();
    ASSERT_NE(voltage, nullptr);
    const std::pair<double, double> factory = LineOf(*voltage);
    CalibrationWizard* wizard = OpenTheCalibrationTool();
    ASSERT_NE(wizard, nullptr);
    WalkToTheFirstPoint(*wizard);

    // A cell of 0.5 V read as 1.2 V, one of 2.75 V as 6.05 V.
    TakePoint(*wizard, 0.5, 1.2);
    TakePoint(*wizard, 2.75, 6.05);
    ASSERT_EQ(wizard->GetCurrentId(), CompletePage);
    QUndoStack* stack = MainStack();
    ASSERT_NE(stack, nullptr);
    const int steps = stack->count();
    Next(*wizard);
    ASSERT_EQ(stack->count(), steps + 1) << "finishing is one undo step";
    const std::pair<double, double> line = LineOf(*voltage);
    const double slope = (6.05 - 1.2) / (2.75 - 0.5);
    EXPECT_NEAR(line.first, slope, 1e-9);
    EXPECT_NEAR(line.second, 1.2 - slope * 0.5, 1e-9);

    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->index(), steps);
    const std::pair<double, double> back = LineOf(*voltage);
    EXPECT_NEAR(back.first, factory.first, 1e-12);
    EXPECT_NEAR(back.second, factory.second, 1e-12);
}

} // namespace
