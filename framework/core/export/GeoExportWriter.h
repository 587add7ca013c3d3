#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <cmath>

// Lays runs of positions out as GPX or KML text from the export templates; every run name and
// description is escaped for XML. Pure functions, any thread.
namespace GeoExportWriter {

// One row of a run; NaN marks a missing value. Rows without latitude or longitude are skipped.
struct GeoExportPoint
{
    double mLatitude = std::nan("");
    double mLongitude = std::nan("");
    double mAltitude = std::nan("");
    QDateTime mTime;
    QString mDescription; // the row's values as text
};

struct GeoExportRun
{
    QString mName;
    QVector<GeoExportPoint> mPoints;
};

enum class GpxMode { Waypoints, Track };

QString WriteGpx(
    const QVector<GeoExportRun>& runs, GpxMode mode, const QString& settingsName, const QDate& date);
QString WriteKml(const QVector<GeoExportRun>& runs, const QString& settingsName, const QDate& date);

}
