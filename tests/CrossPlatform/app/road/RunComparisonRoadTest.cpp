// A class's runs compared in a table as a teacher does it: five 2 s runs of the computer's sound
// input, each louder than the last, named "Group 1" to "Group 5" in Experiment Data. A table shows two
// runs of the sound side by side, each column its run; its menus list each group once; a second table
// lists the runs' numbers and names; a run's Properties button shows its properties; Delete Last Run
// asks before each run it takes. The same after Save As and Open.
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/support/QtPrinters.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QMenu>

namespace {

class RunComparisonRoadTest : public RoadRunsFixture
{
protected:
    static constexpr int DeleteLastRunButton = 5;
    // The runs' names as Experiment Data gave them, and as the story renames them.
    QStringList mNames { "Group 1", "Group 2", "Group 3", "Group 4", "Group 5" };

    template <class Content> QList<Content*> DisplaysOfThePage() const
    {
        QList<Content*> found;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* content = qobject_cast<Content*>(item->GetContentWidget()))
                found << content;
        }
        return found;
    }
    VNDataTable* TableFromThePalette()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
    // The menu entry of a run parameter: "Name" is a trial's and a run's parameter.
    static std::function<bool(const QAction&)> RunParameter(const QString& name)
    {
        return [name](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            return action.text() == name && menu && menu->title() == QLatin1String("More Run Parameters");
        };
    }
    // The column's cells at the first, a middle and the last row of the run, as the column formats
    // them, and the row after the run empty.
    void ExpectTheRunInTheColumn(
        const VNDataTable& table, int column, const RecordedRun& run, const char* which)
    {
        SCOPED_TRACE(which);
        ZDataContentTable* content = table.GetContentTable();
        ZData::IDataBundlenD* bundle = table.GetDataBundle();
        const int last = run.mValues.size() - 1;
        EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() > last; }))
            << content->GetUsedRowCount() << " rows for " << run.mValues.size() << " samples";
        ZNumberFormatter format = bundle->GetInputNumberFormatter(content->GetColumnInfo(column).inputIndex);
        for (int row : { 0, last / 2, last })
            EXPECT_EQ(content->GetCellText(row, column), format.FormatValue(run.mValues[row]))
                << "row " << row;
        if (content->GetUsedRowCount() > last + 1)
            EXPECT_EQ(content->GetCellText(last + 1, column), QString()) << "past the run";
    }
    // The sound's table: Group 5 in column 1, Group 2 in column 2, the header naming each run.
    void ExpectTheSoundTable(const VNDataTable& table, const char* when)
    {
        SCOPED_TRACE(when);
        ZDataHeaderTable* header = table.GetHeaderTable();
        for (int column : { 0, 1 })
            EXPECT_EQ(header->GetMeasurementSelector(column)->GetText(), mSound->GetLongName());
        EXPECT_EQ(header->GetRunSelector(0)->GetText(), GroupName(4));
        EXPECT_EQ(header->GetRunSelector(1)->GetText(), GroupName(1));
        ExpectTheRunInTheColumn(table, 0, mRuns[4], "column 1");
        ExpectTheRunInTheColumn(table, 1, mRuns[1], "column 2");
    }
    // The table of the runs' parameters: a row per run, its number and its name.
    void ExpectTheParameterTable(const VNDataTable& table, const char* when)
    {
        SCOPED_TRACE(when);
        ZDataContentTable* content = table.GetContentTable();
        EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() == ClassRunCount; }))
            << content->GetUsedRowCount() << " rows";
        QStringList numbers;
        QStringList names;
        for (int row = 0; row < ClassRunCount; ++row)
            numbers << content->GetCellText(row, 0);
        EXPECT_EQ(numbers, (QStringList { "1", "2", "3", "4", "5" }));
        EXPECT_TRUE(SettleUntil([&] {
            names.clear();
            for (int row = 0; row < ClassRunCount; ++row)
                names << content->GetCellText(row, 1);
            return names == mNames;
        })) << qPrintable(names.join(", "));
    }
    // Group 3's Properties button in Experiment Data: the dialog shows its name, times, symbol and
    // colour; a new name typed over the old one in Run Name and OK: Experiment Data's row of the run and
    // the parameter table's cell of its name show the new name.
    void RenameTheRunInItsProperties(const VNDataTable& parameters, const QString& name, const char* when)
    {
        SCOPED_TRACE(when);
        ExperimentDataSensors* page = OpenExperimentData();
        ASSERT_NE(page, nullptr);
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), ClassRunCount);
        const QString before = mNames[2];
        QStringList labels;
        QStringList fields;
        bool typed = false;
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            QLineEdit* runName = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("propertyLabel"))) {
                if (!label->isVisible())
                    continue;
                labels << label->text();
                const int y = label->mapTo(&dialog, QPoint()).y();
                for (QLineEdit* field : label->parentWidget()->findChildren<QLineEdit*>()) {
                    if (label->text() == QLatin1String("Run Name") && field->isVisible()
                        && std::abs(field->mapTo(&dialog, QPoint()).y() - y) < label->height())
                        runName = field;
                }
            }
            for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
                if (field->isVisible())
                    fields << field->text();
            }
            // The dialog is a window of its own.
            const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/run-properties.png")));
            EXPECT_NE(runName, nullptr) << "the dialog shows no Run Name to type into";
            if (runName) {
                QTest::mouseClick(runName, Qt::LeftButton, Qt::NoModifier, runName->rect().center());
                QTest::keyClick(runName, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(runName, name);
                typed = true;
            }
            return ClickDialogButton(dialog, QDialogButtonBox::Ok);
        });
        const int asked = mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size();
        ASSERT_NO_FATAL_FAILURE(ClickRunProperties(*page, runs[2]));
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size(), asked + 1)
            << "the Properties button opened nothing";
        EXPECT_EQ(labels, (QStringList { "Start Time", "Stop Time", "Run Name", "Run Symbol", "Run Color" }));
        EXPECT_TRUE(fields.contains(before)) << qPrintable(fields.join(", "));
        ASSERT_TRUE(typed);
        mNames[2] = name;
        EXPECT_EQ(runs[2]->GetName(), name);
        QTreeWidgetItem* row = page->GetDataSetItem(runs[2]);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(SettleUntil([&] { return row->text(0) == name; }))
            << "Experiment Data shows " << qPrintable(row->text(0));
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(ExperimentDataToolIndex, PageToolManager::Instance()->GetExperimentDataView()));
        ASSERT_NO_FATAL_FAILURE(ExpectTheParameterTable(parameters, "renamed"));
    }
    // Delete Last Run asks about Group 5 by its name: declined, the run stays; confirmed, it goes, and
    // Ctrl+Z brings it back.
    void ExpectDeleteLastRunToAsk(const char* when)
    {
        SCOPED_TRACE(when);
        PageControlBar* bar = CurrentPage()->GetControlBar();
        ASSERT_NE(bar, nullptr);
        QToolButton* button = bar->GetButton(DeleteLastRunButton);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << "no Delete Last Run to click";
        const QPoint face(button->width() / 3, button->height() / 2);
        ZExperimentControl* control = ZExperimentControl::Instance();
        const QList<int> numbers = control->GetRunNumbers();
        ASSERT_EQ(numbers.size(), ClassRunCount);
        const auto questions = [this] { return mAsker->RequestsOf(QStringLiteral("DeleteLastRun")); };
        const int asked = questions().size();
        mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::No);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, face);
        ASSERT_EQ(questions().size(), asked + 1) << "Group 5 went without a question";
        EXPECT_EQ(questions().last().mText, QStringLiteral("Are you sure you want to delete Group 5?"));
        EXPECT_EQ(control->GetRunNumbers(), numbers);
        mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, face);
        ASSERT_EQ(questions().size(), asked + 2);
        EXPECT_EQ(control->GetRunNumbers(), numbers.mid(0, ClassRunCount - 1));
        EXPECT_EQ(Action("mActionUndo")->text(), QStringLiteral("Undo Delete Group 5"));
        // Ctrl+Z once the window has its keys: the panel's editors took them before.
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        UndoByTheKeyboard();
        EXPECT_EQ(control->GetRunNumbers(), numbers);
    }
};

TEST_F(RunComparisonRoadTest, TwoRunsOfTheSoundSideBySideTheirNamesAndPropertiesAlsoAfterSaveAndOpen)
{
    ASSERT_NO_FATAL_FAILURE(RecordFiveNamedRuns());

    // Column 1 takes the sound from Select Parameter, which lists each group once; it shows the latest
    // run, Group 5.
    VNDataTable* sounds = TableFromThePalette();
    ASSERT_NE(sounds, nullptr);
    ZDataHeaderTable* header = sounds->GetHeaderTable();
    ASSERT_NE(header, nullptr);
    const QString sound = mSound->GetLongName();
    ExpectEachGroupOnce(ChooseInTheMenu(header->GetMeasurementSelector(0), sound), "column 1's menu");
    // Column 2 takes the sound too, and its run button offers the runs by their names.
    ExpectEachGroupOnce(ChooseInTheMenu(header->GetMeasurementSelector(1), sound), "column 2's menu");
    const QStringList runButton = ChooseInTheMenu(header->GetRunSelector(1), GroupName(1));
    EXPECT_EQ(runButton,
        (QStringList { "No Data", "Edit", "Group 1", "Group 2", "Group 3", "Group 4", "Group 5" }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSoundTable(*sounds, "recorded"));
    SaveScreenshot(QStringLiteral("runs-side-by-side"));

    // A second table lists the runs' numbers and names from More Run Parameters.
    VNDataTable* parameters = TableFromThePalette();
    ASSERT_NE(parameters, nullptr);
    ZDataHeaderTable* parameterHeader = parameters->GetHeaderTable();
    ChooseInTheMenu(parameterHeader->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
    ChooseInTheMenu(parameterHeader->GetMeasurementSelector(1), RunParameter("Name"), "Name");
    ASSERT_NO_FATAL_FAILURE(ExpectTheParameterTable(*parameters, "recorded"));

    ASSERT_NO_FATAL_FAILURE(
        RenameTheRunInItsProperties(*parameters, QStringLiteral("Anna and Ben"), "recorded"));
    ASSERT_NO_FATAL_FAILURE(ExpectDeleteLastRunToAsk("recorded"));

    // Saved under a new name, a new experiment, then the file again.
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Class.vlm")));
    const QList<VNDataTable*> tables = DisplaysOfThePage<VNDataTable>();
    ASSERT_EQ(tables.size(), 2);
    const bool soundsFirst = tables[0]->GetHeaderTable()->GetMeasurementSelector(0)->GetText() == sound;
    VNDataTable* soundsAgain = tables[soundsFirst ? 0 : 1];
    VNDataTable* parametersAgain = tables[soundsFirst ? 1 : 0];
    ASSERT_NO_FATAL_FAILURE(ExpectTheSoundTable(*soundsAgain, "reopened"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheParameterTable(*parametersAgain, "reopened"));
    // Column 1 chosen again takes the latest run again, as before.
    ExpectEachGroupOnce(
        ChooseInTheMenu(soundsAgain->GetHeaderTable()->GetMeasurementSelector(0), sound), "reopened");
    ASSERT_NO_FATAL_FAILURE(ExpectTheSoundTable(*soundsAgain, "reopened, column 1 chosen again"));
    ASSERT_NO_FATAL_FAILURE(
        RenameTheRunInItsProperties(*parametersAgain, QStringLiteral("Anna Ben and Cem"), "reopened"));
    ASSERT_NO_FATAL_FAILURE(ExpectDeleteLastRunToAsk("reopened"));
}

} // namespace
