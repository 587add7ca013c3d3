// A teacher calibrates a voltage sensor of an interface on the hub at two known points: the
// calibration tool from the page's tool palette walks its wizard through both points, and finishing
// puts the new line on the sensor as one step that Edit > Undo takes back whole. Every step is a click
// or a key where a person makes it; the live reading is read as the page shows it.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/support/hardware/RecordingInterface.h"

#include "CrossPlatform/calibration/CalibrationChooseProbesPage.h"
#include "CrossPlatform/calibration/CalibrationCompletePage.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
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
        QCheckBox* box = probes->GetTree()->CheckBoxOf(first);
        ASSERT_NE(box, nullptr);
        probes->GetTree()->GetTree()->scrollToItem(first);
        ClickMark(box);
        ASSERT_TRUE(box->isChecked()) << "the sensor's box did not take the click";
        ASSERT_EQ(Next(wizard), TypePage);
        auto* type = dynamic_cast<CalibrationTypePage*>(wizard.CurrentPage());
        ASSERT_NE(type, nullptr);
        ClickMark(type->GetButton(TwoPointType));
        ASSERT_TRUE(type->GetButton(TwoPointType)->isChecked());
        ASSERT_EQ(Next(wizard), FirstPointPage);
    }
    // The raw input reads raw; the standard typed, the reading taken, and the wizard on to the next
    // page.
    void TakePoint(CalibrationWizard& wizard, double raw, double standard)
    {
        mBench->mRaw[mSensor->FindMeasurementById(FirstRaw)] = raw;
        auto* page = dynamic_cast<CalibrationPointPage*>(wizard.CurrentPage());
        ASSERT_NE(page, nullptr) << "not on a point page but on " << wizard.GetCurrentId();
        // Over the factory standard the field shows: a click into it, all of it selected, typed over.
        QTest::mouseClick(page->GetStandardEdit(), Qt::LeftButton);
        QTest::keyClick(page->GetStandardEdit(), Qt::Key_A, Qt::ControlModifier);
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
    // The review shows the new line's slope and offset where a person reads them.
    const double expectedSlope = (6.05 - 1.2) / (2.75 - 0.5);
    auto* complete = dynamic_cast<CalibrationCompletePage*>(wizard->CurrentPage());
    ASSERT_NE(complete, nullptr);
    ZTreeWidget* review = complete->GetReviewTree();
    QTreeWidgetItem* fresh = review->topLevelItem(0)->child(0)->child(1);
    ASSERT_NE(fresh, nullptr);
    const auto shown = [review](QTreeWidgetItem* row) {
        const QRect cell = review->visualItemRect(row);
        const QRect figure = review->visualRect(review->model()->index(row->parent()->indexOfChild(row), 1,
            review->model()->index(1, 0, review->model()->index(0, 0, review->model()->index(0, 0)))));
        return cell.isValid() && figure.left() >= 0 && figure.right() < review->viewport()->width();
    };
    EXPECT_EQ(fresh->child(0)->text(1), wizard->GetHelper()->FormatValue(expectedSlope));
    EXPECT_EQ(fresh->child(1)->text(1), wizard->GetHelper()->FormatValue(1.2 - expectedSlope * 0.5));
    EXPECT_TRUE(shown(fresh->child(0)) && shown(fresh->child(1)))
        << "the new line's figures are out of sight";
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
    ASSERT_TRUE(ChooseMenuEntry(*Window(), undo));
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->index(), steps);
    const std::pair<double, double> back = LineOf(*voltage);
    EXPECT_NEAR(back.first, factory.first, 1e-12);
    EXPECT_NEAR(back.second, factory.second, 1e-12);
}

} // namespace
