#pragma once
#include "CrossPlatform/workbook/EBItem.h"

// A text button of the start screen ("open a file", "help"): a rounded box around its label,
// centred in its grid cell.
class ESTextButtonItem : public EBItem
{
    Q_OBJECT

public:
    ESTextButtonItem(
        const QString& text, const QString& toolTip, QGraphicsItem* parent, QGraphicsScene* scene);

    QRectF ImageRect() const override;
    QRectF CellRect() const override;
    void SetCellSize(double width, double height) override;
    void SetHorizontalGap(double gap) override;
    void SetFont(const QFont& font) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
