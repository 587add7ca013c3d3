/*
 * Writes the recorded runs as one XML document of position points, as GPX or KML. WriteGpsDocument
 * starts the document, builds the export bundles, and for each one lets FindGpsColumns pick the
 * position, altitude and time columns; a bundle without latitude or longitude adds nothing. Rows
 * then go through ReadNumber and PointTime into points, each with a description of the row's
 * values. The column decimals are set and the rows filled before any cell is read. The text grows
 * in memory and reaches the sink in one call, after the bundles are released.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/settings/ProgramIdentity.h"

#include <QDate>
#include <QDateTime>
#include <QXmlStreamWriter>

#include <cmath>

const char* const ZDataExport::WaypointIconAddress = "https://maps.google.com/mapfiles/kml/pal4/icon61.png";

namespace {
// Latitude, longitude and altitude count only when their source has this type; a time column is
// taken whatever its source type.
constexpr int32_t SensorSourceType = 1000;
constexpr int32_t TimeGenericType = 1;
constexpr int32_t LatitudeGenericType = 49;
constexpr int32_t LongitudeGenericType = 51;
constexpr int32_t AltitudeGenericType = 12;

// Column indexes within one bundle, where -1 means not found. Latitude and longitude are required
// by the export, while altitude and time may stay -1.
struct GpsColumns
{
    int mLatitude = -1;
    int mLongitude = -1;
    int mAltitude = -1;
    int mTime = -1;
    bool IsComplete() const { return mLatitude >= 0 && mLongitude >= 0 && mAltitude >= 0 && mTime >= 0; }
};

// Walks the columns in order and stops once all four are found. Until then a later match replaces
// an earlier one, so with two time columns ahead of the position columns the second is used.
GpsColumns FindGpsColumns(ZData::IDataBundlenD& bundle)
{
    GpsColumns found;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    for (int c = 0; c < bundle.GetNumberOfInputs() && !found.IsComplete(); ++c) {
        ZData::IDataSource* source = bundle.GetColumnSource(c);
        if (!source)
            continue;
        const int32_t generic = source->GetGenericType();
        // Time is settled before the sensor checks below, since it needs neither the hardware
        // catalogue nor a hardware measurement.
        if (generic == TimeGenericType)
            found.mTime = c;
        auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
        if (!hardware || !sensor || source->GetSourceType() != SensorSourceType
            || !sensor->GetHardwareMeasurement())
            continue;
        ZData::ISensorHardware::Sensor sensorFacts;
        if (!hardware->ReadSensor(*sensor->GetHardwareMeasurement(), sensorFacts))
            continue;
        ZData::ISensorHardware::Measurement facts;
        hardware->ReadMeasurement(*sensor->GetHardwareMeasurement(), facts);
        // Measurement ids of latitude, longitude and altitude per sensor.
        const int offset = sensorFacts.mCatalogId == 237 ? 0 : sensorFacts.mCatalogId == 2038 ? 5 : -1;
        if (offset < 0)
            continue;
        // Subtracting the offset brings both sensors to a common base. With catalog id 2038
        // (offset 5), measurement ids 5, 6 and 7 become 0, 1 and 2: latitude, longitude, altitude.
        // With 237 (offset 0) they are 0, 1 and 4, hence the separate altitude test.
        const int32_t id = facts.mMeasurementId - offset;
        if (generic == LatitudeGenericType && id == 0)
            found.mLatitude = c;
        else if (generic == LongitudeGenericType && id == 1)
            found.mLongitude = c;
        else if (generic == AltitudeGenericType && id == (offset == 0 ? 4 : 2))
            found.mAltitude = c;
    }
    return found;
}

// The point descriptions show latitude, longitude and altitude with the document's decimals.
void SetColumnDecimals(ZData::IDataBundlenD& bundle, const GpsColumns& columns, int decimals)
{
    for (int column : { columns.mLatitude, columns.mLongitude, columns.mAltitude }) {
        if (column < 0)
            continue;
        // The formatter is a local copy, so the change takes effect only through
        // SetColumnFormatter; starting from the column's own formatter keeps its other settings.
        ZNumberFormatter formatter = bundle.GetColumnFormatter(column);
        formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        formatter.SetFixedDecimals(decimals);
        bundle.SetColumnFormatter(column, formatter);
    }
}

// Coordinates go out with "." whatever the language: a comma would break both formats.
bool ReadNumber(
    ZData::IDataBundlenD& bundle, int column, int row, int decimals, QString& text, double* value = nullptr)
{
    // Fails for a column of -1, a cell that cannot be read or is not set, and NaN or infinity. On
    // failure text and value stay as the caller had them. On success value gets the full double,
    // while only text is rounded to the decimals.
    ZDataValue cell;
    if (column < 0 || bundle.GetCellValue(column, row, cell) != 0 || !cell.IsSet() || cell.IsImaginary())
        return false;
    const double number = cell.GetRealValue();
    if (!std::isfinite(number))
        return false;
    text = QString::number(number, 'f', decimals);
    if (value)
        *value = number;
    return true;
}

QString RunName(ZData::IDataBundlenD& bundle, int column)
{
    ZDataSet* dataSet = bundle.GetColumnDataSet(column);
    return dataSet ? dataSet->GetName() : QString();
}

// The start of the run in UTC; the recorded clock is local time.
QDateTime RunStart(ZData::IDataBundlenD& bundle, int column)
{
    ZDataSet* dataSet = bundle.GetColumnDataSet(column);
    return dataSet && dataSet->GetStartTime().isValid() ? dataSet->GetStartTime().toUTC() : QDateTime();
}

// Row time is the run's start plus the seconds in the time column. Without a usable time cell the
// point gets the start itself, and without a valid start the result is invalid, which makes the
// caller leave the time element out.
QDateTime PointTime(ZData::IDataBundlenD& bundle, const GpsColumns& columns, int row, const QDateTime& start)
{
    if (!start.isValid())
        return start;
    QString unused;
    double seconds = 0.0;
    if (!ReadNumber(bundle, columns.mTime, row, 3, unused, &seconds))
        return start;
    // Rounds to the nearest millisecond instead of cutting off: 0.0625 s is 62.5 ms and adds 63
    // ms.
    return start.addMSecs(std::llround(seconds * 1000.0));
}

// Qt::ISODate writes whole seconds and, for a UTC time, a closing Z, so points recorded within the
// same second carry the same text.
QString IsoTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}
} // namespace

// Returns true when at least one bundle was built, whether or not it held position columns. The
// sink gets a complete document in either case, if need be one with only the header. Any format
// other than Gpx is written as KML.
bool ZDataExport::WriteGpsDocument(const Sink& write, int format, int alignment, uint32_t rowLimit)
{
    const bool gpx = format == Gpx;
    QString document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    // A negative indent makes QXmlStreamWriter indent with tabs, here one per level.
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument();
    const QString heading = QStringLiteral("%1 Export Data").arg(ProgramIdentity::ApplicationName);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Namespaces written before the first start element are declared on that element, so these two
    // and the default namespace chosen below all land on the root, gpx or kml.
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    if (gpx) {
        xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
        xml.writeStartElement(QStringLiteral("gpx"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        xml.writeAttribute(QStringLiteral("creator"), ProgramIdentity::ApplicationName);
        // The GPX schema fixes the order of the metadata children: name, desc, author, time.
        xml.writeStartElement(QStringLiteral("metadata"));
        xml.writeTextElement(QStringLiteral("name"), heading);
        xml.writeTextElement(QStringLiteral("desc"), QStringLiteral("%1, %2").arg(heading, today));
        xml.writeStartElement(QStringLiteral("author"));
        xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Orvik Durozidozo"));
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("time"), IsoTime(QDateTime::currentDateTimeUtc()));
        xml.writeEndElement();
    } else {
        xml.writeDefaultNamespace(QStringLiteral("http://earth.google.com/kml/2.1"));
        xml.writeStartElement(QStringLiteral("kml"));
        xml.writeStartElement(QStringLiteral("Document"));
        xml.writeTextElement(QStringLiteral("description"), QStringLiteral("%1, %2").arg(heading, today));
        // Both waypoint styles share the icon and differ in scale; an empty scale leaves the
        // element out, so the viewer's default size applies.
        const auto iconStyle = [&xml](const QString& id, const QString& scale) {
            xml.writeStartElement(QStringLiteral("Style"));
            xml.writeAttribute(QStringLiteral("id"), id);
            xml.writeStartElement(QStringLiteral("IconStyle"));
            if (!scale.isEmpty())
                xml.writeTextElement(QStringLiteral("scale"), scale);
            xml.writeStartElement(QStringLiteral("Icon"));
            xml.writeTextElement(QStringLiteral("href"), QString::fromLatin1(WaypointIconAddress));
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        };
        iconStyle(QStringLiteral("waypoint_n"), QString());
        iconStyle(QStringLiteral("waypoint_h"), QStringLiteral("1.2"));
        // Placemarks refer to this map as "#waypoint", and the viewer switches between the two
        // icon styles through it. The ids must match the styleUrl texts exactly.
        xml.writeStartElement(QStringLiteral("StyleMap"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("waypoint"));
        for (const char* key : { "normal", "highlight" }) {
            xml.writeStartElement(QStringLiteral("Pair"));
            xml.writeTextElement(QStringLiteral("key"), QLatin1String(key));
            // The key's first letter picks the style: "normal" gives #waypoint_n and "highlight"
            // gives #waypoint_h.
            xml.writeTextElement(QStringLiteral("styleUrl"),
                QStringLiteral("#waypoint_") + QLatin1Char(key[0] == 'n' ? 'n' : 'h'));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("routeStyle"));
        xml.writeStartElement(QStringLiteral("LineStyle"));
        // KML orders a colour as alpha, blue, green, red, so this is alpha 64, blue ee, green ee
        // and red 17, all hexadecimal.
        xml.writeTextElement(QStringLiteral("color"), QStringLiteral("64eeee17"));
        xml.writeTextElement(QStringLiteral("width"), QStringLiteral("6"));
        xml.writeEndElement();
        xml.writeEndElement();
    }

    bool result = false;
    QList<QUuid> ids;
    if (IdentifyAllDataMeasurements(ids) > 0) {
        // The two lists are members, not locals; WantedRunRecords looks in mRunMeasurements to
        // decide whether a run was recorded.
        SplitMeasurements(ids, mRunMeasurements, mOtherMeasurements);
        QList<ZData::IDataBundlenD*> bundles = BuildExportBundles(alignment);
        result = !bundles.isEmpty();
        const QString lineSeparator = gpx ? GetFieldSeparator(Gpx) + QLatin1Char('\n') : QStringLiteral("\n");
        const bool rightToLeft = ZLocaleSettings::IsRightToLeft();
        for (ZData::IDataBundlenD* bundle : qAsConst(bundles)) {
            const GpsColumns columns = FindGpsColumns(*bundle);
            // Skipping here is no leak: the bundle stays in the list and is released with the
            // others after the loop.
            if (columns.mLatitude < 0 || columns.mLongitude < 0)
                continue;
            const int decimals = gpx ? 6 : 14;
            // Must come before any description is built, because GetCellText shows the cell in the
            // column's format. The same decimals go to ReadNumber, so a point's coordinates and
            // its description agree.
            SetColumnDecimals(*bundle, columns, decimals);
            const QString run = RunName(*bundle, columns.mLatitude);
            const QDateTime start = RunStart(*bundle, columns.mLatitude);
            bundle->FillRows(rowLimit, false);
            // The row limit caps the loop as well as the filling: 5000 rows with a limit of 1000
            // give 1000. The comparison is made in 64 bits so that neither side is cut first.
            const int rows = int(std::min<uint64_t>(uint64_t(bundle->GetMaxRowCount()), rowLimit));
            // Captures by reference, including the loop's bundle, so it may only be called within
            // this pass of the loop.
            const auto description = [&](int row) {
                QString text = RunName(*bundle, 0) + lineSeparator;
                const int count = bundle->GetNumberOfInputs();
                for (int c = 0; c < count; ++c) {
                    ZData::IDataSource* source = bundle->GetColumnSource(c);
                    if (!source || !bundle->GetColumnDataSet(c) || source->GetGenericType() == 50
                        || source->GetGenericType() == 52)
                        continue;
                    ZTextValue cell;
                    bundle->GetCellText(c, row, cell);
                    const QString label = ColumnLabel(*source, source->GetUnitName());
                    // The two-argument arg fills both places in one pass, so a "%1" or "%2" inside
                    // a label or cell text is not replaced in turn. Right-to-left languages get
                    // the value first.
                    text += rightToLeft ? QStringLiteral("%2 = %1").arg(label, cell.GetText())
                                        : QStringLiteral("%1 = %2").arg(label, cell.GetText());
                    if (c + 1 < count)
                        text += lineSeparator;
                }
                return text;
            };
            QString route;
            if (gpx) {
                xml.writeStartElement(QStringLiteral("trk"));
                xml.writeTextElement(QStringLiteral("name"), run);
                xml.writeStartElement(QStringLiteral("trkseg"));
            } else {
                xml.writeStartElement(QStringLiteral("Folder"));
                xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Data Points, %1").arg(run));
            }
            // Counts written points, not rows: if the second of three rows has no latitude, the
            // other two are Point #1 and Point #2.
            int point = 0;
            for (int row = 0; row < rows; ++row) {
                QString latitude;
                QString longitude;
                QString altitude;
                // A point needs both coordinates; a row lacking either is dropped from the points
                // and from the route.
                if (!ReadNumber(*bundle, columns.mLatitude, row, decimals, latitude)
                    || !ReadNumber(*bundle, columns.mLongitude, row, decimals, longitude))
                    continue;
                const bool hasAltitude = ReadNumber(*bundle, columns.mAltitude, row, decimals, altitude);
                const QDateTime time = PointTime(*bundle, columns, row, start);
                const QString name = QStringLiteral("Point #%1").arg(++point);
                if (gpx) {
                    xml.writeStartElement(QStringLiteral("trkpt"));
                    // Attributes have to follow the start element directly, before any child is
                    // written. The children keep the order the GPX schema asks for: ele, time,
                    // name, desc.
                    xml.writeAttribute(QStringLiteral("lat"), latitude);
                    xml.writeAttribute(QStringLiteral("lon"), longitude);
                    if (hasAltitude)
                        xml.writeTextElement(QStringLiteral("ele"), altitude);
                    if (time.isValid())
                        xml.writeTextElement(QStringLiteral("time"), IsoTime(time));
                    xml.writeTextElement(QStringLiteral("name"), name);
                    xml.writeTextElement(QStringLiteral("desc"), description(row));
                    xml.writeEndElement();
                    continue;
                }
                // KML puts longitude before latitude, and a missing altitude drops the third part
                // instead of writing a zero height.
                const QString coordinates = hasAltitude
                    ? QStringLiteral("%1,%2,%3").arg(longitude, latitude, altitude)
                    : QStringLiteral("%1,%2").arg(longitude, latitude);
                // KML separates the tuples of a line by white space and allows none inside a
                // tuple. The last space is trimmed when the route is written.
                route += coordinates + QLatin1Char(' ');
                xml.writeStartElement(QStringLiteral("Placemark"));
                xml.writeTextElement(QStringLiteral("name"), name);
                xml.writeTextElement(QStringLiteral("styleUrl"), QStringLiteral("#waypoint"));
                if (time.isValid()) {
                    xml.writeStartElement(QStringLiteral("TimeStamp"));
                    xml.writeTextElement(QStringLiteral("when"), IsoTime(time));
                    xml.writeEndElement();
                }
                xml.writeTextElement(QStringLiteral("description"), description(row));
                xml.writeStartElement(QStringLiteral("Point"));
                xml.writeTextElement(QStringLiteral("coordinates"), coordinates);
                xml.writeEndElement();
                xml.writeEndElement();
            }
            // Closes trkseg for GPX or the points folder for KML; GPX then has trk left to close.
            xml.writeEndElement();
            if (gpx) {
                xml.writeEndElement();
                continue;
            }
            // The route can only follow the points, since its coordinates are gathered while they
            // are written.
            xml.writeStartElement(QStringLiteral("Folder"));
            xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Route, %1").arg(run));
            xml.writeStartElement(QStringLiteral("Placemark"));
            xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Path"));
            xml.writeTextElement(QStringLiteral("styleUrl"), QStringLiteral("#routeStyle"));
            xml.writeStartElement(QStringLiteral("LineString"));
            // Lets the line follow the terrain between points.
            xml.writeTextElement(QStringLiteral("tessellate"), QStringLiteral("1"));
            xml.writeTextElement(QStringLiteral("coordinates"), route.trimmed());
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        }
        // No path leaves the block between building the bundles and this call, so each one is
        // released. An early return added above would have to release them too.
        ReleaseBundles(bundles);
    }
    // Also closes the elements still open: gpx, or Document and kml.
    xml.writeEndDocument();
    write(document);
    return result;
}
