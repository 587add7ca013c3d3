/*
 * Measures the world distance between two drag handles and draws it as a segment with arrowheads
 * and a label. Update does the work: it reads both handle positions, lays out the segment, maps
 * the ends to world metres and keeps the converted length in mValue, which Save writes. The
 * arrowheads are children of the segment and so take on its place and rotation. The label may be
 * absent, so it is tested before use.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCaliperTool.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZArrowPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QBrush>
#include <QDomElement>
#include <QPen>
#include <QVector2D>

#include <algorithm>
#include <cmath>
#include <limits>

ZCaliperTool::ZCaliperTool(QGraphicsObject* overlay)
    : ZMeasuringTool(overlay, OverlayObjectType::DistanceTool, 2)
{
    mValue = 100.0;
    mSegment = new ZLinePrimitive(this);
    // Without hover and mouse buttons the segment lets a press through to whatever lies beneath
    // it.
    mSegment->setAcceptHoverEvents(false);
    mSegment->setAcceptedMouseButtons(Qt::NoButton);
    mEndArrow = new ZArrowPrimitive(mSegment);
    mStartArrow = new ZArrowPrimitive(mSegment);
    UpdateAppearance();
}

QString& ZCaliperTool::StoreName() const
{
    static QString name;
    return name;
}

bool ZCaliperTool::IsRecordable(double value) const
{
    // NaN needs its own test, because NaN != 0.0 is true.
    return std::isfinite(value) && value != 0.0;
}

void ZCaliperTool::SetInitialPosition()
{
    QSizeF frame;
    const QPointF centre = PlacementCentre(frame);
    // Half the segment's length. In a frame of 800 by 400 it is min(200, 100) / 2 = 50, so the
    // handles stand 100 apart.
    const double k = std::min(frame.width() / 4.0, frame.height() / 4.0) / 2.0;
    mHandles[0]->setPos(centre.x() - k, centre.y());
    mHandles[1]->setPos(centre.x() + k, centre.y());
    ZToolObject::SetInitialPosition();
    Update();
}

void ZCaliperTool::UpdateAppearance()
{
    QPen pen(QBrush(GetEffectiveColor()), GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width on the screen whatever the zoom.
    pen.setCosmetic(true);
    for (QAbstractGraphicsShapeItem* arrow : { static_cast<QAbstractGraphicsShapeItem*>(mEndArrow),
             static_cast<QAbstractGraphicsShapeItem*>(mStartArrow) }) {
        if (!arrow)
            continue;
        arrow->setPen(pen);
        arrow->setBrush(GetEffectiveColor());
    }
    if (mSegment)
        mSegment->setPen(pen);
    if (mLabel)
        mLabel->setBrush(GetEffectiveColor());
}

void ZCaliperTool::Update()
{
    UpdateAppearance();
    const QPointF p1 = HandlePosition(0);
    const QPointF p2 = HandlePosition(1);
    const double length = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    const double theta = std::atan2(p2.y() - p1.y(), p2.x() - p1.x()) * OverlayGeometry::RadiansToDegrees;
    // The line is laid flat from its own zero point and then moved and turned as an item. Handles
    // at (10, 10) and (13, 14) give a length of 5 and an angle of about 53.13 degrees, and the
    // arrowheads need just 0 and length as their x.
    mSegment->setLine(0.0, 0.0, length, 0.0);
    mSegment->setPos(p1);
    mSegment->setRotation(theta);
    const double scale = LabelScale();
    mEndArrow->setRotation(0.0);
    mEndArrow->setPos(length, 0.0);
    mEndArrow->setScale(scale);
    mStartArrow->setRotation(180.0);
    mStartArrow->setPos(0.0, 0.0);
    mStartArrow->setScale(scale);
    // The font comes before boundingRect() is read below, since the label's size depends on it.
    SetLabelFont();

    // The world length in metres, then in the calibration's unit.
    double metres = std::numeric_limits<double>::quiet_NaN();
    const std::optional<QVector4D> q1 = MapToWorld(p1);
    const std::optional<QVector4D> q2 = MapToWorld(p2);
    // If either end has no world position, metres stays NaN and no made-up length is shown.
    if (q1 && q2)
        metres = double(QVector2D(q2->x() - q1->x(), q2->y() - q1->y()).length());
    const int unit = DisplayUnit();
    mValue = WorldLengthUnits::FromMetres(metres, unit);
    if (!mLabel)
        return;
    mLabel->setText(QStringLiteral("%1 %2").arg(FormatLength(mValue), WorldLengthUnits::Name(unit)));

    // Centred just beyond the first handle, in line with the segment.
    const QRectF bounds = mLabel->boundingRect();
    double distance = 0.0;
    OverlayGeometry::RectCentreToBorderDistance(
        QRectF(-bounds.width() / 2.0, -bounds.height() / 2.0, bounds.width(), bounds.height()), theta,
        distance);
    distance += LabelMargin();
    QGraphicsItem* parent = mLabel->parentItem();
    const QPointF start = parent ? mapToItem(parent, p1) : p1;
    const QPointF end = parent ? mapToItem(parent, p2) : p2;
    // A defined place to the left of the first handle, in case PointBeforeStart sets none, as for
    // two handles on one spot.
    QPointF centre = start - QPointF(distance, 0.0);
    OverlayGeometry::PointBeforeStart(start, end, distance, centre);
    PlaceLabelCentre(centre);
    mLabel->setVisible(IsLabelShown());
}

void ZCaliperTool::SetToolTip(const QString& text)
{
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setToolTip(text);
    if (mSegment)
        mSegment->setToolTip(text);
}

void ZCaliperTool::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    XmlWriteDoubleAttribute(element, QStringLiteral("Length"), mValue);
}

void ZCaliperTool::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    mLoading = true;
    ZToolObject::Load(element);
    Update();
    mLoading = false;
}
