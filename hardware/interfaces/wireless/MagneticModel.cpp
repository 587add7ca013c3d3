/*
 * Turns a text file of field coefficients into declinations. Load parses into local arrays and
 * hands them to the members after the whole file has passed, so Declination works on a complete
 * set or, with mDegree at 0, returns 0. Coefficients, Legendre values and Schmidt factors share
 * one triangular layout addressed by Index(n, m). Declination builds the functions for the
 * position, sums the field's north, east and down parts over that layout, and takes the angle of
 * the horizontal part.
 */
#include "hardware/interfaces/wireless/MagneticModel.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// WGS 84, and the model's reference radius (km).
constexpr double EllipsoidRadiusKm = 6378.137;
constexpr double Flattening = 1.0 / 298.257223563;
constexpr double ReferenceRadiusKm = 6371.2;
constexpr double DegreesPerRadian = 57.29577951308232;
// Ends the coefficient lines.
const QLatin1String EndMarker("9999");

bool ParseNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

bool MagneticModel::Load(const QString& path)
{
    // Each failure return below leaves the degree at 0, so after a failed reload the old
    // coefficients may still be held but are not used.
    mDegree = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QStringLiteral("MagneticModel: cannot read %1").arg(path);
        return false;
    }
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList header
        = QString::fromLatin1(file.readLine()).trimmed().split(blanks, Qt::SkipEmptyParts);
    double epoch = 0.0;
    if (header.isEmpty() || !ParseNumber(header.first(), epoch)) {
        qDebug().noquote() << QStringLiteral("MagneticModel: %1 has no epoch").arg(path);
        return false;
    }
    // Room for the highest degree: Index(20, 20) + 1 = 231 slots. A pair the file does not list
    // keeps zeros and adds nothing to the field.
    const int size = Index(MaxDegree, MaxDegree) + 1;
    QVector<double> g(size, 0.0), h(size, 0.0), gRate(size, 0.0), hRate(size, 0.0);
    int degree = 0;
    int lineNumber = 1;
    bool ended = false;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        // A prefix match, so a longer run of nines ends the table too. A file without this line is
        // refused below as incomplete.
        if (line.startsWith(EndMarker)) {
            ended = true;
            break;
        }
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        bool nOk = false;
        bool mOk = false;
        // value() gives an empty string for a missing field, which toInt rejects, so a short line
        // is malformed and not an out-of-range access.
        const int n = fields.value(0).toInt(&nOk);
        const int m = fields.value(1).toInt(&mOk);
        double values[4] = {};
        // The field count is tested before the loop reads fields 2 to 5, and m <= n keeps Index
        // inside the row of n.
        bool valid = fields.size() >= 6 && nOk && mOk && n >= 1 && n <= MaxDegree && m >= 0 && m <= n;
        for (int i = 0; valid && i < 4; ++i)
            valid = ParseNumber(fields[2 + i], values[i]);
        if (!valid) {
            qDebug().noquote()
                << QStringLiteral("MagneticModel: %1 line %2 is malformed").arg(path).arg(lineNumber);
            return false;
        }
        const int index = Index(n, m);
        g[index] = values[0];
        h[index] = values[1];
        gRate[index] = values[2];
        hRate[index] = values[3];
        degree = std::max(degree, n);
    }
    if (!ended || degree == 0) {
        qDebug().noquote() << QStringLiteral("MagneticModel: %1 is incomplete").arg(path);
        return false;
    }
    mEpoch = epoch;
    mG = g;
    mH = h;
    mGRate = gRate;
    mHRate = hRate;
    mDegree = degree;
    return true;
}

double MagneticModel::DecimalYear(const QDate& date)
{
    // 1 January gives the bare year; 2 July 2023 is day 183, so 2023 + 182/365, about 2023.4986.
    return date.year() + double(date.dayOfYear() - 1) / date.daysInYear();
}

double MagneticModel::Declination(double latitude, double longitude, double heightKm, double year) const
{
    if (!IsLoaded())
        return 0.0;
    // Geodetic to geocentric spherical coordinates.
    const double eccentricity2 = Flattening * (2.0 - Flattening);
    const double phi = latitude / DegreesPerRadian;
    const double lambda = longitude / DegreesPerRadian;
    const double primeVertical
        = EllipsoidRadiusKm / std::sqrt(1.0 - eccentricity2 * std::sin(phi) * std::sin(phi));
    // p is the distance from the earth's axis and z the height above the equatorial plane. On the
    // equator at height 0 they are 6378.137 and 0.
    const double p = (primeVertical + heightKm) * std::cos(phi);
    const double z = (primeVertical * (1.0 - eccentricity2) + heightKm) * std::sin(phi);
    const double r = std::sqrt(p * p + z * z);
    const double phiPrime = std::asin(z / r);
    // Colatitude; the poles are approached, never reached, so the east component stays finite.
    const double cosTheta = std::sin(phiPrime);
    const double sinTheta = std::max(std::cos(phiPrime), 1e-10);

    // Schmidt semi-normalised associated Legendre functions and their derivatives by colatitude:
    // Gauss-normalised recursion, then the Schmidt factors.
    const int size = Index(mDegree, mDegree) + 1;
    QVector<double> legendre(size, 0.0), derivative(size, 0.0);
    // The value for degree 0 seeds the recursion. Degrees must rise, since each row is built from
    // the one or two rows before it.
    legendre[0] = 1.0;
    for (int n = 1; n <= mDegree; ++n) {
        for (int m = 0; m <= n; ++m) {
            const int k = Index(n, m);
            if (m == n) {
                const int previous = Index(n - 1, n - 1);
                legendre[k] = sinTheta * legendre[previous];
                derivative[k] = sinTheta * derivative[previous] + cosTheta * legendre[previous];
            } else {
                const int previous = Index(n - 1, m);
                const double factor
                    = n >= 2 ? double((n - 1) * (n - 1) - m * m) / double((2 * n - 1) * (2 * n - 3)) : 0.0;
                // For m = n - 1 there is no term two degrees down: Index(n - 2, m) would then
                // point into the next row, so the term is taken as 0. For n = 2, m = 0 the factor
                // is 1/3 and the value cos² - 1/3.
                const double older = n - 2 >= m ? legendre[Index(n - 2, m)] : 0.0;
                const double olderDerivative = n - 2 >= m ? derivative[Index(n - 2, m)] : 0.0;
                legendre[k] = cosTheta * legendre[previous] - factor * older;
                derivative[k] = cosTheta * derivative[previous] - sinTheta * legendre[previous]
                    - factor * olderDerivative;
            }
        }
    }
    QVector<double> schmidt(size, 1.0);
    for (int n = 1; n <= mDegree; ++n) {
        // The first factor of a row comes from the first of the row before, the others from their
        // left neighbour; the 2 enters once, at m = 1, and is carried along. For n = 2, m = 0 the
        // factor is 3/2, which turns cos² - 1/3 into the usual 1.5 cos² - 0.5.
        schmidt[Index(n, 0)] = schmidt[Index(n - 1, 0)] * double(2 * n - 1) / n;
        for (int m = 1; m <= n; ++m) {
            const double twice = m == 1 ? 2.0 : 1.0;
            schmidt[Index(n, m)]
                = schmidt[Index(n, m - 1)] * std::sqrt(double(n - m + 1) * twice / double(n + m));
        }
    }

    // Years from the epoch, negative for an earlier date; the coefficients move linearly either
    // way.
    const double dt = year - mEpoch;
    double north = 0.0;
    double east = 0.0;
    double down = 0.0;
    for (int n = 1; n <= mDegree; ++n) {
        // Higher degrees fade faster with the distance from the earth's centre.
        const double scale = std::pow(ReferenceRadiusKm / r, n + 2);
        for (int m = 0; m <= n; ++m) {
            const int k = Index(n, m);
            const double g = mG[k] + dt * mGRate[k];
            const double h = mH[k] + dt * mHRate[k];
            const double cosM = std::cos(m * lambda);
            const double sinM = std::sin(m * lambda);
            const double p = schmidt[k] * legendre[k];
            const double dp = schmidt[k] * derivative[k];
            north += scale * (g * cosM + h * sinM) * dp;
            east += scale * m * (g * sinM - h * cosM) * p / sinTheta;
            down -= scale * (n + 1) * (g * cosM + h * sinM) * p;
        }
    }
    // Back to the geodetic frame: only north and down turn.
    const double turn = phiPrime - phi;
    // The geodetic and geocentric frames share the meridian plane, so east is the same in both.
    const double geodeticNorth = north * std::cos(turn) - down * std::sin(turn);
    // atan2 keeps the quadrant: 1000 nT east with 20000 nT north gives about 2.86 degrees, and a
    // westward field gives a negative angle.
    return std::atan2(east, geodeticNorth) * DegreesPerRadian;
}
