// Data read in through File > Import Data: offered, drawn, tabled and exported again as they came.
#include "tests/CrossPlatform/app/road/RoadDataFiles.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include <cmath>

using ImportRoadTest = RoadDataFiles;

namespace {
// The numbers of a file as python read them, column by column.
QVector<QVector<double>> Columns(const QJsonObject& read)
{
    QVector<QVector<double>> columns;
    for (const QJsonValue& row : read.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray cells = row.toArray();
        columns.resize(std::max(columns.size(), cells.size()));
        for (int c = 0; c < cells.size(); ++c)
            columns[c] << cells[c].toString().toDouble();
    }
    return columns;
}
} // namespace

// Export the sample's run and import the file into a new experiment: the imported Voltage drawn
// against the imported time on a new graph, and chosen for an empty column of a new table, shows the
// file's numbers; exported again, the file holds the same numbers under the same names.
TEST_F(ImportRoadTest, AnExportedRunImportedIntoANewExperimentDrawsFillsATableAndExportsTheSameNumbers)
{
    OpenByClicksInTheFileMenu(mSample);
    const QString first = mFolder.filePath(QStringLiteral("first.csv"));
    // The run's time and voltage, without the run's number the list ticks beside them.
    ExportByTheDialog(first, [](QDialog& dialog) { ClickTheCheckBoxOf(dialog, QStringLiteral("Number")); });
    const QJsonObject written = ReadWithPython(first);
    const QStringList header = Texts(written.value(QStringLiteral("header")).toArray());
    ASSERT_EQ(header.size(), 2) << header.join(QLatin1Char('|')).toStdString();
    const QVector<QVector<double>> numbers = Columns(written);
    ASSERT_EQ(numbers.size(), 2);
    ASSERT_GE(numbers[0].size(), 30);

    if (QAction* fresh = Action("mActionNewExperiment"))
        ChooseMenuEntry(*Window(), fresh);
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "New kept the sample";
    ImportByTheFileMenu(first, QStringLiteral("ImportDone"));
    EXPECT_EQ(LastMessage(QStringLiteral("ImportDone")), QStringLiteral("The data were imported."));
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the import made no Voltage";
    // The imported runs belong to the experiment now: it shows as changed, so that they are saved, or
    // asked for, before they go.
    EXPECT_TRUE(Window()->isWindowModified()) << "the import left the experiment unmodified";

    // A graph from the palette: the imported Voltage on the vertical axis against the imported time,
    // each sample where the file's numbers put it.
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_TRUE(vertical && horizontal);
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("Voltage"));
    ChooseFromTheAxisMenu(*horizontal, QStringLiteral("Time2"));
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Voltage (V)"));
    EXPECT_TRUE(horizontal->GetSelectorText().startsWith(QStringLiteral("Time2")))
        << horizontal->GetSelectorText().toStdString();
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    RecordedRun run;
    run.mTimes = numbers[0];
    run.mValues = numbers[1];
    const QColor trace = renderer->GetBasicProperties().GetRenderColor();
    const QImage shown = PagePicture();
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    for (const QPoint& at : SamplePixels(*plotArea, run, RowsClearOfTheLegend(*plotArea, run))) {
        EXPECT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(TraceNear(shown, at, trace)) << "sample at " << at.x() << "," << at.y();
    }
    SaveScreenshot(QStringLiteral("imported-graph"));

    // A table from the palette, its empty first column given the imported Voltage from the column's
    // menu: every row as the file has it, to the last digit the column shows.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    ZDataHeaderTable* headerTable = table->GetHeaderTable();
    ASSERT_NE(headerTable, nullptr);
    ChooseFromTheMenu(headerTable->GetMeasurementSelector(0), QStringLiteral("Voltage"));
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= numbers[1].size(); }, 5000))
        << content->GetUsedRowCount() << " rows";
    for (int row = 0; row < numbers[1].size(); ++row) {
        const QString text = content->GetCellText(row, 0);
        const ShownNumber number = ReadShownNumber(text);
        const double shown = number.mValue;
        const int places = number.mDecimals - number.mExponent;
        ASSERT_TRUE(number.mFound) << "row " << row << ": " << text.toStdString();
        EXPECT_NEAR(shown, numbers[1][row], 0.5 * std::pow(10.0, -places) + 1e-12) << "row " << row;
    }

    // Exported again as the dialog ticks it: the same names, runs and numbers as the first file.
    const QString second = mFolder.filePath(QStringLiteral("second.csv"));
    ExportByTheDialog(second);
    const QJsonObject again = ReadWithPython(second);
    const QStringList secondHeader = Texts(again.value(QStringLiteral("header")).toArray());
    ASSERT_EQ(secondHeader.size(), 2) << secondHeader.join(QLatin1Char('|')).toStdString();
    // The time keeps its unit and run; its name gives way to the new experiment's own Time.
    EXPECT_EQ(secondHeader[0], QString(header[0]).replace(QStringLiteral("Time"), QStringLiteral("Time2")));
    EXPECT_EQ(secondHeader[1], header[1]);
    const QVector<QVector<double>> numbersAgain = Columns(again);
    ASSERT_EQ(numbersAgain.size(), 2);
    EXPECT_EQ(numbersAgain[0], numbers[0]);
    EXPECT_EQ(numbersAgain[1], numbers[1]);
}

// A file with nothing to read is named empty, whatever blanks or line breaks it has; nothing is made.
TEST_F(ImportRoadTest, AnEmptyFileIsNamedEmptyAndMakesNothing)
{
    const QByteArray contents[] = { QByteArray(), QByteArray("\xEF\xBB\xBF\r\n\n  \t\n") };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toHex().toStdString());
        const QString path = mFolder.filePath(QStringLiteral("empty.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QList<ZData::IDataSource*> before;
        ZDataRepository::Instance()->ListDataSources(before);
        ImportByTheFileMenu(path, QStringLiteral("ImportFailed"));
        EXPECT_EQ(LastMessage(QStringLiteral("ImportFailed")),
            QStringLiteral("The file %1 is empty: it holds no data to import.")
                .arg(QDir::toNativeSeparators(path)));
        QList<ZData::IDataSource*> after;
        ZDataRepository::Instance()->ListDataSources(after);
        EXPECT_EQ(after.size(), before.size());
    }
}

// A cell that is not a number and a line short of fields are named with their places in the file.
TEST_F(ImportRoadTest, TheMessageNamesTheCellsReadAsTextAndTheLinesShortOfFields)
{
    const QString cells = mFolder.filePath(QStringLiteral("cells.csv"));
    {
        QFile file(cells);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Time (s),Voltage (V)\n0,1.5\n0.1,abc\n0.2,2.5\n");
    }
    ImportByTheFileMenu(cells, QStringLiteral("ImportDone"));
    EXPECT_EQ(LastMessage(QStringLiteral("ImportDone")),
        QStringLiteral("The data were imported.\nLine 3, column 2: \"abc\" is not a number; the column is "
                       "read as text."));

    const QString lines = mFolder.filePath(QStringLiteral("lines.csv"));
    {
        QFile file(lines);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A,B\n1,2\n3\n5,6\n7\n");
    }
    ImportByTheFileMenu(lines, QStringLiteral("ImportFailed"));
    EXPECT_EQ(LastMessage(QStringLiteral("ImportFailed")),
        QStringLiteral("The data of %1 could not be imported.\nLine 3 has 1 of the 2 fields.\nLine 5 has 1 "
                       "of the 2 fields.")
            .arg(QDir::toNativeSeparators(lines)));
}
