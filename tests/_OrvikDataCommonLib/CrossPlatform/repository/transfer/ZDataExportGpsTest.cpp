/*
 * Exports recorded GPS runs as GPX, KML and tab-separated text and checks what comes out, partly
 * by searching the written text and partly by having separate readers parse it. The fixture
 * switches the process to a fixed time zone and a decimal comma, then builds runs in the fake
 * repository. Each test registers measurements first, passes them to AddRun, and exports after
 * that, since the export is called without any data of its own and takes the runs from the
 * repository. For GPX and KML, Export leaves a file on disk whose path goes to the readers.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/transfer/OutsideReaders.h"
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
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <ctime>
#include <limits>

namespace {
// One row of a run as the tests write it down. Which members reach the repository depends on the
// columns given to AddRun, so a member without a column is just a filler.
struct GpsPoint
{
    // Seconds after the start of the run, not a time of day.
    double mTime;
    // NaN here or in the other two position members makes AddRun store an empty value at that
    // time.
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
        // Zone and decimal point belong to the whole process, so the earlier values are kept for
        // TearDown.
        mTimeZone = qgetenv("TZ");
        // Kathmandu is 5:45 ahead of UTC. With an offset that is not a whole number of hours, a
        // lost or rounded conversion shows up in the minutes: noon must become 06:15.
        qputenv("TZ", "Asia/Kathmandu");
        // The C library reads TZ again here; changing the variable alone need not affect local
        // time conversions already set up.
        tzset();
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        // A comma differs from the point that GPX and KML need in coordinates, so a number
        // formatted for the user in the wrong place becomes visible.
        ZLocaleSettings::SetDecimalPoint(",");
        ZNumberFormatter::RefreshLocaleTexts();
        // Runs last so that whatever the base fixture sets up already sees the changed zone and
        // decimal point.
        SensorRepositoryTest::SetUp();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the repository fixture is taken down while the zone and decimal
        // point it was set up under still apply.
        SensorRepositoryTest::TearDown();
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        ZNumberFormatter::RefreshLocaleTexts();
        qputenv("TZ", mTimeZone);
        tzset();
    }
    // Adds a measurement to the fake sensor and returns the registered counterpart that AddRun
    // takes as a column. The type and name are filled in before registering. The tests pair
    // generic type 49 with latitude, 51 with longitude and 12 with altitude.
    ZSensorMeasurement* AddGpsMeasurement(
        FakeSensorHardware::FakeSensor& sensor, int32_t id, int32_t genericType, const QString& name)
    {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor, id);
        hardware.mFacts.mGenericType = genericType;
        hardware.mFacts.mName = name;
        return RegisterSensorOf(hardware);
    }
    // One run of the measurements (latitude, longitude, then the altitude values for every further
    // column), its start at noon local time.
    void AddRun(int32_t number, const QString& name, const QList<ZSensorMeasurement*>& columns,
        const QVector<GpsPoint>& points)
    {
        mRepository->WriteRunParameters(QUuid::createUuid(), {}, number, name, 0);
        // The master time is one measurement shared by the runs; each run number gets its own data
        // set on it.
        ZTimeMeasurement* time = mRepository->GetMasterTime();
        ZDataSet* timeSet = AddRunDataSet(*time, number);
        timeSet->SetStartTime(mStart);
        // Time is its own axis here: each point's time is stored both as position and as value.
        for (const GpsPoint& point : points)
            timeSet->AppendValue(ZDataValue::MakeSet(point.mTime), ZDataValue::MakeSet(point.mTime));
        for (int c = 0; c < columns.size(); ++c) {
            ZDataSet* dataSet = AddRunDataSet(*columns[c], number);
            dataSet->SetStartTime(mStart);
            for (const GpsPoint& point : points) {
                // The column's place in the list decides what it receives, not its name or type: 0
                // is latitude, 1 longitude, and anything from 2 on gets mAltitude. Callers must
                // keep that order.
                const double value = c == 0 ? point.mLatitude : c == 1 ? point.mLongitude : point.mAltitude;
                // NaN stands for a value the receiver did not record.
                dataSet->AppendValue(ZDataValue::MakeSet(point.mTime),
                    std::isnan(value) ? ZDataValue() : ZDataValue::MakeSet(value));
            }
        }
    }
    // Writes the export to a file and returns its path. The local QFile is closed on return, so
    // the content is on disk before another program opens it. The fixed names mean that a second
    // export of the same format replaces the first. Failures use EXPECT because the ASSERT macros
    // cannot be used in a function returning a value.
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

    // Noon by the wall clock; it becomes a moment in UTC only through the local time zone.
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
    const QVector<GpsPoint> firstPoints = { { 0.0, 27.7, 85.3, 1400.5 }, { 1.2345, 27.75, 85.35, 1401.25 } };
    // The altitude of 0 is never stored, because this run has just two columns. The readers must
    // therefore find no altitude.
    const QVector<GpsPoint> secondPoints = { { 0.0, -33.5, 151.25, 0 }, { 2.0, -33.75, 151.5, 0 } };
    // The name holds characters that XML reserves, so the text must contain them escaped while a
    // reader must return them unchanged.
    AddRun(1, "<a & b>", first, firstPoints);
    AddRun(2, "Walk", second, secondPoints);
    // Every point as the readers give it back: latitude, longitude, altitude ("" without), and the
    // UTC time of day. The runs started at noon in Kathmandu, 06:15 UTC; later points are later by
    // their time column (1.2345 s is 1235 ms, shown in whole seconds).
    struct Expected
    {
        double mLatitude;
        double mLongitude;
        QString mAltitude;
        QString mTime;
    };
    // Ordered by run and then by point. Both the row index and the running index further down rely
    // on this order.
    const QVector<Expected> expected
        = { { 27.7, 85.3, "1400.5", "06:15:00" }, { 27.75, 85.35, "1401.25", "06:15:01" },
              { -33.5, 151.25, "", "06:15:00" }, { -33.75, 151.5, "", "06:15:02" } };

    for (int format : { int(ZDataExport::Gpx), int(ZDataExport::Kml) }) {
        SCOPED_TRACE(format == ZDataExport::Gpx ? "GPX" : "KML");
        const QString path = Export(format);
        QByteArray output;
        // Checks that the document is well-formed XML before its content is looked at.
        ASSERT_TRUE(
            outside::RunTool(outside::Tool("VELMARIN_XMLLINT", "xmllint"), { "--noout", path }, output))
            << output.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString document = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(document.contains("&lt;a &amp; b&gt;")) << document.toStdString();
        // Coordinates keep their decimal point; the descriptions show the language's, with the
        // document's decimals.
        EXPECT_TRUE(document.contains(format == ZDataExport::Gpx
                ? "lat=\"27.700000\""
                : "85.30000000000000,27.70000000000000,1400.50000000000000"))
            << document.toStdString();
        // The descriptions have 6 decimals in GPX and 14 in KML, so KML needs eight more zeros:
        // 27,700000 becomes 27,70000000000000.
        const QString more = format == ZDataExport::Gpx ? QString() : QStringLiteral("00000000");
        for (const QString& shown :
            { "= 27,700000" + more + ';', "= -33,750000" + more + ';', "= 1401,250000" + more + "</" }) {
            // The semicolon after a value is expected in GPX only; for KML the same pattern is
            // searched without it.
            const QString written = format == ZDataExport::Gpx ? shown : QString(shown).replace(';', "");
            EXPECT_TRUE(document.contains(written)) << written.toStdString() << "\n"
                                                    << document.toStdString();
        }

        const QString csv = DataFile("points.csv");
        // GPX points are read as tracks (-t) and KML points as waypoints (-w). The utc=0 option
        // makes the CSV times UTC, to match the expected times.
        ASSERT_TRUE(outside::RunTool(outside::Tool("VELMARIN_GPSBABEL", "gpsbabel"),
            { format == ZDataExport::Gpx ? "-t" : "-w", "-i", format == ZDataExport::Gpx ? "gpx" : "kml",
                "-f", path, "-o", "unicsv,utc=0", "-F", csv },
            output))
            << output.toStdString();
        const outside::Rows rows = outside::ReadDelimited(csv, ",");
        ASSERT_FALSE(rows.isEmpty());
        const QStringList header = rows.first();
        // Looks a value up by column title. A missing title gives index -1, for which value()
        // returns an empty string, so an absent altitude column reads as no altitude.
        const auto field = [&header](const QStringList& row, const char* name) {
            return row.value(int(header.indexOf(QLatin1String(name))));
        };
        QVector<QStringList> points;
        for (const QStringList& row : rows.mid(1)) {
            // Keeps the rows of single points, dropping others the reader may list. The size check
            // below must pass before points is indexed.
            if (field(row, "Name").startsWith(QLatin1String("Point #")))
                points << row;
        }
        ASSERT_EQ(points.size(), expected.size()) << header.join(',').toStdString();
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(field(points[i], "Latitude").toDouble(), expected[i].mLatitude);
            EXPECT_DOUBLE_EQ(field(points[i], "Longitude").toDouble(), expected[i].mLongitude);
            const QString altitude = field(points[i], "Altitude");
            // The CSV may show a missing altitude as an empty field or as zero, so both count as
            // none.
            if (expected[i].mAltitude.isEmpty())
                EXPECT_TRUE(altitude.isEmpty() || altitude.toDouble() == 0.0) << altitude.toStdString();
            else // the reader writes altitudes with one decimal
                EXPECT_NEAR(altitude.toDouble(), expected[i].mAltitude.toDouble(), 0.05);
            EXPECT_EQ(field(points[i], "Date"), "2026/03/04");
            EXPECT_EQ(field(points[i], "Time"), expected[i].mTime);
        }
    }

    // gpxpy: one track per run under the run's name, every point with its altitude where there is
    // one and its time.
    QJsonArray tracks;
    QByteArray error;
    // Reads the GPX file left by the first pass of the loop above.
    ASSERT_TRUE(outside::ReadGpx(DataFile("track.gpx"), tracks, error)) << error.toStdString();
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].toObject()["name"].toString(), "<a & b>");
    EXPECT_EQ(tracks[1].toObject()["name"].toString(), "Walk");
    // Runs on across both tracks, so the second track continues at expected[2].
    int next = 0;
    for (const QJsonValue& track : qAsConst(tracks)) {
        const QJsonArray points = track.toObject()["points"].toArray();
        ASSERT_EQ(points.size(), 2);
        for (const QJsonValue& value : points) {
            const QJsonArray point = value.toArray();
            const Expected& wanted = expected[next++];
            EXPECT_DOUBLE_EQ(point[0].toDouble(), wanted.mLatitude);
            EXPECT_DOUBLE_EQ(point[1].toDouble(), wanted.mLongitude);
            if (wanted.mAltitude.isEmpty())
                EXPECT_TRUE(point[2].isNull());
            else
                EXPECT_DOUBLE_EQ(point[2].toDouble(), wanted.mAltitude.toDouble());
            // Compares only the beginning, which leaves room for fractions of a second and a zone
            // suffix.
            EXPECT_TRUE(point[3].toString().startsWith("2026-03-04T" + wanted.mTime))
                << point[3].toString().toStdString();
        }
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
    // A heading line and one line for each of the two points.
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("Time"))) << lines[0].toStdString();
    const QString point = ZNumberFormatter::GetDecimalSeparator();
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).value(0), QStringLiteral("0"));
    // The separator comes from the formatter, so the expected text follows the decimal point set
    // by the fixture.
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(0), QStringLiteral("2.5").replace('.', point));
}

TEST_F(ZDataExportGpsTest, PointsWithoutAPositionAndRunsWithoutLongitudeAreLeftOut)
{
    constexpr double Missing = std::numeric_limits<double>::quiet_NaN();
    FakeSensorHardware::FakeSensor& receiver = mHardware.AddSensor(237);
    const QList<ZSensorMeasurement*> walk { AddGpsMeasurement(receiver, 0, 49, "Latitude"),
        AddGpsMeasurement(receiver, 1, 51, "Longitude"), AddGpsMeasurement(receiver, 2, 50, "Heading") };
    // Of four points, the second lacks its latitude and the third its longitude, which leaves
    // those at 0 and 3 seconds. The values 90 to 93 go to the heading, the third column.
    AddRun(1, "Walk", walk,
        { { 0.0, 27.7, 85.3, 90 }, { 1.0, Missing, 85.4, 91 }, { 2.0, 27.9, Missing, 92 },
            { 3.0, 27.8, 85.5, 93 } });
    FakeSensorHardware::FakeSensor& other = mHardware.AddSensor(2038);
    // With a single column, only -33.5 is stored, so this run has no longitude at all.
    AddRun(2, "Only latitude", { AddGpsMeasurement(other, 5, 49, "Latitude") }, { { 0.0, -33.5, 0, 0 } });

    const QString gpx = Export(ZDataExport::Gpx);
    QJsonArray tracks;
    QByteArray error;
    ASSERT_TRUE(outside::ReadGpx(gpx, tracks, error)) << error.toStdString();
    // The run without longitude must not leave even an empty track behind.
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(tracks[0].toObject()["name"].toString(), "Walk");
    const QJsonArray points = tracks[0].toObject()["points"].toArray();
    ASSERT_EQ(points.size(), 2);
    // The second track point is the fourth one recorded, which shows that the incomplete points
    // between were skipped and not filled in.
    EXPECT_DOUBLE_EQ(points[1].toArray()[0].toDouble(), 27.8);
    EXPECT_DOUBLE_EQ(points[1].toArray()[1].toDouble(), 85.5);

    for (const QString& path : { gpx, Export(ZDataExport::Kml) }) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString document = QString::fromUtf8(file.readAll());
        // Points are numbered as written, from 1; the generic type 50 column is no part of them.
        EXPECT_TRUE(document.contains("Point #2")) << document.toStdString();
        // Numbering by recorded row would have called the last point #4 and left no #2.
        EXPECT_FALSE(document.contains("Point #3")) << document.toStdString();
        EXPECT_FALSE(document.contains("Heading")) << document.toStdString();
        EXPECT_FALSE(document.contains("Only latitude")) << document.toStdString();
    }
}
