#pragma once
#include "CrossPlatform/calibration/SingleDisplayGraphicsView.h"

#include <QRectF>

// A view that shows a primary display item and a secondary one laid over it, each at its rectangle
// relative to the view (fractions of width and height).
class DualDisplayGraphicsView : public SingleDisplayGraphicsView
{
    Q_OBJECT

public:
    DualDisplayGraphicsView(QWidget* parent, const QRectF& primary, const QRectF& secondary);
    ~DualDisplayGraphicsView() override;

    // The first item is the primary, the next the secondary; later ones are ignored.
    void SetItem(WorkbookItem* item) override;
    void AddItemsToScene() override;
    void LayoutItems(const QRectF& rect) override;
    void ScaleItems(double horizontal, double vertical) override;

    WorkbookItem* GetSecondaryItem() const { return mSecondaryItem; }
    const QRectF& GetPrimaryRect() const { return mPrimaryRect; }
    const QRectF& GetSecondaryRect() const { return mSecondaryRect; }
    // The rectangle of an item with the relative rectangle inside the area.
    static QRectF PlaceIn(const QRectF& relative, const QRectF& area);

private:
    QRectF mPrimaryRect;
    QRectF mSecondaryRect;
    WorkbookItem* mSecondaryItem = nullptr;
};
