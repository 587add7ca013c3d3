/*
 * Exports one sample run as a GPX track, GPX waypoints and KML, and checks the texts against
 * golden files, for escaped insertions, and by giving them to xmllint, gpsbabel and gpxpy.
 * SampleRuns supplies the points, WriteTemp puts an exported text into a temporary folder, and
 * RunTool starts the reader on that file and hands back its exit code and output. The tests that
 * need an outside program skip themselves when it is not found, so on a machine without these
 * tools only the templates, the golden files and the escaping are covered.
 */
#include "framework/core/export/GeoExportWriter.h"
#include "framework/constants/GeoExportTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace GeoExportWriter;

namespace {
// The date is written into the exported metadata, so a fixed one keeps the output equal to the
// golden files on whatever day the tests run.
const QDate ExportDate(2026, 12, 16);

GeoExportPoint Point(double lat, double lon, double alt, const QString& description, int second = 0)
{
    GeoExportPoint p;
    p.mLatitude = lat;
    p.mLongitude = lon;
    p.mAltitude = alt;
    // UTC keeps the moment the same in every time zone of the test machine; second only moves it,
    // so 3 gives 10:00:03.
    p.mTime = QDateTime(QDate(2026, 5, 4), QTime(10, 0, second), Qt::UTC);
    p.mDescription = description;
    return p;
}

// One run with three valid rows and one row without a longitude between them.
QVector<GeoExportRun> SampleRuns(const QString& name)
{
    GeoExportRun run;
    run.mName = name;
    // The NaN row sits between valid rows so that numbering shows: the readers must find the
    // points at indexes 0, 2 and 3 as Point #1, #2 and #3, with no gap for the dropped row. The
    // first description carries XML special characters, and the last point has negative latitude
    // and an empty description. Changing a point means changing the golden files and the expected
    // values in the gpsbabel and gpxpy tests.
    run.mPoints = { Point(47.376887, 8.541694, 408, QStringLiteral("t=0 s; v<1 & a>0"), 0),
        Point(47.377, std::nan(""), 410, QStringLiteral("no fix"), 1),
        Point(47.3771, 8.5421, 409.5, QStringLiteral("t=2 s"), 2),
        Point(-33.8688, 151.2093, 3.25, QString(), 3) };
    return { run };
}

// The fixtures folder of this test, from the source folder the build names or, failing that, by
// walking up from the program's folder inside the source tree.
QString FixtureFolder()
{
    const QString relative = QStringLiteral("tests/framework/core/export/fixtures");
    const QString source = qEnvironmentVariable("VELMARIN_SOURCE_DIR");
    // A set variable wins at once, without a look whether the folder is there.
    if (!source.isEmpty())
        return QDir(source).filePath(relative);
    QDir dir(QCoreApplication::applicationDirPath());
    // Each round tries the relative path below the current folder and then goes one up. From
    // /src/build/bin the search tries that folder, then /src/build, then /src; cdUp returns false
    // at the root, which ends it.
    do {
        if (dir.exists(relative))
            return dir.filePath(relative);
    } while (dir.cdUp());
    return QString();
}

// Returns an empty array if the file cannot be opened, so a missing fixture shows up as a text
// mismatch in OutputsMatchGoldenFiles. The file is opened without text mode, so line ends arrive
// as they are stored.
QByteArray ReadFixture(const char* name)
{
    QFile file(FixtureFolder() + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

struct ToolResult
{
    bool mRan = false;
    // Stays -1 if the program never started, so a caller that looks only at the exit code does not
    // take that for success.
    int mExitCode = -1;
    QByteArray mOutput;
    QByteArray mErrors;
};

// Blocks for at most 5 seconds until the program starts and 20 seconds until it ends. A program
// that does not start leaves the defaults of ToolResult.
ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    ToolResult result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return result;
    // False after a timeout too, so callers assert mRan before they rely on the exit code or the
    // output.
    result.mRan = process.waitForFinished(20000);
    result.mExitCode = process.exitCode();
    result.mOutput = process.readAllStandardOutput();
    result.mErrors = process.readAllStandardError();
    return result;
}

QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An ASSERT cannot stand here, because gtest's fatal checks need a function that returns void.
    // After a failed open the test therefore goes on with the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // The QFile is closed and flushed as it goes out of scope here, so a tool started afterwards
    // reads the whole text.
    return path;
}
}

TEST(GeoExportTemplates, TemplatesKeepTheirBytes)
{
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { GpxTrackStart, "\t<trk>\r" },
        { GpxSegmentStart, "\t<trkseg>\n" },
        { GpxWaypointStart, "\t<wpt lat= \"%1\" lon=\"%2\">\n" },
        { GpxTrackPointStart, "\t<trkpt lat= \"%1\" lon=\"%2\">\n" },
        { GpxMetadataLine, "\t<metadata>%1 %2, %3</metadata>\n" },
        { GpxDescriptionEnd, "\n\t\t</desc>\n" },
        { GpxTrailer, "</gpx>\n" },
        { KmlRouteFolderHead,
            "\t\t\t<name>%1, "
            "%2</name>\n\t\t\t<Placemark>\n\t\t\t\t<name>%3</name>\n\t\t\t\t<styleUrl>#routeStyle</"
            "styleUrl>\n\t\t\t\t<LineString>\n\t\t\t\t<tessellate>1</tessellate>\n\t\t\t\t\t<coordinates>" },
        { KmlPointDescriptionEnd, "\n\n\t\t\t\t</description>\n" },
        { KmlRouteCoordinate, "%1,%2,%3 " },
        { KmlRouteEnd, "\n\t\t\t\t\t</coordinates>\n\t\t\t\t</LineString>\n\t\t\t</Placemark>\n" },
        { KmlTrailer, "\t</Document>\n</kml>\n" },
        { PointNameFormat, "Point #%1" },
        { ExportWord, "Export Data" },
    };
    // The rows have no label, so the expected text in the message tells which template changed.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QString::fromLatin1(c.expected)) << c.expected;
}

// The whole layout of both exports is pinned by golden files.
TEST(GeoExportWriter, OutputsMatchGoldenFiles)
{
    const QVector<GeoExportRun> runs = SampleRuns(QStringLiteral("Run 1"));
    const struct
    {
        QString text;
        const char* fixture;
    } cases[] = {
        { WriteGpx(runs, GpxMode::Track, QStringLiteral("Velmarin"), ExportDate), "track.gpx" },
        { WriteGpx(runs, GpxMode::Waypoints, QStringLiteral("Velmarin"), ExportDate), "waypoints.gpx" },
        { WriteKml(runs, QStringLiteral("Velmarin"), ExportDate), "route.kml" },
    };
    // Encoding to UTF-8 first makes this a comparison of bytes, in which tabs and line ends count
    // as well.
    for (const auto& c : cases)
        EXPECT_EQ(c.text.toUtf8(), ReadFixture(c.fixture)) << c.fixture;
}

TEST(GeoExportWriter, InsertedTextsAreEscaped)
{
    // The name holds XML special characters, a "%2" that looks like a QString::arg placeholder,
    // and a control character that XML 1.0 does not allow. The "%2" must come out untouched, so no
    // later argument may be filled into it, and \x01 must become U+FFFD.
    const QString hostile = QStringLiteral("A&B <2> \"%2\" \x01");
    const QString gpx
        = WriteGpx(SampleRuns(hostile), GpxMode::Track, QStringLiteral("Vel<marin>"), ExportDate);
    EXPECT_TRUE(gpx.contains(QStringLiteral("\t<name>A&amp;B &lt;2&gt; &quot;%2&quot; \xFFFD</name>\n")));
    EXPECT_TRUE(
        gpx.contains(QStringLiteral("<metadata>Vel&lt;marin&gt; Export Data, 2026-12-16</metadata>")));
    EXPECT_TRUE(gpx.contains(QStringLiteral("t=0 s; v&lt;1 &amp; a&gt;0")));
    const QString kml = WriteKml(SampleRuns(hostile), QStringLiteral("Velmarin"), ExportDate);
    // KML carries the run name twice, in the folder of points and in that of the route, and both
    // places must escape it.
    EXPECT_TRUE(
        kml.contains(QStringLiteral("<name>Data Points, A&amp;B &lt;2&gt; &quot;%2&quot; \xFFFD</name>")));
    EXPECT_TRUE(kml.contains(QStringLiteral("<name>Route, A&amp;B &lt;2&gt; &quot;%2&quot; \xFFFD</name>")));
}

TEST(GeoExportWriter, WellFormedForXmllint)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QVector<GeoExportRun> runs = SampleRuns(QStringLiteral("A&B <2>"));
    const QString files[] = {
        WriteTemp(dir, QStringLiteral("t.gpx"),
            WriteGpx(runs, GpxMode::Track, QStringLiteral("Velmarin"), ExportDate)),
        WriteTemp(dir, QStringLiteral("w.gpx"),
            WriteGpx(runs, GpxMode::Waypoints, QStringLiteral("Velmarin"), ExportDate)),
        WriteTemp(dir, QStringLiteral("r.kml"), WriteKml(runs, QStringLiteral("Velmarin"), ExportDate)),
    };
    for (const QString& file : files) {
        // With --noout xmllint prints no document, only errors; exit code 0 means that the file
        // parsed.
        const ToolResult result = RunTool(xmllint, { QStringLiteral("--noout"), file });
        ASSERT_TRUE(result.mRan);
        EXPECT_EQ(result.mExitCode, 0) << file.toStdString() << result.mErrors.toStdString();
    }
}

TEST(GeoExportWriter, GpsbabelReadsTheSamePointsFromGpxAndKml)
{
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel not installed";
    QTemporaryDir dir;
    const QVector<GeoExportRun> runs = SampleRuns(QStringLiteral("A&B <2>"));
    const struct
    {
        QString text;
        const char* format;
        // The gpsbabel switch for what to read: -t for tracks, -w for waypoints. The points of the
        // KML are read as waypoints.
        const char* kind;
    } cases[] = {
        { WriteGpx(runs, GpxMode::Track, QStringLiteral("Velmarin"), ExportDate), "gpx", "-t" },
        { WriteGpx(runs, GpxMode::Waypoints, QStringLiteral("Velmarin"), ExportDate), "gpx", "-w" },
        { WriteKml(runs, QStringLiteral("Velmarin"), ExportDate), "kml", "-w" },
    };
    for (const auto& c : cases) {
        // Both GPX cases use in.gpx. That works because opening for writing empties the file, and
        // each case is read before the next one is written.
        const QString file = WriteTemp(dir, QStringLiteral("in.") + QLatin1String(c.format), c.text);
        const ToolResult result = RunTool(gpsbabel,
            { QLatin1String(c.kind), QStringLiteral("-i"), QLatin1String(c.format), QStringLiteral("-f"),
                file, QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                QStringLiteral("-") });
        ASSERT_TRUE(result.mRan);
        ASSERT_EQ(result.mExitCode, 0) << result.mErrors.toStdString();
        QStringList lines = QString::fromUtf8(result.mOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line and three points: the row without a longitude must not reach the output.
        ASSERT_EQ(lines.size(), 4) << result.mOutput.toStdString();
        const QStringList header = lines.takeFirst().trimmed().split(QLatin1Char(','));
        // Columns are found by their header names, so their order in the CSV does not matter.
        const int lat = header.indexOf(QStringLiteral("Latitude"));
        const int lon = header.indexOf(QStringLiteral("Longitude"));
        const int name = header.indexOf(QStringLiteral("Name"));
        ASSERT_GE(lat, 0);
        ASSERT_GE(lon, 0);
        const double expected[][2] = { { 47.376887, 8.541694 }, { 47.3771, 8.5421 }, { -33.8688, 151.2093 } };
        for (int i = 0; i < 3; ++i) {
            // The plain split holds only while no field contains a comma, as is the case for the
            // names and descriptions of SampleRuns. A comma inside a quoted field would shift the
            // columns after it.
            QStringList fields = lines.at(i).trimmed().split(QLatin1Char(','));
            for (QString& field : fields)
                field.remove(QLatin1Char('"'));
            // QStringList::value gives an empty string past the end, which converts to 0, so a
            // short row fails the comparison instead of stopping the program.
            EXPECT_NEAR(fields.value(lat).toDouble(), expected[i][0], 1e-9) << c.format << c.kind;
            EXPECT_NEAR(fields.value(lon).toDouble(), expected[i][1], 1e-9) << c.format << c.kind;
            // indexOf gives -1 if there is no Name column; the names are then not compared.
            if (name >= 0) {
                EXPECT_EQ(fields.value(name), QStringLiteral("Point #%1").arg(i + 1));
            }
        }
    }
}

TEST(GeoExportWriter, GpxpyReadsTheSamePoints)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    // The trial import finds out whether gpxpy is there; a Python that cannot start gives -1 and
    // leads to the skip as well.
    if (!QFile::exists(python)
        || RunTool(python, { QStringLiteral("-c"), QStringLiteral("import gpxpy") }).mExitCode != 0)
        GTEST_SKIP() << "python3-gpxpy not installed";
    QTemporaryDir dir;
    const QVector<GeoExportRun> runs = SampleRuns(QStringLiteral("A&B <2>"));
    const QString track = WriteTemp(
        dir, QStringLiteral("t.gpx"), WriteGpx(runs, GpxMode::Track, QStringLiteral("Velmarin"), ExportDate));
    const QString waypoints = WriteTemp(dir, QStringLiteral("w.gpx"),
        WriteGpx(runs, GpxMode::Waypoints, QStringLiteral("Velmarin"), ExportDate));
    const QString script = QStringLiteral(
        "import sys, gpxpy\n"
        "t = gpxpy.parse(open(sys.argv[1], encoding='utf-8'))\n"
        "w = gpxpy.parse(open(sys.argv[2], encoding='utf-8'))\n"
        "for trk in t.tracks:\n"
        "    print('track', trk.name)\n"
        "    for seg in trk.segments:\n"
        "        for p in seg.points: print('trkpt %.6f %.6f %s' % (p.latitude, p.longitude, p.name))\n"
        "for p in w.waypoints: print('wpt %.6f %.6f %s' % (p.latitude, p.longitude, p.name))\n");
    const ToolResult result = RunTool(python, { QStringLiteral("-c"), script, track, waypoints });
    ASSERT_TRUE(result.mRan);
    ASSERT_EQ(result.mExitCode, 0) << result.mErrors.toStdString();
    // The track name is expected as the plain "A&B <2>", since the parser undoes the escaping. Six
    // decimals are printed, so 8.5421 reads 8.542100.
    const QString expected = QStringLiteral("track A&B <2>\n"
                                            "trkpt 47.376887 8.541694 Point #1\ntrkpt 47.377100 8.542100 "
                                            "Point #2\ntrkpt -33.868800 151.209300 Point #3\n"
                                            "wpt 47.376887 8.541694 Point #1\nwpt 47.377100 8.542100 Point "
                                            "#2\nwpt -33.868800 151.209300 Point #3\n");
    EXPECT_EQ(QString::fromUtf8(result.mOutput), expected);
}
