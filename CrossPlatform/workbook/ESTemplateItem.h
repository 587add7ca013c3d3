#pragma once
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/workbook/ESItem.h"

// A miniature of a page layout on the start screen: each display's icon at its place; a click fills
// the page with the layout.
class ESTemplateItem : public ESItem
{
    Q_OBJECT

public:
    ESTemplateItem(const DisplayPageTemplate& pageTemplate, QGraphicsItem* parent, QGraphicsScene* scene);

    const DisplayPageTemplate& GetTemplate() const { return mTemplate; }
    // Where each display of the layout is drawn, in order.
    QVector<QRect> DisplayRects() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    DisplayPageTemplate mTemplate;
};
