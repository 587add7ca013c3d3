#pragma once
#include "_OrvikGUILib/CrossPlatform/table/IDiagramScene.h"

#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QSet>

#include <memory>

class QMenu;
class QRectF;
class ZDiagramItem;

// The scene of a structure diagram: it collects nodes by level until it is built, then places them
// and lays them out in the chosen arrangement; the nodes, their lines and the nodes' context menu are
// its own. GUI thread.
class ZDiagramScene : public QGraphicsScene, public IDiagramScene
{
    Q_OBJECT
    Q_INTERFACES(IDiagramScene)

public:
    explicit ZDiagramScene(QObject* parent = nullptr);
    ~ZDiagramScene() override;

    IDiagramItem* AddItem(int level, int shape, const QString& text, IDiagramItem* parent) override;
    IDiagramItem* AddEmptyItem(int level, int shape, IDiagramItem* parent) override;
    IDiagramItem* LinkItems(IDiagramItem* child, IDiagramItem* parent) override;

    // Places the nodes and draws the lines, once.
    void Build();
    bool IsBuilt() const { return mBuilt; }
    // 1 horizontal, 2 vertical; 0 near, 1 centre, 2 far, 3 binary tree. Each lays the diagram out again.
    void SetOrientation(int orientation);
    int GetOrientation() const { return mOrientation; }
    void SetAlignment(int alignment);
    int GetAlignment() const { return mAlignment; }
    void LayoutGrid();
    void LayoutTree();
    void SetSelectedItemBrush(const QColor& color);

    QMenu* GetContextMenu() const { return mContextMenu.get(); }
    const QMap<int, QList<ZDiagramItem*>>& GetLevels() const { return mLevels; }

    static constexpr int Horizontal = 1;
    static constexpr int Vertical = 2;
    static constexpr int BinaryTree = 3;

public slots:
    void OnSetRedBrush();
    void OnSetWhiteBrush();
    void OnSetBlueBrush();

private:
    void Layout();
    int LargestLevelSize() const;
    void LayoutNode(ZDiagramItem* node, const QRectF& area, int step, QSet<ZDiagramItem*>& placed);

    bool mBuilt = false;
    int mOrientation = Vertical;
    int mAlignment = 1;
    QMap<int, QList<ZDiagramItem*>> mLevels;
    // Nodes not yet in the scene (before the build); the scene owns the others.
    QList<ZDiagramItem*> mPending;
    std::unique_ptr<QMenu> mContextMenu;
};
