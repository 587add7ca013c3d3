#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"

#include <QDataStream>
#include <QPainter>

namespace {

constexpr double IconInset = 5.0;
constexpr double SmallestArea = 40.0;
constexpr double NarrowArea = 80.0;
constexpr double IconShareOfContent = 0.035;
const QColor RegionColor(170, 212, 255);
const QColor IconColor(185, 219, 233);

bool WithinSpan(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace

WorkbookPageDropTargetLayer::WorkbookPageDropTargetLayer(WorkbookPageContentScene* scene)
    : WorkbookPageSceneCover(scene->sceneRect())
    , mScene(scene)
    , mGap(scene->GetLargeGridStep())
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptDrops(true);
}

WorkbookPageDropTargetLayer::~WorkbookPageDropTargetLayer() = default;

WorkbookItem* WorkbookPageDropTargetLayer::GetHoveredDisplay() const
{
    return mHoveredDisplay;
}

WorkbookItem* WorkbookPageDropTargetLayer::GetMovedItem() const
{
    return mDragRecord ? mDragRecord->mItem.data() : nullptr;
}

void WorkbookPageDropTargetLayer::Reset()
{
    mHoveredDisplay = nullptr;
    mDragRecord.reset();
    mOccupied.clear();
    mArea = QRectF();
    mTargets.clear();
    mPreview = QRectF();
    mPayload = Payload::None;
    mKind.reset();
}

QRectF WorkbookPageDropTargetLayer::RegionOfKind(const QRectF& area, int kind)
{
    const double w = area.width() / 2;
    const double h = area.height() / 2;
    switch (kind) {
    case 1:
        return QRectF(area.left(), area.top(), w, h);
    case 2:
        return QRectF(area.left(), area.top(), area.width(), h);
    case 3:
        return QRectF(area.left() + w, area.top(), w, h);
    case 4:
        return QRectF(area.left(), area.top(), w, area.height());
    case 6:
        return QRectF(area.left() + w, area.top(), w, area.height());
    case 7:
        return QRectF(area.left(), area.top() + h, w, h);
    case 8:
        return QRectF(area.left(), area.top() + h, area.width(), h);
    case 9:
        return QRectF(area.left() + w, area.top() + h, w, h);
    default:
        return area;
    }
}

WorkbookItem* WorkbookPageDropTargetLayer::ReadMovedItem(
    const QByteArray& payload, const WorkbookPageContentScene& scene, QPointF& grabOffset)
{
    QDataStream stream(payload);
    qint64 address = 0;
    double x = 0;
    double y = 0;
    stream >> address >> x >> y;
    if (stream.status() != QDataStream::Ok)
        return nullptr;
    // The address may come from another process: it is only compared, never followed, until it
    // matches an item of this scene.
    for (WorkbookItem* item : scene.GetItems()) {
        if (static_cast<qint64>(reinterpret_cast<quintptr>(item)) == address) {
            grabOffset = QPointF(qIsFinite(x) ? x : 0.0, qIsFinite(y) ? y : 0.0);
            return item;
        }
    }
    return nullptr;
}

void WorkbookPageDropTargetLayer::FindArea(const QPointF& p)
{
    mHoveredDisplay = nullptr;
    mArea = QRectF();
    WorkbookItem* moved = GetMovedItem();
    for (WorkbookItem* item : mScene->GetItems()) {
        if (item != moved && item->geometry().contains(p)) {
            mHoveredDisplay = item;
            mArea = item->geometry();
            return;
        }
    }
    QRectF a = mScene->ContentRect();
    for (const QRectF& r : qAsConst(mOccupied)) {
        const bool acrossX = WithinSpan(p.x(), r.left(), r.right());
        const bool acrossY = WithinSpan(p.y(), r.top(), r.bottom());
        if (p.y() > r.bottom() && acrossX && r.bottom() > a.top()) {
            a.setTop(r.bottom());
            a.setLeft(r.left());
            a.setRight(r.right());
        }
        if (p.x() > r.right() && acrossY && r.right() > a.left()) {
            a.setLeft(r.right());
            a.setTop(r.top());
            a.setBottom(r.bottom());
        }
        if (p.y() < r.top() && acrossX && r.top() < a.bottom()) {
            a.setBottom(r.top());
            a.setLeft(r.left());
            a.setRight(r.right());
        }
        if (p.x() < r.left() && acrossY && r.left() < a.right()) {
            a.setRight(r.left());
            a.setTop(r.top());
            a.setBottom(r.bottom());
        }
    }
    if (a.width() < SmallestArea || a.height() < SmallestArea)
        return;
    mArea = a;
}

// g++ 12 takes the vector's header for the whole block when the copy is inlined and warns of an
// overflow that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
void WorkbookPageDropTargetLayer::BuildTargets()
{
    mTargets.clear();
    if (mArea.isNull())
        return;
    const double s = IconShareOfContent * mScene->ContentRect().width();
    const bool narrow = mArea.width() < NarrowArea;
    const bool shortArea = mArea.height() < NarrowArea;
    QVector<int> kinds;
    if (!narrow && !shortArea)
        kinds = mHoveredDisplay ? QVector<int> { 2, 4, 6, 8 } : QVector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    else if (narrow && !shortArea)
        kinds = mHoveredDisplay ? QVector<int> { 2, 8 } : QVector<int> { 2, 5, 8 };
    else if (shortArea && !narrow)
        kinds = mHoveredDisplay ? QVector<int> { 4, 6 } : QVector<int> { 4, 5, 6 };
    else if (!mHoveredDisplay)
        kinds = { 5 };
    for (int kind : qAsConst(kinds)) {
        DropTarget target;
        target.mRegion = mArea;
        target.mKind = kind;
        target.mIconSize = s;
        PlaceTargetIcon(target);
        mTargets << target;
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void WorkbookPageDropTargetLayer::PlaceTargetIcon(DropTarget& target) const
{
    const QRectF& r = target.mRegion;
    const double s = target.mIconSize;
    const double a = s / 2 + IconInset;
    const QSizeF icon(s, s);
    QRectF box(QPointF(), icon);
    QSizeF part(s / 2, s / 2);
    switch (target.mKind) {
    case 1:
        box.moveTopLeft(r.topLeft() + QPointF(IconInset, IconInset));
        break;
    case 2:
        box.moveCenter(QPointF(r.center().x(), r.top() + a));
        part = QSizeF(s, s / 2);
        break;
    case 3:
        box.moveTopRight(r.topRight() + QPointF(-IconInset, IconInset));
        break;
    case 4:
        box.moveCenter(QPointF(r.left() + a, r.center().y()));
        part = QSizeF(s / 2, s);
        break;
    case 6:
        box.moveCenter(QPointF(r.right() - a, r.center().y()));
        part = QSizeF(s / 2, s);
        break;
    case 7:
        box.moveBottomLeft(r.bottomLeft() + QPointF(IconInset, -IconInset));
        break;
    case 8:
        box.moveCenter(QPointF(r.center().x(), r.bottom() - a));
        part = QSizeF(s, s / 2);
        break;
    case 9:
        box.moveBottomRight(r.bottomRight() + QPointF(-IconInset, -IconInset));
        break;
    default:
        box.moveCenter(r.center());
        part = icon;
        break;
    }
    QRectF filled(box.topLeft(), part);
    // The filled part sits in the icon's corner or edge that matches the kind.
    if (target.mKind == 3 || target.mKind == 6)
        filled.moveTopRight(box.topRight());
    else if (target.mKind == 7 || target.mKind == 8)
        filled.moveBottomLeft(box.bottomLeft());
    else if (target.mKind == 9)
        filled.moveBottomRight(box.bottomRight());
    target.mIcon = box;
    target.mIconPart = filled;
}

void WorkbookPageDropTargetLayer::ComputeDropRects(
    const DropTarget& target, QRectF& newRect, QRectF& hoveredRect) const
{
    QRectF n = RegionOfKind(mArea, target.mKind);
    QRectF e;
    const double g = mGap;
    if (mHoveredDisplay) {
        const QRectF& b = mArea;
        switch (target.mKind) {
        case 2:
            e = RegionOfKind(b, 8);
            n.setBottom(n.bottom() - g / 2);
            n = mScene->SnapRect(n);
            e.setTop(n.bottom() + g);
            break;
        case 8:
            e = RegionOfKind(b, 2);
            e.setBottom(e.bottom() - g / 2);
            e = mScene->SnapRect(e);
            n.setTop(e.bottom() + g);
            break;
        case 4:
            e = RegionOfKind(b, 6);
            n.setRight(n.right() - g / 2);
            n = mScene->SnapRect(n);
            e.setLeft(n.right() + g);
            break;
        case 6:
            e = RegionOfKind(b, 4);
            e.setRight(e.right() - g / 2);
            e = mScene->SnapRect(e);
            n.setLeft(e.right() + g);
            break;
        default:
            break;
        }
        newRect = n;
        hoveredRect = e;
        return;
    }
    KeepGapFromDisplays(n);
    newRect = n;
    hoveredRect = e;
}

void WorkbookPageDropTargetLayer::KeepGapFromDisplays(QRectF& n) const
{
    const double g = mGap;
    // Each test looks at the rectangle as the tests before it left it.
    for (const QRectF& r : mOccupied) {
        const auto besideY = [&n, &r] {
            return WithinSpan(n.top(), r.top(), r.bottom()) || WithinSpan(n.bottom(), r.top(), r.bottom());
        };
        const auto besideX = [&n, &r] {
            return WithinSpan(n.left(), r.left(), r.right()) || WithinSpan(n.right(), r.left(), r.right());
        };
        if (n.left() == r.right() && besideY()) {
            n.setLeft(n.left() + g);
            n.setRight(mScene->SnapPoint(n.bottomRight()).x());
        }
        if (n.right() == r.left() && besideY()) {
            n.setRight(n.right() - g);
            n.setLeft(mScene->SnapPoint(n.topLeft()).x());
        }
        if (n.top() == r.bottom() && besideX()) {
            n.setTop(n.top() + g);
            n.setBottom(mScene->SnapPoint(n.bottomLeft()).y());
        }
        if (n.bottom() == r.top() && besideX()) {
            n.setBottom(n.bottom() - g);
            n.setTop(mScene->SnapPoint(n.topLeft()).y());
        }
    }
}

void WorkbookPageDropTargetLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mArea.isNull())
        return;
    painter->save();
    const DropTarget* highlighted = nullptr;
    for (const DropTarget& target : qAsConst(mTargets)) {
        if (target.mHighlighted) {
            highlighted = &target;
            break;
        }
    }
    if (highlighted) {
        QColor fill = RegionColor;
        fill.setAlpha(50);
        painter->setBrush(fill);
        painter->setPen(Qt::gray);
        painter->drawRect(RegionOfKind(mArea, highlighted->mKind));
    } else if (!mPreview.isNull()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(Qt::gray);
        painter->drawRect(mPreview);
    }
    for (const DropTarget& target : qAsConst(mTargets)) {
        const int alpha = int(target.mOpacity * 255);
        QColor icon = IconColor;
        icon.setAlpha(alpha);
        if (target.mHighlighted) {
            QPen pen(Qt::blue);
            pen.setCosmetic(true);
            painter->setPen(pen);
        } else {
            painter->setPen(Qt::NoPen);
        }
        painter->setBrush(icon);
        painter->drawRect(target.mIcon);
        QColor part = RegionColor;
        part.setAlpha(alpha);
        painter->fillRect(target.mIconPart, part);
    }
    painter->restore();
}
