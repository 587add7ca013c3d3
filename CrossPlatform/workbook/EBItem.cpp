#include "CrossPlatform/workbook/EBItem.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>

EBItem::EBItem(QGraphicsItem* parent, QGraphicsScene* scene)
    : ESItem(parent, scene)
    , mShadow(new QGraphicsDropShadowEffect)
{
    mShadow->setColor(QColor(63, 63, 63, 180));
    mShadow->setOffset(3, 3);
}

EBItem::~EBItem()
{
    // Gone before Qt's item destructor runs: taking an installed effect off deletes it.
    if (graphicsEffect() == mShadow)
        setGraphicsEffect(nullptr);
    else
        delete mShadow;
}

void EBItem::SetShadowEnabled(bool enabled)
{
    if (enabled) {
        mShadow->setColor(QColor(63, 63, 63, 180));
        mShadow->setOffset(3, 3);
        if (graphicsEffect() != mShadow)
            setGraphicsEffect(mShadow);
    }
    // Switched off rather than taken off, which would delete it.
    mShadow->setEnabled(enabled);
}

void EBItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mScene || !ItemRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    EmitPlainClick();
}

void EBItem::EmitPlainClick()
{
    mHoverOpacity = IdleOpacity;
    update();
    emit EntryButtonClicked(mId, QString());
}

bool EBItem::IsShadowEnabled() const
{
    return graphicsEffect() == mShadow && mShadow->isEnabled();
}
