#pragma once
#include "CrossPlatform/workbook/EBItem.h"

// One experiment of an entry button's drop-down list; a click reports its own id and file.
class EBDropDownItem : public EBItem
{
    Q_OBJECT

public:
    EBDropDownItem(QGraphicsItem* parent, QGraphicsScene* scene);

    QString GetFilePath() const { return mFilePath; }
    void SetFilePath(const QString& path) { mFilePath = path; }
    // Kept, never drawn.
    QString GetImagePath() const { return mImagePath; }
    void SetImagePath(const QString& path) { mImagePath = path; }

    QRectF ImageRect() const override { return boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    int FitLineLimit() const override { return 3; }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString mFilePath;
    QString mImagePath;
};
