// A table of the sound in German, read as a teacher reads it after the recording and after the
// experiment is saved and opened again: the time column is headed by its measurement alone, never by
// the program's automatic run; and the export's list offers only entries that write a column.
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/DisplayConstants.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int TimeColumn = 0;
constexpr int SoundColumn = 1;

using ReopenedSoundTableRoadTest = RoadInGerman<RoadSoundFixture>;

VNDataTable* OnlyTableOf(WorkbookPage& page)
{
    VNDataTable* table = nullptr;
    for (WorkbookItem* item : page.GetContentScene()->GetItems()) {
        if (auto* found = qobject_cast<VNDataTable*>(item->GetContentWidget()))
            table = found;
    }
    return table;
}

// The run heading a person reads over the column: empty where none is shown.
QString RunHeadingOf(VNDataTable& table, int column)
{
    ZDataSelectorGraphicsItem* run = table.GetHeaderTable()->GetRunSelector(column);
    return run && run->isVisible() ? run->GetText() : QString();
}

// The export's list as ticked when it opens ("Zeit/Messung 1"), and the heads of its preview's columns.
struct ExportChoice
{
    QStringList mTicked;
    QStringList mColumns;
};

TEST_F(ReopenedSoundTableRoadTest, TheTimeColumnIsHeadedByNoRunAfterReopeningAndTheExportOffersNoEmptyEntry)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(sound));
    const QString soundName = sound->GetLongName();
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(TimeColumn), QStringLiteral("Zeit"));
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(SoundColumn), soundName);
    const RecordedRun run = RecordARun(*sound, 200);
    ASSERT_FALSE(run.mValues.isEmpty());
    ASSERT_TRUE(SettleUntil([table] { return table->GetContentTable()->GetUsedRowCount() >= 200; }));
    EXPECT_EQ(RunHeadingOf(*table, TimeColumn), QString());

    SaveAsThenOpenAgain(QStringLiteral("Schalltabelle.vlm"));
    VNDataTable* again = OnlyTableOf(*CurrentPage());
    ASSERT_NE(again, nullptr) << "the table did not come back";
    ASSERT_TRUE(SettleUntil([again] { return again->GetContentTable()->GetUsedRowCount() >= 200; }));
    SaveScreenshot(QStringLiteral("reopened-sound-table"));
    EXPECT_EQ(RunHeadingOf(*again, TimeColumn), QString()) << "the time column is headed by a run";
    EXPECT_EQ(RunHeadingOf(*again, SoundColumn), QStringLiteral("Messung 1"));

    // File > Export Data: each entry ticked as the dialog opens writes a column of the preview.
    ExportChoice choice;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&choice](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        auto* tree = dialog.findChild<DataSelectionWidget*>();
        auto& exporter = dynamic_cast<DataExportDialog&>(dialog);
        auto* preview = qobject_cast<QTableView*>(exporter.GetCurrentPreviewWidget());
        if (!tree || !preview || !preview->model()) {
            ADD_FAILURE() << "the export shows no list or no preview";
            return int(QDialog::Rejected);
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            for (int j = 0; j < row->childCount(); ++j) {
                if (row->child(j)->checkState(0) == Qt::Checked)
                    choice.mTicked << row->text(0) + QLatin1Char('/') + row->child(j)->text(0);
            }
        }
        // The preview follows the ticks a turn of the loop later.
        QCoreApplication::processEvents();
        const QAbstractItemModel& model = *preview->model();
        for (int column = 0; column < model.columnCount(); ++column)
            choice.mColumns << model.headerData(column, Qt::Horizontal).toString();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
    EXPECT_EQ(choice.mTicked, QStringList({ QStringLiteral("Zeit/Messung 1"), soundName + "/Messung 1" }))
        << choice.mTicked.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(choice.mColumns.size(), choice.mTicked.size())
        << choice.mColumns.join(QLatin1String(" | ")).toStdString();
}

} // namespace
