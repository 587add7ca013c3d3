#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <ctime>

namespace {
// Runs a tool; its standard output, or the error text when it fails.
bool RunTool(const QString& program, const QStringList& arguments, QString& output)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool ok
        = tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    output = QString::fromUtf8(ok ? tool.readAllStandardOutput() : tool.readAllStandardError());
    return ok;
}

struct GpsPoint
{
    double mTime;
    double mLatitude;
    double mLongitude;
    double mAltitude;
};

// Two runs on two receivers: one with altitude and a time column, one without altitude.
class ZDataExportGpsTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        mTimeZone = qgetenv("TZ");
        qputenv("TZ", "Asia/Kathmandu");
        tzset();
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        ZLocaleSettings::SetDecimalPoint(",");
        SensorRepositoryTest::SetUp();
    }
    void TearDown() override
    {
        SensorRepositoryTest::TearDown();
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        qputenv("TZ", mTimeZone);
        tzset();
    }
    ZSensorMeasurement* AddGpsMeasurement(
        FakeSensorHardware::FakeSensor& sensor, int32_t id, int32_t genericType, const QString& name)
    {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor, id);
        hardware.mFacts.mGenericType = genericType;
        hardware.mFacts.mName = name;
        return RegisterSensorOf(hardware);
    }
    // One run of the measurements, its start at noon local time.
    void AddRun(int32_t number, const QString& name, const QList<ZSensorMeasurement*>& columns,
        const QVector<GpsPoint>& points)
    {
        mRepository->WriteRunParameters(QUuid::createUuid(), {}, number, name, 0);
        ZTimeMeasurement* time = mRepository->GetMasterTime();
        ZDataSet* timeSet = AddRunDataSet(*time, number);
        timeSet->SetStartTime(mStart);
        for (const GpsPoint& point : points)
            timeSet->AppendValue(ZDataValue::MakeSet(point.mTime), ZDataValue::MakeSet(point.mTime));
        for (int c = 0; c < columns.size(); ++c) {
            ZDataSet* dataSet = AddRunDataSet(*columns[c], number);
            dataSet->SetStartTime(mStart);
            for (const GpsPoint& point : points) {
                const double value = c == 0 ? point.mLatitude : c == 1 ? point.mLongitude : point.mAltitude;
                dataSet->AppendValue(ZDataValue::MakeSet(point.mTime), ZDataValue::MakeSet(value));
            }
        }
    }
    QString Export(int format)
    {
        ZDataExport exporter;
        QString text;
        QTextStream stream(&text);
        EXPECT_TRUE(exporter.ExportToStream(stream, {}, format, 0, ZDataExport::NoRowLimit));
        stream.flush();
        const QString path = DataFile(format == ZDataExport::Gpx ? "track.gpx" : "track.kml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    QDateTime mStart { QDate(2026, 3, 4), QTime(12, 0, 0), Qt::LocalTime };
    QByteArray mTimeZone;
    QString mDecimalPoint;
};
} // namespace

TEST_F(ZDataExportGpsTest, TracksReadBackWithEveryPointAltitudeAndTime)
{
    FakeSensorHardware::FakeSensor& withAltitude = mHardware.AddSensor(237);
    const QList<ZSensorMeasurement*> first { AddGpsMeasurement(withAltitude, 0, 49, "Latitude"),
        AddGpsMeasurement(withAltitude, 1, 51, "Longitude"),
        AddGpsMeasurement(withAltitude, 4, 12, "Altitude") };
    FakeSensorHardware::FakeSensor& flat = mHardware.AddSensor(2038);
    const QList<ZSensorMeasurement*> second { AddGpsMeasurement(flat, 5, 49, "Latitude"),
        AddGpsMeasurement(flat, 6, 51, "Longitude") };
    AddRun(1, "<a & b>", first, { { 0.0, 27.7, 85.3, 1400.5 }, { 1.2345, 27.75, 85.35, 1401.25 } });
    AddRun(2, "Walk", second, { { 0.0, -33.5, 151.25, 0 }, { 2.0, -33.75, 151.5, 0 } });

    for (int format : { int(ZDataExport::Gpx), int(ZDataExport::Kml) }) {
        SCOPED_TRACE(format);
        const QString path = Export(format);
        QString output;
        ASSERT_TRUE(RunTool("xmllint", { "--noout", path }, output)) << output.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString document = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(document.contains("&lt;a &amp; b&gt;")) << document.toStdString();
        EXPECT_FALSE(document.contains("27,7")) << "coordinates keep their decimal point";
        EXPECT_TRUE(document.contains("27.7")) << document.toStdString();

        const QString csv = DataFile("points.csv");
        ASSERT_TRUE(RunTool("gpsbabel",
            { format == ZDataExport::Gpx ? "-t" : "-w", "-i", format == ZDataExport::Gpx ? "gpx" : "kml",
                "-f", path, "-o", "unicsv,utc=0", "-F", csv },
            output))
            << output.toStdString();
        QFile points(csv);
        ASSERT_TRUE(points.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString read = QString::fromUtf8(points.readAll());
        for (const char* expected : { "27.700000", "85.350000", "-33.750000", "151.500000" })
            EXPECT_TRUE(read.contains(QLatin1String(expected).left(6))) << expected << "\n"
                                                                        << read.toStdString();
        EXPECT_TRUE(read.contains("1400.5")) << read.toStdString();
        // The run started at noon in Kathmandu, 06:15 UTC.
        EXPECT_TRUE(read.contains("2026/03/04,06:15:00")) << read.toStdString();
        // Later points are later by their time column.
        EXPECT_TRUE(read.contains("2026/03/04,06:15:01")) << read.toStdString();
        EXPECT_TRUE(read.contains("2026/03/04,06:15:02")) << read.toStdString();
    }
}

TEST_F(ZDataExportGpsTest, TheMasterTimeColumnReadsItsRunInTabTextToo)
{
    FakeSensorHardware::FakeSensor& receiver = mHardware.AddSensor(2038);
    const QList<ZSensorMeasurement*> columns { AddGpsMeasurement(receiver, 5, 49, "Latitude"),
        AddGpsMeasurement(receiver, 6, 51, "Longitude") };
    AddRun(1, "Walk", columns, { { 0.0, -33.5, 151.25, 0 }, { 2.5, -33.75, 151.5, 0 } });
    ZDataExport exporter;
    QString text;
    QTextStream stream(&text);
    ASSERT_TRUE(exporter.ExportToStream(stream, {}, ZDataExport::TabText, 0, ZDataExport::NoRowLimit));
    stream.flush();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("Time"))) << lines[0].toStdString();
    const QString point = ZNumberFormatter::GetDecimalSeparator();
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).value(0), QStringLiteral("0.000").replace('.', point));
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(0), QStringLiteral("2.500").replace('.', point));
}
