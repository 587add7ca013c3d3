/*
 * Fits a circle through three drag handles and shows its radius in world units. Update asks
 * OverlayGeometry for the circle and then switches between two pictures: circle, centre cross and
 * label, or the two chords when no circle exists. UpdateAppearance gives both sets the same pen,
 * so either can be shown at once. Load runs Update immediately and then starts a single-shot
 * timer, whose OnRefresh runs it once more.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCircleTool.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QBrush>
#include <QDomElement>
#include <QPen>
#include <QVector2D>

#include <algorithm>
#include <limits>

namespace {
// The delay between a load and the second Update, in milliseconds.
constexpr int CircleRefreshMs = 50;
}

ZCircleTool::ZCircleTool(QGraphicsObject* overlay)
    : ZMeasuringTool(overlay, OverlayObjectType::RadiusTool, 3)
{
    mCircle = new ZCirclePrimitive(this);
    mCircle->setAcceptHoverEvents(false);
    mCircle->setAcceptedMouseButtons(Qt::NoButton);
    // The loop runs over the addresses of the members, so that each new line is stored in its own
    // pointer.
    for (ZLinePrimitive** line : { &mFirstChord, &mSecondChord, &mCross[0], &mCross[1] }) {
        *line = new ZLinePrimitive(this);
        (*line)->setAcceptHoverEvents(false);
    }
    mRefresh.SetInterval(CircleRefreshMs);
    mRefresh.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZCircleTool::OnRefresh));
    UpdateAppearance();
}

ZCircleTool::~ZCircleTool()
{
    // Stopped and unhooked while the tool is still whole, so that OnRefresh can't run on a partly
    // destroyed object.
    mRefresh.Stop();
    mRefresh.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZCircleTool::OnRefresh));
}

QString& ZCircleTool::StoreName() const
{
    static QString name;
    return name;
}

void ZCircleTool::SetInitialPosition()
{
    QSizeF frame;
    const QPointF centre = PlacementCentre(frame);
    // In a frame of 800 by 400, s is 50 and a is 25, which puts the handles at (375, 225), (400,
    // 150) and (425, 225). They are not on one line, so a new tool starts with a circle.
    const double s = std::min(frame.width() / 8.0, frame.height() / 8.0);
    const double a = s / 2.0;
    mHandles[0]->setPos(centre.x() - a, centre.y() + a);
    mHandles[1]->setPos(centre.x(), centre.y() - s);
    mHandles[2]->setPos(centre.x() + a, centre.y() + a);
    ZToolObject::SetInitialPosition();
    Update();
}

void ZCircleTool::UpdateAppearance()
{
    QPen pen(QBrush(GetEffectiveColor()), GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    if (mCircle)
        mCircle->setPen(pen);
    for (ZLinePrimitive* line : { mFirstChord, mSecondChord, mCross[0], mCross[1] })
        if (line)
            line->setPen(pen);
    if (mLabel)
        mLabel->setBrush(GetEffectiveColor());
}

void ZCircleTool::Update()
{
    const QPointF p1 = HandlePosition(0);
    const QPointF p2 = HandlePosition(1);
    const QPointF p3 = HandlePosition(2);
    QPointF centre;
    double r = 0.0;
    // Without a circle the method ends early: the label is hidden with its old text, and mValue
    // becomes 0 so that no former radius lives on.
    if (!OverlayGeometry::CircleThroughPoints(p1, p2, p3, centre, r)) {
        mCircle->hide();
        mCross[0]->hide();
        mCross[1]->hide();
        if (mLabel)
            mLabel->hide();
        mFirstChord->setLine(QLineF(p1, p2));
        mSecondChord->setLine(QLineF(p2, p3));
        mFirstChord->show();
        mSecondChord->show();
        mValue = 0.0;
        return;
    }
    // The ellipse item takes a bounding rectangle: centre (100, 80) with radius 30 gives the
    // corner (70, 50) and sides of 60.
    mCircle->setRect(centre.x() - r, centre.y() - r, 2.0 * r, 2.0 * r);
    mCircle->show();
    mFirstChord->hide();
    mSecondChord->hide();
    mCross[0]->setLine(centre.x() - 2.0, centre.y() - 2.0, centre.x() + 2.0, centre.y() + 2.0);
    mCross[1]->setLine(centre.x() + 2.0, centre.y() - 2.0, centre.x() - 2.0, centre.y() + 2.0);
    mCross[0]->show();
    mCross[1]->show();

    // The picture radius along the picture's x axis from its origin, in world metres.
    double metres = std::numeric_limits<double>::quiet_NaN();
    // Measuring from a fixed point makes the reading depend on r alone, so circles of equal
    // picture radius read the same wherever they lie.
    const std::optional<QVector4D> q0 = MapToWorld(QPointF(0.0, 0.0));
    const std::optional<QVector4D> qr = MapToWorld(QPointF(r, 0.0));
    if (q0 && qr)
        metres = double(QVector2D(qr->x() - q0->x(), qr->y() - q0->y()).length());
    const int unit = DisplayUnit();
    mValue = WorldLengthUnits::FromMetres(metres, unit);
    if (!mLabel)
        return;
    mLabel->setText(QStringLiteral("R = %1 %2").arg(FormatLength(mValue), WorldLengthUnits::Name(unit)));
    QGraphicsItem* parent = mLabel->parentItem();
    const QPointF m = parent ? mapToItem(parent, centre) : centre;
    // A second point one unit further down gives the direction to follow in the coordinates of the
    // label's parent, which may differ from the tool's.
    const QPointF below = parent ? mapToItem(parent, centre + QPointF(0.0, 1.0)) : centre + QPointF(0.0, 1.0);
    QPointF c = m;
    OverlayGeometry::PointBeforeStart(m, below, 2.0, c);
    const QRectF bounds = mLabel->boundingRect();
    // setPos places the item's own zero point, so half the width is taken off to centre the text.
    // A text 16 high starts 8 under c.
    mLabel->setPos(c.x() - bounds.width() / 2.0, c.y() + bounds.height() / 2.0);
    SetLabelFont();
    mLabel->setVisible(IsLabelShown());
}

void ZCircleTool::SetToolTip(const QString& text)
{
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setToolTip(text);
    if (mCircle)
        mCircle->setToolTip(text);
}

void ZCircleTool::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    mLoading = true;
    ZToolObject::Load(element);
    Update();
    mLoading = false;
    // Started after mLoading is cleared, so the later Update runs as an ordinary one. A null
    // element returns above and starts no timer.
    mRefresh.Start();
}

void ZCircleTool::OnRefresh(ZTimer&, ZTimerElapsedEventArgs&)
{
    Update();
}
