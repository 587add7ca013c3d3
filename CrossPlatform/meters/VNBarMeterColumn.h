#pragma once

#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterColumn.h"

#include <QUuid>

// One column of the page's bar meter: the framework column with its selection mark, its position in
// the meter, its saved form and the "BarMeterColumn" drags that reorder the columns. The bar meter
// owns it as a child item. Main thread only.
class VNBarMeterColumn : public ZDataBarMeterColumn
{
    Q_OBJECT

public:
    static constexpr int DropBefore = 2;
    static constexpr int DropAfter = 3;

    // The drag identity names the meter the column belongs to, so that drops from another meter are
    // told apart.
    VNBarMeterColumn(QGraphicsItem* parent, IBarMeterColumnOwner* owner, const QUuid& dragIdentity);

    void Save(QDomNode& node) override;
    void Load(QDomNode& node) override;
    ZDataSelectorGraphicsItem* CreateDataSelector() override;
    QMimeData* CreateDragMimeData() override;
    int GetDropSide(QGraphicsSceneDragDropEvent* event) override;
    void HandleDrop(QGraphicsSceneDragDropEvent* event) override;
    void ApplyFontAppearance() override;

    // The source column of a drag payload of this meter; false for a foreign, short or bad payload.
    bool ReadDraggedIndex(const QMimeData* mime, int& index) const;

    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }
    int GetColumnIndex() const { return mColumnIndex; }
    void SetColumnIndex(int index) { mColumnIndex = index; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& token) override;
    void SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unit) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QUuid mDragIdentity;
    bool mSelected = false;
    int mColumnIndex = 0;
};
