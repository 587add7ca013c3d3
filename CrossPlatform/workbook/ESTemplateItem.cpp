/*
 * Draws the layout scaled into the picture rectangle and, on a left press, hands the layout to the
 * content scene. DisplayRects keeps one rectangle per entry in entry order, and paint relies on
 * that to pair each rectangle with its icon by index.
 */
#include "CrossPlatform/workbook/ESTemplateItem.h"

#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ESTemplateItem::ESTemplateItem(
    const DisplayPageTemplate& pageTemplate, QGraphicsItem* parent, QGraphicsScene* scene)
    : ESItem(parent, scene)
    , mTemplate(pageTemplate)
{
}

QVector<QRect> ESTemplateItem::DisplayRects() const
{
    const QRectF picture = ImageRect();
    QVector<QRect> rects;
    for (const DisplayPageTemplateEntry& entry : mTemplate.mEntries) {
        const QRectF& bounds = entry.mBounds;
        // The bounds are fractions of the picture. With a picture of 200 by 100 at the origin,
        // left 0.5, top 0, width 0.5 and height 1 give 100, 0, 100, 100, which the one-pixel inset
        // turns into 101, 1, 98, 98.
        const QRectF place(picture.left() + picture.width() * bounds.left(),
            picture.top() + picture.height() * bounds.top(), picture.width() * bounds.width(),
            picture.height() * bounds.height());
        rects.append(place.toRect().adjusted(1, 1, -1, -1));
    }
    return rects;
}

void ESTemplateItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    PreparePainter(*painter, mHoverOpacity);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(ImageRect());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QVector<QRect> rects = DisplayRects();
    for (int i = 0; i < rects.size(); ++i) {
        painter->drawRect(rects.at(i));
        ZImageIcon::LoadPath(mTemplate.mEntries.at(i).mInfo.mIconPath)
            .paint(painter, rects.at(i), Qt::AlignCenter);
    }
}

void ESTemplateItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    auto* scene = dynamic_cast<WorkbookPageContentScene*>(mScene);
    if (event->button() != Qt::LeftButton || !mScene || !ItemRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    if (scene)
        scene->AddTemplate(mTemplate, nullptr, QRectF());
    // The item is still used here, so it must outlive the call to AddTemplate.
    mHoverOpacity = IdleOpacity;
    update();
}
