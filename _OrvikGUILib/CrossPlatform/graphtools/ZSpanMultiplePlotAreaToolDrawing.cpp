/*
 * Decides whether the saved handle can be used, and paints the tool. ReadSettings first has the
 * XML checked by SavedHandleFault: any fault text sends the tool to its default place with a
 * warning, while an empty text lets the base class read the settings and then starts a
 * nearest-point search. Painting draws the line first and then, from the readouts' stored
 * positions, a framed marker for the visible series that lie inside the data region.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QPainter>
#include <QtDebug>

#include <cmath>

// The tool's saved handle and its drawing: the line, and a marker on every shown series.

namespace {

// Why the saved handle cannot be taken, or an empty text.
QString SavedHandleFault(const QDomNode& parent, const QSizeF& display)
{
    // A missing link in the chain yields a null element, whose children are null too, so one
    // isNull test covers the whole path.
    const QDomElement box = parent.firstChildElement(QStringLiteral("SmartTool"))
                                .firstChildElement(QStringLiteral("SmartToolMainBox"))
                                .firstChildElement(QStringLiteral("SmartToolBoxElement"));
    if (box.isNull())
        return QStringLiteral("no handle element");
    QRectF geometry;
    if (!XmlReadRectElement(box, QStringLiteral("SmartToolBoxGeom"), geometry))
        return QStringLiteral("no handle geometry");
    const QPointF centre = geometry.center();
    // This has to precede the bounds test, because comparisons with NaN are false and cannot sort
    // out a bad centre.
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !std::isfinite(geometry.width())
        || !std::isfinite(geometry.height()))
        return QStringLiteral("handle geometry is not a number");
    // Only the centre must lie inside, so a handle may stick out over the border. Without a
    // display the caller passes QSizeF(), which is (-1, -1), and any centre with positive
    // coordinates is turned down.
    if (!QRectF(QPointF(0, 0), display).contains(centre))
        return QStringLiteral("handle centre (%1, %2) lies outside the display")
            .arg(centre.x())
            .arg(centre.y());
    return QString();
}

// The eight strokes that frame a 16 pixel square around the point, with a gap of 6 in each side.
void DrawMarkerFrame(QPainter& painter, double c, double d)
{
    // With c = 100 the strokes of a horizontal side run from 92 to 97 and from 103 to 108.
    painter.drawLine(QPointF(c - 8, d - 8), QPointF(c - 3, d - 8));
    painter.drawLine(QPointF(c + 3, d - 8), QPointF(c + 8, d - 8));
    painter.drawLine(QPointF(c + 8, d - 8), QPointF(c + 8, d - 3));
    painter.drawLine(QPointF(c + 8, d + 3), QPointF(c + 8, d + 8));
    painter.drawLine(QPointF(c + 3, d + 8), QPointF(c + 8, d + 8));
    painter.drawLine(QPointF(c - 8, d + 8), QPointF(c - 3, d + 8));
    painter.drawLine(QPointF(c - 8, d + 3), QPointF(c - 8, d + 8));
    painter.drawLine(QPointF(c - 8, d - 3), QPointF(c - 8, d - 8));
}

} // namespace

void ZSpanMultiplePlotAreaTool::ReadSettings(const QDomNode& parent)
{
    const QString fault = SavedHandleFault(parent, mDisplay ? mDisplay->size() : QSizeF());
    // The base class is not asked to read anything in this case. The offset is counted from the
    // left of the data region, mapped to the parent if there is a plot area, and half the handle
    // width is taken off so that the handle is centred there.
    if (!fault.isEmpty()) {
        qWarning().noquote() << "ZSpanMultiplePlotAreaTool: saved handle ignored:" << fault
                             << "- the tool stands where a new one would";
        const double x = GetPlotArea()
            ? GetPlotArea()->mapToParent(QPointF(mDataRegion.left() + NewToolOffset, 0)).x()
            : mDataRegion.left() + NewToolOffset;
        SetHandleGeometryAt(x - GetHandle()->size().width() / 2);
        NotifyPositionChanged();
        return;
    }
    ZRestrictedMoveTool::ReadSettings(parent);
    RequestNearestPoints();
}

void ZSpanMultiplePlotAreaTool::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QColor colour = mActive ? QColor(Qt::black) : mLineColor;
    const QPen pen(colour, 2, Qt::SolidLine, Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(colour);
    painter->drawLine(mLineStart, mLineEnd);
    // A point exactly on the left or right border gets no marker, as both comparisons include
    // equality.
    for (const std::unique_ptr<BundleReadout>& readout : mReadouts) {
        if (!readout->visible || readout->pointPos.x() <= mDataRegion.left()
            || readout->pointPos.x() >= mDataRegion.right())
            continue;
        ZPlotArea* plotArea = PlotAreaOfReadout(*readout);
        if (!plotArea)
            continue;
        // Save and restore keep the antialiasing, pen and brush of one marker from reaching the
        // next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        // mSnapped belongs to the whole tool and picks the position, whereas readout->snapped
        // below belongs to one series and picks the look.
        const QPointF at = plotArea->mapToParent(mSnapped ? readout->markerPos : readout->pointPos);
        const double c = at.x();
        const double d = at.y();
        painter->setPen(pen);
        DrawMarkerFrame(*painter, c, d);
        if (readout->snapped) {
            painter->setPen(Qt::NoPen);
            if (readout->renderer) {
                painter->setBrush(readout->renderer->GetRenderColor());
                // Truncation puts the symbol on a half pixel: c = 100.3 gives int(92.8) + 7.5 =
                // 99.5, and 15 pixels around that run from 92 to 107, on whole pixel edges.
                readout->renderer->DrawSymbolAt(
                    painter, QPointF(int(c - 7.5) + 7.5, int(d - 7.5) + 7.5), 15, 15);
            }
            painter->setPen(QPen(Qt::black, 2));
            painter->setBrush(Qt::black);
            painter->drawEllipse(at, 1, 1);
        } else {
            painter->setPen(QPen(Qt::black, 2));
            painter->setBrush(Qt::black);
            painter->drawEllipse(at, 2, 2);
        }
        painter->restore();
    }
}
