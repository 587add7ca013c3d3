/*
 * Finds, draws and snaps to the alignment guides, and keeps the selection's editors. UpdateGuides
 * fills mGuideLines, which SnapToGuides and DrawGuides only read, so it must run before them for
 * current results. AdjustItemRect chains the steps for one rectangle: margins, grid, then guides.
 * RebuildSelectionEditors refills mSelectedItems, from which UpdateGuides takes the selected
 * items' edges.
 */
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"

#include <QPainter>
#include <QUndoCommand>

namespace {

// The exact comparison works because EdgeLines gives both ends of a horizontal line the same y.
bool IsHorizontal(const QLineF& line)
{
    return line.y1() == line.y2();
}

// A horizontal line's y, a vertical one's x.
double LineCoordinate(const QLineF& line)
{
    return IsHorizontal(line) ? line.y1() : line.x1();
}

WorkbookItem* AsWorkbookItem(QGraphicsItem* item)
{
    return item && item->type() == WorkbookItem::Type ? static_cast<WorkbookItem*>(item) : nullptr;
}

} // namespace

// A rectangle at (10, 20) sized 100 by 50 gives horizontal lines at y 20 and 70 and vertical ones
// at x 10 and 110.
QVector<QLineF> WorkbookPageContentScene::EdgeLines(const QRectF& rect, const QRectF& sceneRect)
{
    return { QLineF(sceneRect.left(), rect.top(), sceneRect.right(), rect.top()),
        QLineF(sceneRect.left(), rect.bottom(), sceneRect.right(), rect.bottom()),
        QLineF(rect.left(), sceneRect.top(), rect.left(), sceneRect.bottom()),
        QLineF(rect.right(), sceneRect.top(), rect.right(), sceneRect.bottom()) };
}

// A non-empty movingRect is compared with every item but leftOut, which would otherwise match its
// own old edges. An empty one lets the selected items' edges stand as the moving ones, compared
// with the unselected items.
void WorkbookPageContentScene::UpdateGuides(const QRectF& movingRect, WorkbookItem* leftOut)
{
    // The guides live in the background: only that layer is redrawn for them.
    if (mLocked) {
        if (!mGuideLines.isEmpty()) {
            mGuideLines.clear();
            invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
        }
        return;
    }
    const QRectF page = sceneRect();
    QVector<QLineF> references;
    for (WorkbookItem* item : GetUnselectedItems())
        if (item != leftOut)
            references += EdgeLines(item->geometry(), page);
    QVector<QLineF> selectedLines;
    for (WorkbookItem* item : mSelectedItems)
        if (item != leftOut)
            selectedLines += EdgeLines(item->geometry(), page);
    QVector<QLineF> moving;
    if (!movingRect.isEmpty()) {
        moving = EdgeLines(movingRect, page);
        references += selectedLines;
    } else {
        moving = selectedLines;
    }
    const bool hadLines = !mGuideLines.isEmpty();
    mGuideLines.clear();
    const double tolerance = mSnapToGuides ? mGuideTolerance : 1.0;
    // The reference line is kept, not the moving one, because its position is the one to snap to.
    // At tolerance 8, an edge at x 103 picks up a reference at 110.
    for (const QLineF& line : moving)
        for (const QLineF& reference : references)
            if (IsHorizontal(line) == IsHorizontal(reference)
                && qAbs(LineCoordinate(line) - LineCoordinate(reference)) <= tolerance)
                mGuideLines << reference;
    // Lines that have just vanished need a redraw too, or they would stay on the screen.
    if (hadLines || !mGuideLines.isEmpty())
        invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

// Every guide is tested against the original rect, not the partly snapped result, so where several
// match the last one decides. With a guide at x 100, a rectangle from 97 to 147 becomes 100 to 150
// with keepSize and 100 to 147 without.
QRectF WorkbookPageContentScene::SnapToGuides(const QRectF& rect, bool keepSize) const
{
    if (!mSnapToGuides || mGuideLines.isEmpty())
        return rect;
    QRectF result = rect;
    const double t = mGuideTolerance;
    for (const QLineF& line : mGuideLines) {
        const double at = LineCoordinate(line);
        if (!IsHorizontal(line)) {
            if (qAbs(rect.left() - at) <= t) {
                result.setLeft(at);
                if (keepSize)
                    result.setWidth(rect.width());
            }
            if (qAbs(rect.right() - at) <= t) {
                result.setRight(at);
                if (keepSize)
                    result.setLeft(result.right() - rect.width());
            }
        } else {
            if (qAbs(rect.top() - at) <= t) {
                result.setTop(at);
                if (keepSize)
                    result.setHeight(rect.height());
            }
            if (qAbs(rect.bottom() - at) <= t) {
                result.setBottom(at);
                if (keepSize)
                    result.setTop(result.bottom() - rect.height());
            }
        }
    }
    return result;
}

// Guides come last and so override the grid: the result may lie off it. Without updateGuides the
// lines of the last update are used.
QRectF WorkbookPageContentScene::AdjustItemRect(
    const QRectF& rect, bool move, bool updateGuides, WorkbookItem* item)
{
    QRectF r = ConstrainToContent(rect, move);
    r = QRectF(SnapPoint(r.topLeft()), SnapPoint(r.bottomRight()));
    if (!mGuidesActive)
        return r;
    if (updateGuides)
        UpdateGuides(r, item);
    return SnapToGuides(r, move);
}

void WorkbookPageContentScene::DrawGuides(QPainter* painter) const
{
    if (!mGuidesActive || mGuideLines.isEmpty())
        return;
    // A cosmetic pen keeps its width on the screen however far the view is zoomed.
    QPen pen(QColor(42, 127, 255, 255), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    for (const QLineF& line : mGuideLines)
        painter->drawLine(line);
}

// The empty rectangle makes UpdateGuides work from the selected items, so the arguments aren't
// needed.
void WorkbookPageContentScene::OnItemMoved(WorkbookItem&, const QPointF&)
{
    UpdateGuides(QRectF(), nullptr);
}

void WorkbookPageContentScene::OnItemResized(WorkbookItem&, const QRectF&)
{
    UpdateGuides(QRectF(), nullptr);
}

void WorkbookPageContentScene::RebuildSelectionEditors()
{
    // Deleting an editor also takes it out of the scene. The lists are cleared before the loop so
    // that no pointer to a deleted editor remains.
    qDeleteAll(mEditors);
    mEditors.clear();
    mSelectedItems.clear();
    for (QGraphicsItem* graphicsItem : selectedItems()) {
        WorkbookItem* item = AsWorkbookItem(graphicsItem);
        if (!item)
            continue;
        mSelectedItems << item;
        // An item without an editor still counts as selected.
        if (WorkbookItemEditor* editor = item->CreateEditor()) {
            addItem(editor);
            mEditors << editor;
        }
    }
}
