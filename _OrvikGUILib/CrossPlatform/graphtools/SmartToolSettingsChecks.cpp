/*
 * Vets rectangles, sizes, points and ratios before they are used. Each check returns true or ends
 * in Refuse, which logs a warning with the key and the reason.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolSettingsChecks.h"

#include <QDebug>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cmath>

namespace {

constexpr double LargestToolPixel = 1e7;

bool IsPixel(double value)
{
    return std::isfinite(value) && std::fabs(value) <= LargestToolPixel;
}

// The result is always false, so a check can log and fail in one return statement.
bool Refuse(const QString& key, const QString& what)
{
    qWarning().noquote()
        << QStringLiteral("smart tool settings : \"%1\" refused (%2), default kept").arg(key, what);
    return false;
}

} // namespace

bool IsSoundToolGeometry(const QRectF& rect, const QString& key)
{
    // Runs before the sign test because NaN < 0 is false, and a NaN size would slip through there.
    if (!IsPixel(rect.x()) || !IsPixel(rect.y()) || !IsPixel(rect.width()) || !IsPixel(rect.height()))
        return Refuse(key, QStringLiteral("not finite or beyond the pixel range"));
    if (rect.width() < 0 || rect.height() < 0)
        return Refuse(key, QStringLiteral("negative size"));
    return true;
}

bool IsSoundToolSize(const QSizeF& size, const QString& key)
{
    // An invalid size (-1 by -1) is what a box without text saves.
    if (size.width() == -1 && size.height() == -1)
        return true;
    // Only the exact pair of -1 is let through above; a size of -1 by 20 is refused here.
    if (!IsPixel(size.width()) || !IsPixel(size.height()) || size.width() < 0 || size.height() < 0)
        return Refuse(key, QStringLiteral("not a size"));
    return true;
}

bool IsSoundToolPoint(const QPointF& point, const QString& key)
{
    if (!IsPixel(point.x()) || !IsPixel(point.y()))
        return Refuse(key, QStringLiteral("not finite or beyond the pixel range"));
    return true;
}

bool IsSoundUnitPoint(const QPointF& point, const QString& key)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return Refuse(key, QStringLiteral("not finite"));
    return true;
}

bool IsSoundRatio(double ratio, const QString& key)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(ratio >= 0.0 && ratio <= 1.0))
        return Refuse(key, QStringLiteral("outside 0 to 1"));
    return true;
}
