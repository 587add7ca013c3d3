/*
 * Checks a diagram dialog, the scene that arranges its nodes and the nodes' shapes, colours and
 * context menu. Nodes are added to a scene by level and parent, Build places them, and later
 * changes of alignment or orientation place them again without another Build. Positions are
 * compared with exact values worked out from a 5000 x 5000 scene. Questions that would wait for a
 * user are answered by a scripted asker, which must have its answer before the dialog or menu
 * opens.
 */
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDiagramDialog.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramItem.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramLine.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramScene.h"

#include <QComboBox>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {
// A root at level 0 with three children at level 1.
QList<ZDiagramItem*> RootWithThreeChildren(ZDiagramScene& scene)
{
    // The root is at index 0 and the children follow at 1 to 3 in the order they were added. The
    // tests use these indexes to tell which node stands where.
    QList<ZDiagramItem*> nodes;
    IDiagramItem* root = scene.AddItem(0, 0, QStringLiteral("root"), nullptr);
    nodes << static_cast<ZDiagramItem*>(root);
    for (int i = 0; i < 3; ++i)
        nodes << static_cast<ZDiagramItem*>(scene.AddEmptyItem(1, i + 1, root));
    return nodes;
}

// Makes the event handler public, so that a test can call it without a view, and takes over the
// constructors unchanged.
class ContextMenuNode : public ZDiagramItem
{
public:
    using ZDiagramItem::contextMenuEvent;
    using ZDiagramItem::ZDiagramItem;
};
} // namespace

TEST(ZDiagramDialogTest, OpensEmptyWithItsToolBarAndSurvivesEveryChoice)
{
    ScriptedAsker asker;
    ZDiagramDialog dialog(2, 1);
    QStringList labels;
    for (QLabel* label : dialog.GetToolBar()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({ "Scale:", "Orientation:", "Alignment:" }));
    EXPECT_EQ(dialog.GetScaleBox()->currentText(), "25%");
    EXPECT_EQ(dialog.GetOrientationBox()->currentText(), "Vertical");
    EXPECT_EQ(dialog.GetAlignmentBox()->currentText(), "Center");
    EXPECT_EQ(dialog.windowTitle(), "Diagram");
    // The view's factor is not the box's percentage: the entry 25% gives 0.1, and the last entry
    // gives 0.8 below.
    EXPECT_DOUBLE_EQ(dialog.GetView()->transform().m11(), 0.1);

    // The content table describes nothing: built empty, every choice leaves it so.
    dialog.GetScene()->Build();
    EXPECT_FALSE(dialog.GetScene()->IsBuilt());
    // Every entry is chosen in turn and the last one stays, so the checks after the loop see the
    // last scale, orientation and alignment.
    for (QComboBox* box : { dialog.GetScaleBox(), dialog.GetOrientationBox(), dialog.GetAlignmentBox() })
        for (int index = 0; index < box->count(); ++index)
            box->setCurrentIndex(index);
    EXPECT_DOUBLE_EQ(dialog.GetView()->transform().m11(), 0.8);
    EXPECT_EQ(dialog.GetScene()->GetOrientation(), ZDiagramScene::Horizontal);
    EXPECT_EQ(dialog.GetScene()->GetAlignment(), ZDiagramScene::BinaryTree);
    EXPECT_TRUE(dialog.GetScene()->items().isEmpty());

    // Registered before Run, which would otherwise wait for a user.
    asker.AnswerDialog("ZDiagramDialog", [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(dialog.Run(), int(QDialog::Rejected));

    // Horizontal at opening sets its box.
    ZDiagramDialog horizontal(1, 3);
    EXPECT_EQ(horizontal.GetOrientationBox()->currentIndex(), 1);
    EXPECT_EQ(horizontal.GetAlignmentBox()->currentText(), "Binary Tree");
}

TEST(ZDiagramDialogTest, NodesArePlacedLevelByLevelInEachArrangement)
{
    ZDiagramScene scene;
    scene.setSceneRect(0, 0, 5000, 5000);
    scene.SetAlignment(0);
    const QList<ZDiagramItem*> nodes = RootWithThreeChildren(scene);
    scene.Build();
    ASSERT_TRUE(scene.IsBuilt());
    // Vertical near: cells of a 5000 / 3 grid.
    const int cell = 5000 / 3;
    // Integer division: cell is 1666 and half of it 833, so the root is at (833, 833) and the
    // children at x 833, 2499 and 4165 with y 2499. Computing in doubles here would miss these
    // positions.
    EXPECT_EQ(nodes.at(0)->pos(), QPointF(cell / 2, cell / 2));
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(nodes.at(1 + j)->pos(), QPointF(j * cell + cell / 2, cell + cell / 2)) << j;
    EXPECT_EQ(nodes.at(0)->GetLineCount(), 3);
    // A line ends at the child's centre in scene coordinates, which is the centre of its own
    // rectangle plus its position.
    EXPECT_EQ(
        nodes.at(0)->GetLine(0)->line().p2(), nodes.at(1)->boundingRect().center() + nodes.at(1)->pos());
    EXPECT_EQ(scene.AddItem(2, 0, "late", nullptr), nullptr) << "no node once built";
    // The refused node asked for level 2, and no empty level may be left behind for it.
    EXPECT_EQ(scene.GetLevels().size(), 2);

    // Centre: the single root in the middle, the three children around it.
    scene.SetAlignment(1);
    EXPECT_EQ(nodes.at(0)->pos().x(), 2500);
    EXPECT_EQ(nodes.at(2)->pos().x(), 2500);
    // One cell left of the middle child: 2500 - 1666 = 834.
    EXPECT_EQ(nodes.at(1)->pos().x(), 2500 - cell);
    // Far: the first node of each level on the right.
    scene.SetAlignment(2);
    EXPECT_EQ(nodes.at(0)->pos().x(), 5000 - cell / 2);
    // 5000 - 833 = 4167 for the first node, and the others follow to the left, so the order is
    // reversed against the near arrangement.
    EXPECT_EQ(nodes.at(1)->pos().x(), 5000 - cell / 2);
    EXPECT_GT(nodes.at(1)->pos().x(), nodes.at(3)->pos().x());
    // Horizontal: the levels become columns.
    scene.SetOrientation(1);
    // Two levels share the width of 5000, so each column is 2500 wide with its centre at 1250 and
    // 3750.
    EXPECT_EQ(nodes.at(0)->pos().x(), 2500 / 2);
    EXPECT_EQ(nodes.at(1)->pos().x(), 2500 + 2500 / 2);
}

TEST(ZDiagramDialogTest, TheBinaryTreeSharesEachLevelBetweenTheChildren)
{
    ZDiagramScene scene;
    scene.setSceneRect(0, 0, 5000, 5000);
    IDiagramItem* root = scene.AddItem(0, 6, "r", nullptr);
    auto* left = static_cast<ZDiagramItem*>(scene.AddEmptyItem(1, 3, root));
    auto* right = static_cast<ZDiagramItem*>(scene.AddEmptyItem(1, 5, root));
    // A link back to the root makes a cycle the layout must not follow for ever.
    EXPECT_EQ(scene.LinkItems(root, left), root);
    // Without a first node there is nothing to link, and null comes back instead of a crash.
    EXPECT_EQ(scene.LinkItems(nullptr, left), nullptr);
    scene.SetAlignment(3);
    scene.Build();
    // Two levels of 2500 put the centres at y 1250 and 3750. The root has the full width, so x is
    // 2500; its two children get half each, centred at 1250 and 3750.
    EXPECT_EQ(static_cast<ZDiagramItem*>(root)->pos(), QPointF(2500, 1250));
    EXPECT_EQ(left->pos(), QPointF(1250, 3750));
    EXPECT_EQ(right->pos(), QPointF(3750, 3750));
}

TEST(ZDiagramDialogTest, ShapesAndColours)
{
    struct Case
    {
        int shape;
        QRectF bounds;
    };
    const Case cases[] = {
        { 0, QRectF(-50, -20, 100, 40) },
        { 1, QRectF(-50, -20, 100, 40) },
        { 3, QRectF(-50, -20, 100, 40) },
        { 4, QRectF(-50, -20, 100, 40) },
        { 5, QRectF(-50, -20, 100, 40) },
        { 6, QRectF(-20, -20, 40, 40) },
        { 9, QRectF(-50, -20, 100, 40) },
    };
    for (const Case& c : cases) {
        ZDiagramItem node(0, c.shape, QString(), nullptr);
        node.BuildShape(QSize(100, 40));
        const QRectF bounds = node.polygon().boundingRect();
        // A tolerance of one unit leaves room for rounding in the outlines. Shape 6 alone turns
        // 100 x 40 into 40 x 40, the smaller side both ways.
        EXPECT_NEAR(bounds.width(), c.bounds.width(), 1) << c.shape;
        EXPECT_NEAR(bounds.height(), c.bounds.height(), 1) << c.shape;
        EXPECT_NEAR(bounds.center().x(), 0, 1) << c.shape;
        EXPECT_TRUE(node.flags() & QGraphicsItem::ItemIsMovable);
    }
    // A square's flat rectangle.
    ZDiagramItem flat(0, 1, QString(), nullptr);
    // The same shape kept its full height at 100 x 40 above; given a square of 40 it is lowered to
    // 30.
    flat.BuildShape(QSize(40, 40));
    EXPECT_EQ(flat.polygon().boundingRect().height(), 30);
    ZDiagramItem bar(0, 2, QString(), nullptr);
    bar.BuildShape(QSize(100, 40));
    EXPECT_FALSE(bar.polygon().isEmpty());

    ZDiagramItem node(0, 0, QString(), nullptr);
    EXPECT_EQ(node.brush().color(), QColor(Qt::white));
    // The bytes are red, green, blue and alpha from the highest down. Qt's own QRgb has alpha at
    // the top, so the number must not be passed on as one.
    node.SetFillColor(0x11223344u);
    EXPECT_EQ(node.brush().color(), QColor(0x11, 0x22, 0x33, 0x44));
    node.SetLineColor(1, 2, 3, 4);
    EXPECT_EQ(node.pen().color(), QColor(1, 2, 3, 4));
}

TEST(ZDiagramDialogTest, TheContextMenuColoursTheFirstSelectedNode)
{
    ScriptedAsker asker;
    ZDiagramScene scene;
    // Created with new because addItem hands the nodes to the scene, which deletes them. Both
    // share the scene's one menu.
    auto* first = new ContextMenuNode(0, 0, QString(), scene.GetContextMenu());
    auto* second = new ContextMenuNode(0, 0, QString(), scene.GetContextMenu());
    for (ZDiagramItem* node : { first, second }) {
        node->BuildShape(QSize(40, 20));
        scene.addItem(node);
    }
    QStringList entries;
    for (QAction* action : scene.GetContextMenu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, QStringList({ "red", "white", "blue" }));
    asker.AnswerMenu("QMenu", [](QMenu& menu) {
        QAction* blue = menu.actions().at(2);
        // The scripted answer triggers the action itself, so the colouring runs while the menu is
        // being answered.
        blue->trigger();
        return blue;
    });
    // The other node is selected beforehand. The menu's actions colour the first selected node, so
    // the handler has to move the selection to its own node first, or the blue would land on this
    // one.
    second->setSelected(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    first->contextMenuEvent(&event);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected()) << "the menu's node alone is selected";
    EXPECT_EQ(first->brush().color(), QColor(Qt::blue));
    EXPECT_EQ(second->brush().color(), QColor(Qt::white));
    // Nothing selected: nothing changes.
    scene.clearSelection();
    // The slot is called directly with an empty selection; it must cope with finding no node, and
    // blue stays.
    scene.OnSetRedBrush();
    EXPECT_EQ(first->brush().color(), QColor(Qt::blue));
}
