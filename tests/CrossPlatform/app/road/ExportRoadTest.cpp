// The sample's run written as comma text through File > Export Data and read back by another program.
#include "tests/CrossPlatform/app/road/RoadDataFiles.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QDir>
#include <QSet>

using ExportRoadTest = RoadDataFiles;

TEST_F(ExportRoadTest, ExportedCommaTextReadsBackToEveryDoubleOfTheRunWithItsNameAndUnit)
{
    OpenByClicksInTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*voltage, runs.first());
    ASSERT_GT(run.mValues.size(), 10);

    const QString path = mFolder.filePath(QStringLiteral("voltage.csv"));
    ExportByTheDialog(path);
    EXPECT_EQ(LastMessage(QStringLiteral("ExportDataDone")),
        QStringLiteral("The data were exported to %1.").arg(QDir::toNativeSeparators(path)));

    const QJsonObject read = ReadWithPython(path);
    const QStringList names = Texts(read.value(QStringLiteral("header")).toArray());
    // The run's number, which the dialog lists ticked beside the run, heads its own column.
    ASSERT_EQ(names.size(), 3) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(names[2], QStringLiteral("Number Run 1"));
    EXPECT_TRUE(names[0].contains(QStringLiteral("Time")) && names[0].contains(QStringLiteral("(s)")))
        << names[0].toStdString();
    EXPECT_TRUE(names[1].contains(QStringLiteral("Voltage")) && names[1].contains(QStringLiteral("(V)")))
        << names[1].toStdString();
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), run.mValues.size());
    QSet<QString> timeTexts;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = Texts(rows[row].toArray());
        ASSERT_EQ(cells.size(), 3) << "row " << row;
        EXPECT_EQ(cells[2], row == 0 ? QStringLiteral("1") : QString()) << "row " << row;
        timeTexts.insert(cells[0]);
        for (int column = 0; column < 2; ++column) {
            bool ok = false;
            const double value = cells[column].toDouble(&ok);
            ASSERT_TRUE(ok) << "row " << row << ": " << cells[column].toStdString();
            // The very double the run holds, not the three decimals a table shows.
            const double expected = column == 0 ? run.mTimes[row] : run.mValues[row];
            EXPECT_EQ(value, expected)
                << "row " << row << " column " << column << ": " << cells[column].toStdString();
        }
    }
    // Every row has its own time.
    EXPECT_EQ(timeTexts.size(), rows.size());
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("MaybeSave")).isEmpty());
}
