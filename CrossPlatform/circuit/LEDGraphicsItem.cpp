/*
 * Picks a colour from the forward voltage and paints an ellipse in it over the base picture while
 * current flows. Loading or editing the value picks the colour again, so paint only reads it. The
 * current comes from the base class, whose timer steps it through a series.
 */
#include "CrossPlatform/circuit/LEDGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <QPainter>

#include <cmath>
#include <limits>

LEDGraphicsItem::LEDGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : LightComponentGraphicsItem(VoltUnit, DefaultForwardVolts, symbolPath, parent)
{
    // Each key is the upper limit of its colour's band, inclusive, so the order of the inserts
    // doesn't matter. The last key catches each finite voltage above 2.753.
    mColorMap.insert(1.999, QColor(Qt::red));
    mColorMap.insert(2.101, QColor(255, 165, 0));
    mColorMap.insert(2.174, QColor(255, 234, 0));
    mColorMap.insert(2.389, QColor(Qt::green));
    mColorMap.insert(2.534, QColor::fromCmyk(255, 0, 0, 0));
    mColorMap.insert(2.753, QColor(Qt::blue));
    mColorMap.insert(std::numeric_limits<double>::max(), QColor::fromCmyk(50, 100, 0, 0));
    // The light is drawn over the picture's body, not hidden beneath it.
    if (mSymbol && mSymbol->GetHorizontalImage())
        mSymbol->GetHorizontalImage()->setFlag(QGraphicsItem::ItemStacksBehindParent);
}

QString LEDGraphicsItem::GetValueName() const
{
    return ZResourceManager::GetString(13423);
}

int LEDGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemLEDType;
}

void LEDGraphicsItem::Load(const QDomElement& element)
{
    LightComponentGraphicsItem::Load(element);
    UpdateColor(mValue);
}

void LEDGraphicsItem::SetComponentValue(double value, int unit)
{
    LightComponentGraphicsItem::SetComponentValue(value, unit);
    // Reads mValue back instead of the argument, so the colour follows what the base keeps.
    UpdateColor(mValue);
}

void LEDGraphicsItem::UpdateColor(double forwardVoltage)
{
    if (std::isnan(forwardVoltage))
        return;
    // 2.0 finds the key 2.101 and gives orange; 1.999 itself still gives red. Positive infinity is
    // above the last key and leaves the colour as it was.
    const auto entry = mColorMap.lowerBound(forwardVoltage);
    if (entry != mColorMap.cend())
        mColor = entry.value();
}

void LEDGraphicsItem::UpdateVoltageFromSimulation()
{
    if (mDiagram) {
        const QList<Connector*> connectors = mDiagram->GetConnectorsOf(this);
        if (connectors.size() == 2 && GetFirstConnector() && GetSecondConnector()) {
            mSimulatedValues
                = mDiagram->GetVoltageSeriesBetween(this, GetFirstConnector(), GetSecondConnector());
            // A single sample is no series, so playback is left as it is. Otherwise the index goes
            // back to 0 and the timer restarts; its ticks step through mCurrentSeries, not the
            // voltages fetched here.
            if (mSimulatedValues.size() >= 2) {
                mPlaybackIndex = 0;
                StartPlaybackTimer(mCurrentSeries, mSecondSeries);
            }
        }
    }
    update();
}

QPointF LEDGraphicsItem::LightCentre()
{
    return QPointF(BoxSize / 2 - 7, BoxSize / 2);
}

void LEDGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    LightComponentGraphicsItem::paint(painter, option, widget);
    // Either direction of current counts. The negated comparison also rejects NaN, which a plain
    // less-than test would let through.
    if (!IsLightShown() || !(std::abs(mCurrent) >= 1e-13))
        return;
    painter->save();
    painter->setBrush(mColor);
    painter->setPen(QPen(mColor, 2));
    painter->drawEllipse(LightCentre(), 12, 8);
    painter->restore();
}
