// A German session with the computer's microphone, as a teacher goes through it: the set-up tool, a
// table of the sound, the recording conditions, the calculator, the preferences and Page Setup. Every
// text they show is checked against the German table and catalog strings: none reads as the English
// text of a table, numbers have the German decimal comma, labels are not cut, and lengths are metric.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadPropertyDialog.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

constexpr int RecordingConditionsButton = 4;
constexpr int ExperimentDataPaletteIndex = 1;

class GermanScreensRoadTest : public RoadCalculator<RoadInGerman<RoadSoundFixture>>
{
protected:
    void ExpectGerman(const QStringList& texts, const char* where) const
    {
        EXPECT_EQ(mEnglish.In(texts), QStringList()) << where << " shows English";
    }
    // The measurement of the selector's menu whose entry begins so, chosen as a person chooses it; the
    // texts of the entries the menu showed on the way.
    QStringList ChooseFromTheMenuReading(ZDataSelectorGraphicsItem* selector, const QString& entry)
    {
        QStringList shown;
        ChooseFromTheMenuWhere(
            selector,
            [&shown, entry](const QAction& action) {
                shown << action.text();
                return action.text().startsWith(entry);
            },
            entry);
        return shown;
    }
    // The buttons of the widget whose text is wider than the room the button gives it.
    static QStringList CutLabels(QWidget& root)
    {
        QStringList cut;
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty() || !button->icon().isNull())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect room
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            if (needed > room.width())
                cut << QStringLiteral("%1 (%2 of %3 px)").arg(button->text()).arg(needed).arg(room.width());
        }
        return cut;
    }

    const EnglishOnlyTexts mEnglish;
};

TEST_F(GermanScreensRoadTest, TheScreensOfASoundRecordingReadInGerman)
{
    Window()->resize(1400, 900);
    Window()->show();
    // The check knows the English texts this session once showed.
    const QStringList once { "Built-in Sensors", "Built-in Microphone", "Sound Wave", "Time (s)",
        "Date and Time" };
    EXPECT_EQ(mEnglish.In(once), once);

    // The microphone switched on in the set-up tool.
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    HardwareSetupTool* setUpTool = PageToolManager::Instance()->GetHardwareSetupTool();
    EXPECT_TRUE(ToolPaletteAtRest());
    const QStringList setUp = ReadableTexts(*setUpTool);
    EXPECT_TRUE(setUp.contains(QStringLiteral("Eingebaute Sensoren"))) << setUp.join('|').toStdString();
    EXPECT_TRUE(setUp.contains(QStringLiteral("Eingebautes Mikrofon"))) << setUp.join('|').toStdString();
    ExpectGerman(setUp, "the set-up tool");
    SaveScreenshot(QStringLiteral("german-set-up"));
    PageToolPalette* tools = CurrentPage()->GetToolPalette();
    QTest::mouseClick(tools->GetButton(tools->PositionOfToolIndex(HardwareSetupToolIndex)), Qt::LeftButton);
    EXPECT_TRUE(ToolPaletteAtRest());
    // The experiment's clock measurements are named in German too.
    EXPECT_NE(MeasurementNamed(QStringLiteral("Datum und Uhrzeit")), nullptr);
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Date and Time")), nullptr);

    // The Experiment Data tool, opened and closed by its palette button.
    QTest::mouseClick(
        tools->GetButton(tools->PositionOfToolIndex(ExperimentDataPaletteIndex)), Qt::LeftButton);
    ExperimentDataView* dataView = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_TRUE(QTest::qWaitFor([dataView] { return dataView->isVisible(); }, 5000))
        << "Experiment Data did not open";
    EXPECT_TRUE(ToolPaletteAtRest());
    ExpectGerman(ReadableTexts(*dataView), "the Experiment Data tool");
    SaveScreenshot(QStringLiteral("german-experiment-data"));
    QTest::mouseClick(
        tools->GetButton(tools->PositionOfToolIndex(ExperimentDataPaletteIndex)), Qt::LeftButton);
    EXPECT_TRUE(ToolPaletteAtRest());
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ExpectGerman(ReadableTexts(*bar), "the control bar");

    // A table of the sound's time and wave, chosen from its columns' menus.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    QStringList menus = ChooseFromTheMenuReading(
        table->GetHeaderTable()->GetMeasurementSelector(0), QStringLiteral("Zeit"));
    menus << ChooseFromTheMenuReading(
        table->GetHeaderTable()->GetMeasurementSelector(1), QStringLiteral("Schallwelle"));
    ExpectGerman(menus, "the columns' menus");
    // A graph of the sound over time, its axes' measurements chosen from their menus.
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_TRUE(vertical && horizontal);
    QStringList axisMenus
        = ChooseFromTheMenuReading(vertical->GetDataSelector(), QStringLiteral("Schallwelle"));
    axisMenus << ChooseFromTheMenuReading(horizontal->GetDataSelector(), QStringLiteral("Zeit"));
    ExpectGerman(axisMenus, "the graph's axis menus");
    ExpectGerman({ vertical->GetSelectorText(), horizontal->GetSelectorText() }, "the graph's axes");
    const QStringList headers { table->GetHeaderTable()->GetMeasurementSelector(0)->GetText(),
        table->GetHeaderTable()->GetMeasurementSelector(1)->GetText() };
    EXPECT_TRUE(headers.at(0).startsWith(QStringLiteral("Zeit"))) << headers.join('|').toStdString();
    EXPECT_TRUE(headers.at(1).startsWith(QStringLiteral("Schallwelle"))) << headers.join('|').toStdString();
    ExpectGerman(headers, "the table's columns");
    SaveScreenshot(QStringLiteral("german-table"));

    // Recording Conditions: a stop after a time, which the dialog shows with the German comma.
    QToolButton* conditions = bar->GetButton(RecordingConditionsButton);
    ASSERT_TRUE(conditions && conditions->isVisible() && conditions->isEnabled());
    QString delayShown;
    QStringList dialogTexts;
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        ChooseInComboByKeys(EditorOfDialogRow<QComboBox>(
                                dialog, QStringLiteral("Stoppbedingung"), QStringLiteral("Bedingung")),
            QStringLiteral("Zeit"));
        QAbstractSpinBox* delay = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                delay = EditorOfDialogRow<QAbstractSpinBox>(
                    dialog, QStringLiteral("Stoppbedingung"), QStringLiteral("Stoppen nach"));
                return delay != nullptr;
            },
            2000);
        delayShown = delay ? delay->text() : QString();
        dialogTexts = ReadableTexts(dialog);
        if (QLineEdit* field = delay ? delay->findChild<QLineEdit*>() : nullptr) {
            QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("2,5"));
            QTest::keyClick(field, Qt::Key_Return);
            delayShown += QLatin1Char('|') + delay->text();
        }
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(conditions, Qt::LeftButton, Qt::NoModifier, conditions->rect().center());
    EXPECT_EQ(delayShown, QStringLiteral("0,000 s|2,500 s"));
    ExpectGerman(dialogTexts, "the recording conditions");

    // The calculator, slid open by its palette button: every label whole.
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    SaveScreenshot(QStringLiteral("german-calculator"));
    ExpectGerman(ReadableTexts(*calculator), "the calculator");
    EXPECT_EQ(CutLabels(*calculator), QStringList());

    // The preferences name the workbook as its menu does.
    const QStringList preferenceTexts = ReadThePreferences();
    ExpectGerman(preferenceTexts, "the preferences");
    QString workbookMenu;
    for (QAction* title : Window()->menuBar()->actions()) {
        if (title->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Arbeits")))
            workbookMenu = title->text().remove(QLatin1Char('&'));
    }
    EXPECT_EQ(workbookMenu, QStringLiteral("Arbeitsbuch"));
    EXPECT_FALSE(preferenceTexts.filter(workbookMenu).isEmpty()) << preferenceTexts.join('|').toStdString();
    EXPECT_TRUE(preferenceTexts.filter(QStringLiteral("Arbeitsmappe")).isEmpty())
        << preferenceTexts.filter(QStringLiteral("Arbeitsmappe")).join('|').toStdString();

    // Page Setup measures the margins in millimetres.
    int unit = -1;
    QString margin;
    mAsker->AnswerDialog(QStringLiteral("PageSetup"), [&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        if (auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo")))
            unit = units->currentIndex();
        if (auto* left = dialog.findChild<QWidget*>(QStringLiteral("leftMargin")))
            margin = left->property("text").toString();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPageSetup")));
    EXPECT_EQ(unit, int(QPageLayout::Millimeter)) << "Page Setup measures in unit " << unit;
    EXPECT_TRUE(margin.startsWith(QStringLiteral("25,4"))) << margin.toStdString();

    EXPECT_EQ(MissingTextLines(), QStringList());
}

} // namespace
