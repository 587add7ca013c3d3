/*
 * Builds each document in one string, in order: header, metadata, one block per run, trailer. Both
 * writers walk the rows the same way, dropping those without a finite latitude and longitude and
 * numbering the rest from 1 within each run. GPX emits either loose waypoints or one
 * single-segment track per run; KML emits a folder of points followed by a folder with the route
 * through them.
 */
#include "framework/core/export/GeoExportWriter.h"

#include "framework/constants/GeoExportTemplates.h"
#include "framework/constants/MarkupEscape.h"

namespace GeoExportWriter {

namespace {
constexpr int GpxDecimals = 6;
constexpr int KmlDecimals = 14;

bool HasPosition(const GeoExportPoint& point)
{
    return std::isfinite(point.mLatitude) && std::isfinite(point.mLongitude);
}

QString Fixed(double value, int decimals)
{
    // NaN or infinity would print as text that is no valid number, so it becomes zero: a missing
    // altitude in KML reads 0.00000000000000.
    return QString::number(std::isfinite(value) ? value : 0.0, 'f', decimals);
}

QString PointName(int number)
{
    return PointNameFormat.arg(number);
}
}

QString WriteGpx(
    const QVector<GeoExportRun>& runs, GpxMode mode, const QString& settingsName, const QDate& date)
{
    const bool track = mode == GpxMode::Track;
    QString out = GpxHeader + GpxAuthorBlock;
    out += FillMarkupTemplate(GpxMetadataLine, { settingsName, ExportWord, date.toString(Qt::ISODate) });
    for (const GeoExportRun& run : runs) {
        // Run names appear only in track mode; waypoints of all runs follow one another, with
        // numbers restarting at each run.
        if (track) {
            out += GpxTrackStart;
            out += FillMarkupTemplate(GpxTrackName, { run.mName });
            out += GpxSegmentStart;
        }
        int number = 0;
        for (const GeoExportPoint& point : run.mPoints) {
            if (!HasPosition(point))
                continue;
            const QStringList position
                = { Fixed(point.mLatitude, GpxDecimals), Fixed(point.mLongitude, GpxDecimals) };
            out += FillMarkupTemplate(track ? GpxTrackPointStart : GpxWaypointStart, position);
            // The number rises only for written rows: if the second of three lacks a latitude, the
            // others are named 1 and 2.
            out += FillMarkupTemplate(GpxPointName, { PointName(++number) });
            out += GpxDescriptionStart + EscapeForMarkup(point.mDescription) + GpxDescriptionEnd;
            out += track ? GpxTrackPointEnd : GpxWaypointEnd;
        }
        if (track)
            out += GpxSegmentEnd + GpxTrackEnd;
    }
    out += GpxTrailer;
    return out;
}

QString WriteKml(const QVector<GeoExportRun>& runs, const QString& settingsName, const QDate& date)
{
    QString out = KmlHeader;
    out += FillMarkupTemplate(
        KmlDocumentDescription, { settingsName, ExportWord, date.toString(Qt::ISODate) });
    out += KmlStyleBlock;
    for (const GeoExportRun& run : runs) {
        out += KmlFolderStart + FillMarkupTemplate(KmlPointsFolderName, { PointsFolderWord, run.mName });
        // The route grows beside the point placemarks in the same pass and is appended once their
        // folder is closed, so both hold the same positions in the same order.
        QString route = KmlFolderStart
            + FillMarkupTemplate(KmlRouteFolderHead, { RouteFolderWord, run.mName, PathWord });
        int number = 0;
        for (const GeoExportPoint& point : run.mPoints) {
            if (!HasPosition(point))
                continue;
            // KML puts longitude before latitude, the reverse of the GPX list above.
            const QStringList coordinates = { Fixed(point.mLongitude, KmlDecimals),
                Fixed(point.mLatitude, KmlDecimals), Fixed(point.mAltitude, KmlDecimals) };
            out += FillMarkupTemplate(
                KmlPointPlacemarkHead, { PointName(++number), point.mTime.toUTC().toString(Qt::ISODate) });
            out += KmlPointDescriptionStart + EscapeForMarkup(point.mDescription) + KmlPointDescriptionEnd;
            out += FillMarkupTemplate(KmlPointGeometry, coordinates);
            out += KmlPlacemarkEnd;
            route += FillMarkupTemplate(KmlRouteCoordinate, coordinates);
        }
        out += KmlFolderEnd;
        route += KmlRouteEnd + KmlFolderEnd;
        out += route;
    }
    out += KmlTrailer;
    return out;
}

}
