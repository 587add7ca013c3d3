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
    QColor inner = QColor::fromHsv(QColor(0xFF, 0xDD, 0x00).hsvHue(), 255 - glow.mG, glow.mV);
    QColor outer = QColor::fromHsv(QColor(Qt::yellow).hsvHue(), glow.mG, glow.mV);
    glow.mInner = inner;
    glow.mOuter = outer;
    return glow;
}

void LampGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    LightComponentGraphicsItem::paint(painter, option, widget);
    if (!IsLightShown() || !HasGlow())
        return;
    const Glow glow = GlowForPower(mCurrent * mCurrent * mValue);
    const QPointF centre = GlowCentre();
    QRadialGradient gradient(centre, glow.mRadius);
    gradient.setColorAt(0, glow.mInner);
    gradient.setColorAt(1, glow.mOuter);
    painter->save();
    painter->setBrush(gradient);
    painter->setPen(QPen(glow.mOuter, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawEllipse(centre, glow.mRadius, glow.mRadius);
    painter->restore();
}
