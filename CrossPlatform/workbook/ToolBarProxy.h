#pragma once
#include <QGraphicsProxyWidget>

// Carries an item's tool bar pinned inside the item; a child item of the item. Selection by a path
// tests its shape or its bounding rectangle, without Qt's clipping and pre-test. Main thread only.
class ToolBarProxy : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit ToolBarProxy(QGraphicsItem* parent);

    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
};
