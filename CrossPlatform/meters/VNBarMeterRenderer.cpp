/*
 * Draws the bars and, with the digital readout on, a boxed value for each bar whose state calls
 * for one. Without the readout or an axis, paint leaves everything to the base class. Otherwise it
 * collects the bars as they are drawn, then BarLabelPlacement turns each bar's state into a
 * placement number and LabelBox turns that into a rectangle. Labels come after bars and gridlines
 * so that they lie on top.
 */
#include "CrossPlatform/meters/VNBarMeterRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
constexpr double ReadoutGap = 2.0;
constexpr int ReadoutFallbackPoints = 10;
constexpr int ReadoutNoLabel = 8;

} // namespace

VNBarMeterRenderer::VNBarMeterRenderer(QGraphicsItem* parent, IBarMeterColumnOwner* owner)
    : ZDataBarMeterRenderer(parent, owner)
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    SetReadoutFont(
        appearance ? appearance->GetDisplayFont() : QFont(QStringLiteral("Arial"), ReadoutFallbackPoints));
}

void VNBarMeterRenderer::SetReadoutFont(const QFont& font)
{
    mFont = font;
    setFont(font);
    update();
}

void VNBarMeterRenderer::SetShowDigitalReadout(bool show)
{
    mShowDigitalReadout = show;
    update();
}

QRectF VNBarMeterRenderer::LabelBox(int placement, const QRectF& bar, const QSizeF& text) const
{
    if (placement < 0 || placement >= ReadoutNoLabel)
        return QRectF();
    const QRectF bounds = rect();
    const double w = text.width();
    const double h = text.height();
    QRectF box(bar.topLeft(), QSizeF(w, h));
    // Placements 4 to 7 centre the box on the bar's height and choose its left edge; 0 to 3 centre
    // it on the bar's width and choose its top.
    if (placement >= 4) {
        box.moveTop(bar.center().y() - h / 2.0);
        double left = 0.0;
        switch (placement) {
        case 4:
            left = bounds.right() - ReadoutGap - w;
            break;
        case 5:
            left = bounds.left() + ReadoutGap;
            break;
        case 6:
            // With bounds ending at 100 and a bar at 80, a text 15 wide starts at 82; one 20 wide
            // would reach 102, so it is pulled back to 78 and overlaps the bar.
            left = std::trunc(bar.right() + ReadoutGap + w) > bounds.right() ? bounds.right() - ReadoutGap - w
                                                                             : bar.right() + ReadoutGap;
            break;
        default: {
            const double x = std::trunc(bar.left() - ReadoutGap - w);
            left = x < bounds.left() ? bounds.left() + ReadoutGap : x;
            break;
        }
        }
        box.moveLeft(left);
        return box;
    }
    box.moveLeft(bar.center().x() - w / 2.0);
    double top = 0.0;
    switch (placement) {
    case 0:
        top = bounds.top() + ReadoutGap;
        break;
    case 1:
        top = bounds.bottom() - ReadoutGap - h;
        break;
    case 2: {
        const double t = std::trunc(bar.top() - ReadoutGap - h);
        top = t < bounds.top() ? bounds.top() + ReadoutGap : t;
        break;
    }
    default: {
        // Here y is the box's lower edge, hence y - h for the top. With a bar bottom of 60 and a
        // height of 12, y is 74 and the top 62.
        const double y = std::trunc(bar.bottom() + ReadoutGap + h);
        top = y > bounds.bottom() ? bounds.bottom() - ReadoutGap - h : y - h;
        break;
    }
    }
    box.moveTop(top);
    return box;
}

void VNBarMeterRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ZLinearAxis* axis = GetAxis();
    if (!mShowDigitalReadout || !axis) {
        ZDataBarMeterRenderer::paint(painter, option, widget);
        return;
    }
    const bool horizontal = axis->IsHorizontal();
    QList<DrawnBar> bars;
    DrawColumnBars(painter, &bars);
    DrawGridlines(painter);

    painter->save();
    // Text is measured with the font the painter gets next; a different one would make the boxes
    // misfit.
    const QFontMetrics metrics(mFont);
    painter->setFont(mFont);
    painter->setPen(BarPen());
    painter->setBrush(Qt::white);
    for (const DrawnBar& bar : bars) {
        const int placement = BarLabelPlacement(bar.mState, horizontal);
        if (placement == ReadoutNoLabel)
            continue;
        const QRect bounding = metrics.boundingRect(bar.mText);
        const QRectF box = LabelBox(placement, bar.mRect, QSizeF(bounding.width(), bounding.height()));
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, bar.mText);
    }
    painter->restore();
}
