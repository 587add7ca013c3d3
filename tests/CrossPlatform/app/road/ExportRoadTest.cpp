// The sample's run written as comma text through File > Export Data and read back by another program.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/journal/DataExportDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// What python3's csv module reads from the file: the header and every row, as JSON.
QJsonObject ReadWithPython(const QString& path)
{
    const QString script
        = QStringLiteral("import csv, json, sys\n"
                         "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                         "    rows = list(csv.reader(f))\n"
                         "print(json.dumps({'header': rows[0] if rows else [], 'rows': rows[1:]}))\n");
    QProcess python;
    const QString program = qEnvironmentVariable("VELMARIN_PYTHON3", QStringLiteral("python3"));
    python.start(program, { QStringLiteral("-c"), script, path });
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 did not read the file: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

TEST_F(RoadFixture, ExportedCommaTextHoldsTheRunWithItsNameUnitAndEveryValue)
{
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = nullptr;
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    for (ZData::IDataSource* source : sources) {
        if (source->GetLongName() == QLatin1String("Voltage"))
            voltage = dynamic_cast<ZDataMeasurement*>(source);
    }
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*voltage, runs.first());

    const QString path = mFolder.filePath(QStringLiteral("voltage.csv"));
    int format = -1;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
        auto& exporter = dynamic_cast<DataExportDialog&>(dialog);
        format = exporter.GetExportFormat();
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        // The dialog as a person meets it: shown, its Export button clicked at its place.
        exporter.show();
        auto* button = exporter.findChild<QPushButton*>(QStringLiteral("ExportButton"));
        EXPECT_TRUE(button && button->isVisible() && button->isEnabled()) << "no Export button to click";
        if (button)
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return int(QDialog::Accepted);
    });
    Window()->show();
    if (QAction* exportData = Action("mActionExportData"))
        ChooseMenuEntry(*Window(), exportData);
    ASSERT_EQ(format, 1) << "comma text is the dialog's first choice";

    const QJsonObject read = ReadWithPython(path);
    const QJsonArray header = read.value(QStringLiteral("header")).toArray();
    QStringList names;
    for (const QJsonValue& name : header)
        names << name.toString();
    ASSERT_EQ(names.size(), 2) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(names[0].contains(QStringLiteral("Time")) && names[0].contains(QStringLiteral("(s)")))
        << names[0].toStdString();
    EXPECT_TRUE(names[1].contains(QStringLiteral("Voltage")) && names[1].contains(QStringLiteral("(V)")))
        << names[1].toStdString();
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), run.mValues.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QJsonArray cells = rows[row].toArray();
        ASSERT_EQ(cells.size(), 2) << "row " << row;
        for (int column = 0; column < 2; ++column) {
            const QString text = cells[column].toString();
            bool ok = false;
            const double value = text.toDouble(&ok);
            ASSERT_TRUE(ok) << "row " << row << ": " << text.toStdString();
            // Within half a unit of the last place written.
            const int dot = text.indexOf(QLatin1Char('.'));
            const int places = dot < 0 ? 0 : text.size() - dot - 1;
            const double expected = column == 0 ? run.mTimes[row] : run.mValues[row];
            EXPECT_NEAR(value, expected, 0.5 * std::pow(10.0, -places) + 1e-12)
                << "row " << row << " column " << column;
        }
    }
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("MaybeSave")).isEmpty());
}
