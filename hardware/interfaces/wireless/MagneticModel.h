#pragma once
#include <QString>
#include <QVector>

class QDate;

// A spherical-harmonic model of the earth's main magnetic field read from a coefficient file of the
// published format: a header line (epoch, model name, release date), then one line per degree n and
// order m with g, h and their yearly changes (nT, nT/year), ended by a line of nines. It gives the
// declination at a geodetic position and date: the coefficients moved to the date, the position taken
// to geocentric spherical coordinates on the WGS 84 ellipsoid, and the field turned back to the
// geodetic frame. Immutable once loaded; any thread.
class MagneticModel
{
public:
    // Degrees above this are refused as a malformed file.
    static constexpr int MaxDegree = 20;

    // False, with a log line, when the file cannot be read or a line is malformed; the model is then
    // empty.
    bool Load(const QString& path);
    bool IsLoaded() const { return mDegree > 0; }
    int Degree() const { return mDegree; }
    double Epoch() const { return mEpoch; }
    // Degrees east of true north. Latitude and longitude in degrees, the height in km above the
    // ellipsoid, the date as a decimal year.
    double Declination(double latitude, double longitude, double heightKm, double year) const;
    // The year plus the fraction of it gone before the day.
    static double DecimalYear(const QDate& date);

private:
    // Index of (n, m) in the coefficient arrays.
    static int Index(int n, int m) { return n * (n + 1) / 2 + m; }

    int mDegree = 0;
    double mEpoch = 0.0;
    QVector<double> mG;
    QVector<double> mH;
    QVector<double> mGRate;
    QVector<double> mHRate;
};
