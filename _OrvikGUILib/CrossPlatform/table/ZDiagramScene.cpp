/*
 * Collects nodes by level, then turns them into placed items with labels and lines, and arranges
 * them as a grid or a tree. Nodes and links come first, then Build, which needs a scene rectangle
 * with a size; from then on AddItem returns null, and a change of orientation or alignment moves
 * the existing nodes. Levels are kept sorted by number, so they may be added in any order.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramScene.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDiagramItem.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramLine.h"

#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QMenu>

#include <algorithm>

ZDiagramScene::ZDiagramScene(QObject* parent)
    : QGraphicsScene(parent)
    , mContextMenu(std::make_unique<QMenu>())
{
    // All nodes share this one menu, so an action cannot tell which node it was opened on; the
    // slots find it through the selection.
    connect(mContextMenu->addAction(QStringLiteral("red")), &QAction::triggered, this,
        &ZDiagramScene::OnSetRedBrush);
    connect(mContextMenu->addAction(QStringLiteral("white")), &QAction::triggered, this,
        &ZDiagramScene::OnSetWhiteBrush);
    connect(mContextMenu->addAction(QStringLiteral("blue")), &QAction::triggered, this,
        &ZDiagramScene::OnSetBlueBrush);
}

ZDiagramScene::~ZDiagramScene()
{
    // The nodes never built into the scene are still ours; the scene deletes the others.
    qDeleteAll(mPending);
    // Deleting the items here, not in the base destructor, happens while the menu they point to
    // still exists.
    clear();
}

IDiagramItem* ZDiagramScene::AddItem(int level, int shape, const QString& text, IDiagramItem* parent)
{
    if (mBuilt)
        return nullptr;
    auto* node = new ZDiagramItem(level, shape, text, mContextMenu.get());
    // The level list serves the layout and stays; mPending marks ownership and is emptied by
    // Build. A null parent just leaves the node without a link.
    mLevels[level].append(node);
    mPending.append(node);
    if (auto* parentNode = dynamic_cast<ZDiagramItem*>(parent))
        parentNode->AddChild(node);
    return node;
}

IDiagramItem* ZDiagramScene::AddEmptyItem(int level, int shape, IDiagramItem* parent)
{
    return AddItem(level, shape, QString(), parent);
}

IDiagramItem* ZDiagramScene::LinkItems(IDiagramItem* child, IDiagramItem* parent)
{
    auto* childNode = dynamic_cast<ZDiagramItem*>(child);
    auto* parentNode = dynamic_cast<ZDiagramItem*>(parent);
    if (!childNode || !parentNode)
        return nullptr;
    parentNode->AddChild(childNode);
    return child;
}

int ZDiagramScene::LargestLevelSize() const
{
    int largest = 0;
    for (const QList<ZDiagramItem*>& nodes : mLevels)
        largest = std::max(largest, int(nodes.size()));
    return largest;
}

void ZDiagramScene::Build()
{
    // Nothing to place: no level and no node, so no cell size either.
    if (mBuilt || mLevels.isEmpty() || LargestLevelSize() == 0)
        return;
    const int levels = mLevels.size();
    // One count divides both axes. With 3 levels, at most 5 nodes in a level and a 1000 by 600
    // scene, cells are 200 by 120 and nodes 100 by 60; the third node of the second level lands at
    // (500, 180).
    const int cells = std::max(levels, LargestLevelSize());
    const int cellWidth = int(sceneRect().width() / cells);
    const int cellHeight = int(sceneRect().height() / cells);
    const QSize nodeSize(cellWidth / 2, cellHeight / 2);
    int i = 0;
    for (const QList<ZDiagramItem*>& nodes : qAsConst(mLevels)) {
        for (int j = 0; j < nodes.size(); ++j) {
            ZDiagramItem* node = nodes.at(j);
            node->BuildShape(nodeSize);
            addItem(node);
            node->setPos(j * cellWidth + cellWidth / 2, i * cellHeight + cellHeight / 2);
            if (!node->GetText().isEmpty()) {
                auto* label = new QGraphicsSimpleTextItem(node->GetText(), node);
                QFont font;
                // The point size must be above zero, hence the floor of 1; a node 60 high gets 7.
                font.setPointSize(std::max(1, nodeSize.height() / 8));
                label->setFont(font);
                const QRectF bounds = label->boundingRect();
                label->setPos(-bounds.width() / 2, -bounds.height() / 2);
            }
        }
        ++i;
    }
    // The scene owns the nodes now, and the destructor must not delete them a second time.
    mPending.clear();
    // A second pass, because a line needs both its nodes in place and a child may come later in
    // the first.
    for (const QList<ZDiagramItem*>& nodes : qAsConst(mLevels)) {
        for (ZDiagramItem* node : nodes) {
            node->CreateLines();
            for (int k = 0; k < node->GetLineCount(); ++k) {
                ZDiagramLine* line = node->GetLine(k);
                addItem(line);
                line->setZValue(-1000);
                line->UpdatePosition();
            }
        }
    }
    // Set before the layout calls, which return at once on a scene that is not built. Vertical
    // with alignment 0 keeps the placement made above.
    mBuilt = true;
    if (mAlignment == BinaryTree)
        LayoutTree();
    else if (!(mOrientation == Vertical && mAlignment == 0))
        LayoutGrid();
}

// Before the build only the value is stored, and Build uses it.
void ZDiagramScene::SetOrientation(int orientation)
{
    mOrientation = orientation;
    Layout();
}

void ZDiagramScene::SetAlignment(int alignment)
{
    mAlignment = alignment;
    Layout();
}

void ZDiagramScene::Layout()
{
    if (mAlignment == BinaryTree)
        LayoutTree();
    else
        LayoutGrid();
}

void ZDiagramScene::LayoutGrid()
{
    const int levels = mLevels.size();
    const int largest = LargestLevelSize();
    if (!mBuilt || levels == 0 || largest == 0)
        return;
    const bool vertical = mOrientation == Vertical;
    const int width = int(sceneRect().width());
    const int height = int(sceneRect().height());
    // Along a level and across the levels.
    const int along = vertical ? width : height;
    const int alongCell = along / largest;
    const int acrossCell = (vertical ? height : width) / levels;
    int i = 0;
    for (const QList<ZDiagramItem*>& nodes : qAsConst(mLevels)) {
        const int n = nodes.size();
        const double across = i * acrossCell + acrossCell / 2;
        // Centres the level. With along 1000 and alongCell 200, four nodes start at 400 - 200 =
        // 200 and stand at 200, 400, 600, 800; three start at 500 - 200 = 300.
        double start = (along - (n % 2 == 0 ? alongCell : 0)) * 0.5;
        if (n > 2)
            start -= ((n - 1) / 2) * alongCell;
        for (int j = 0; j < n; ++j) {
            double position = 0;
            if (mAlignment == 0)
                position = j * alongCell + alongCell / 2;
            else if (mAlignment == 2)
                position = (along - alongCell / 2) - j * alongCell;
            else
                position = start + j * alongCell;
            nodes.at(j)->setPos(vertical ? QPointF(position, across) : QPointF(across, position));
        }
        ++i;
    }
    // Repaints the lines as well, which is when they pick up the new node positions.
    invalidate(sceneRect(), QGraphicsScene::AllLayers);
}

void ZDiagramScene::LayoutTree()
{
    if (!mBuilt || mLevels.isEmpty() || LargestLevelSize() == 0)
        return;
    // Gaps in the level numbers count here, unlike in the grid: levels 0, 1 and 3 give a depth of
    // 4.
    const int depth = mLevels.lastKey() - mLevels.firstKey() + 1;
    const int step = int((mOrientation == Vertical ? sceneRect().height() : sceneRect().width()) / depth);
    QSet<ZDiagramItem*> placed;
    for (ZDiagramItem* root : mLevels.first())
        LayoutNode(root, sceneRect(), step, placed);
    invalidate(sceneRect(), QGraphicsScene::AllLayers);
}

// Puts the node in the middle of the first step of its area and shares the rest equally among its
// children, however large their subtrees. Vertical, with a 1000 by 600 area and step 200, a root
// stands at (500, 100) and its two children at (250, 300) and (750, 300). A node with several
// parents goes under the one reached first.
void ZDiagramScene::LayoutNode(ZDiagramItem* node, const QRectF& area, int step, QSet<ZDiagramItem*>& placed)
{
    // Links may form a cycle: a node is placed once.
    if (placed.contains(node))
        return;
    placed.insert(node);
    const int n = node->GetChildCount();
    if (mOrientation == Vertical) {
        node->setPos(area.x() + area.width() / 2, area.y() + step / 2.0);
        const int w = n > 0 ? int(area.width() / n) : 0;
        for (int k = 0; k < n; ++k)
            LayoutNode(node->GetChild(k),
                QRectF(area.x() + k * w, int(area.y() + step), w, int(area.height() - step)), step, placed);
    } else {
        node->setPos(area.x() + step / 2.0, area.y() + area.height() / 2);
        const int h = n > 0 ? int(area.height() / n) : 0;
        for (int k = 0; k < n; ++k)
            LayoutNode(node->GetChild(k),
                QRectF(int(area.x() + step), area.y() + k * h, int(area.width() - step), h), step, placed);
    }
}

// Colours just the first selected node found, and does nothing when no node is selected.
void ZDiagramScene::SetSelectedItemBrush(const QColor& color)
{
    for (QGraphicsItem* item : selectedItems()) {
        if (auto* node = dynamic_cast<ZDiagramItem*>(item)) {
            node->setBrush(QBrush(color, Qt::SolidPattern));
            return;
        }
    }
}

void ZDiagramScene::OnSetRedBrush()
{
    SetSelectedItemBrush(Qt::red);
}

void ZDiagramScene::OnSetWhiteBrush()
{
    SetSelectedItemBrush(Qt::white);
}

void ZDiagramScene::OnSetBlueBrush()
{
    SetSelectedItemBrush(Qt::blue);
}
