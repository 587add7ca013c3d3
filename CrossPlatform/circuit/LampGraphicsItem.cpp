#include "CrossPlatform/circuit/LampGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Truncated like an int conversion, but bounded first, so that any power converts safely.
int Truncated(double value, int low, int high)
{
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    return static_cast<int>(value);
}

} // namespace

LampGraphicsItem::LampGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : LightComponentGraphicsItem(OhmUnit, DefaultOhms, symbolPath, parent)
{
}

QString LampGraphicsItem::GetValueName() const
{
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(37);
}

int LampGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemLampType;
}

bool LampGraphicsItem::HasGlow() const
{
    return std::abs(mCurrent) > 0.001;
}

QPointF LampGraphicsItem::GlowCentre()
{
    return QPointF(BoxSize / 2, BoxSize / 2 - 10);
}

LampGraphicsItem::Glow LampGraphicsItem::GlowForPower(double watts)
{
    Glow glow;
    glow.mG = Truncated(watts * 850, 0, 255);
    glow.mV = std::clamp(Truncated(watts * 520, 0, 255) + 100, 75, 255);
    glow.mRadius = Truncated(watts * 70, 0, 20) + 40;
    // A lamp that is on is light whatever its power: a warm white core, whiter as the power rises,
    // in a bright yellow that fades into the page at the glow's rim.
    const double level = glow.mG / 255.0;
    glow.mInner = QColor::fromHsv(QColor(0xFF, 0xDD, 0x00).hsvHue(), static_cast<int>(90 - 70 * level), 255);
    glow.mOuter = QColor::fromHsv(QColor(Qt::yellow).hsvHue() - 5, 230, 255);
    return glow;
}

double LampGraphicsItem::GlowReach(const Glow& glow)
{
    // Within the item's box, which the glow's centre sits 70 below the top of.
    return std::min(glow.mRadius + GlowFade, GlowCentre().y());
}

void LampGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    LightComponentGraphicsItem::paint(painter, option, widget);
    if (!IsLightShown() || !HasGlow())
        return;
    const Glow glow = GlowForPower(mCurrent * mCurrent * mValue);
    const QPointF centre = GlowCentre();
    const double reach = GlowReach(glow);
    QRadialGradient gradient(centre, reach);
    gradient.setColorAt(0, glow.mInner);
    gradient.setColorAt(glow.mRadius / reach, glow.mOuter);
    QColor rim = glow.mOuter;
    rim.setAlpha(0);
    gradient.setColorAt(1, rim);
    painter->save();
    painter->setBrush(gradient);
    painter->setPen(Qt::NoPen);
    painter->drawEllipse(centre, reach, reach);
    painter->restore();
}
