#pragma once
#include "CrossPlatform/workbook/ESItem.h"
#include "CrossPlatform/workbook/QuickStartEntry.h"

// A quick-start experiment of the start screen: its picture and title; a click opens its file. A
// title of three words or more shrinks as two balanced lines.
class ESQuickStartItem : public ESItem
{
    Q_OBJECT

public:
    ESQuickStartItem(const QuickStartEntry& entry, QGraphicsItem* parent, QGraphicsScene* scene);

    const QuickStartEntry& GetEntry() const { return mEntry; }
    QString GetFilePath() const { return mEntry.mFilePath; }

    QRectF ImageRect() const override;
    void FitText() override;
    double TextHeight(const QString& text, const QRectF& rect, const QFont& font) const override;
    double TextWidth(const QString& text, const QRectF& rect, const QFont& font) const override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void OpenQuickstartFile(const QString& path);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QuickStartEntry mEntry;
};
