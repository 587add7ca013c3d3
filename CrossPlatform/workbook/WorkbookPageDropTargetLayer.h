#pragma once
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <memory>

class QMimeData;
class QUndoCommand;
class WorkbookItem;
class WorkbookPageContentScene;
struct DisplayPluginInfo;

// The invisible layer above a page's items that takes every drag entering the page: a display kind, a
// page layout, a picture file or a display of the page being moved. While the drag moves it offers up
// to nine drop targets over the free area (or the display) under the cursor, or a snapped preview
// rectangle; the drop places the display there, shrinking the display under it, as one undo macro.
// Owned by the scene; main thread only.
class WorkbookPageDropTargetLayer : public WorkbookPageSceneCover
{
public:
    enum { Type = UserType + 4 };

    // One offered target; kinds 1 to 9 follow a keypad over the area.
    struct DropTarget
    {
        QRectF mRegion;
        QRectF mIcon;
        // The part of the icon drawn darker: the share of the area the kind stands for.
        QRectF mIconPart;
        int mKind = 5;
        bool mHighlighted = false;
        double mOpacity = 1.0;
        double mIconSize = 0;
    };

    explicit WorkbookPageDropTargetLayer(WorkbookPageContentScene* scene);
    ~WorkbookPageDropTargetLayer() override;

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The part of area that a target kind stands for: quarters at the corners, halves at the edges,
    // the whole area in the centre.
    static QRectF RegionOfKind(const QRectF& area, int kind);
    // The free area around p, bounded by the displays met in each direction, or the display at p;
    // null when narrower or lower than 40.
    void FindArea(const QPointF& p);
    // Whether a display of the page lies under a part of the rectangle.
    bool CoversADisplay(const QRectF& rect) const;
    void BuildTargets();
    // The new display's rectangle for the target and the hovered display's new one (null when it
    // keeps its place), a gap apart.
    void ComputeDropRects(const DropTarget& target, QRectF& newRect, QRectF& hoveredRect) const;
    // The edge target (2, 4, 6 or 8) of the rectangle's side nearest to p, measured in shares of the
    // rectangle's width and height.
    static int NearestEdgeKind(const QRectF& rect, const QPointF& p);

    const QRectF& GetArea() const { return mArea; }
    const QVector<DropTarget>& GetTargets() const { return mTargets; }
    WorkbookItem* GetHoveredDisplay() const;
    const QRectF& GetPreview() const { return mPreview; }
    double GetGap() const { return mGap; }
    // The item being moved by the drag now; null for other drags.
    WorkbookItem* GetMovedItem() const;
    // The occupied rectangles the next FindArea works with; set at drag enter.
    void SetOccupiedRects(const QVector<QRectF>& rects) { mOccupied = rects; }

    // The workbook item of scene whose address the item-move payload names, with the grab offset;
    // null for a payload naming nothing of that scene.
    static WorkbookItem* ReadMovedItem(
        const QByteArray& payload, const WorkbookPageContentScene& scene, QPointF& grabOffset);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    struct DragRecord
    {
        QPointer<WorkbookItem> mItem;
        QPointF mGrabOffset;
    };
    // What the drag carries, read once at enter.
    enum class Payload { None, DisplayKind, PageTemplate, MovedItem, ImageFile };

    void Reset();
    void EndGuides();
    void PlaceTargetIcon(DropTarget& target) const;
    void UpdateTargets(const QPointF& p);
    void UpdatePreview(const QPointF& p);
    // Places the new display or moves the dragged one into rect; the display placed, if any.
    WorkbookItem* PlaceDrop(const QMimeData* mime, const QRectF& rect, bool targetHit);
    void InsertNewItem(WorkbookItem* item);
    void PushGeometry(WorkbookItem* item, const QRectF& rect);
    bool TargetsWanted(Qt::KeyboardModifiers modifiers) const;
    // A new display smaller than the page, let go over a display of the page away from its targets,
    // shares that display's place as its nearest edge target would share it.
    bool SharesHoveredDisplay() const;
    void ShrinkHoveredDisplay(const QRectF& rect);
    // Moves the rectangle's sides that touch a display a gap away from it.
    void KeepGapFromDisplays(QRectF& rect) const;

    WorkbookPageContentScene* mScene;
    QVector<QRectF> mOccupied;
    QRectF mArea;
    QVector<DropTarget> mTargets;
    QPointer<WorkbookItem> mHoveredDisplay;
    std::unique_ptr<DragRecord> mDragRecord;
    double mGap;
    QRectF mPreview;
    Payload mPayload = Payload::None;
    std::unique_ptr<DisplayPluginInfo> mKind;
};
