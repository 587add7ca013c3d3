#pragma once
#include "_OrvikGUILib/CrossPlatform/table/IDiagramItem.h"

#include <QGraphicsPolygonItem>
#include <QList>
#include <QString>

class QMenu;
class ZDiagramLine;

// A node of a structure diagram: an outline of one of its shapes at a level, with children and the
// lines to them. Owned by its scene once built; the children and the menu are not owned, the lines
// belong to the scene. GUI thread.
class ZDiagramItem : public QGraphicsPolygonItem, public IDiagramItem
{
public:
    ZDiagramItem(
        int level, int shape, const QString& text, QMenu* contextMenu, QGraphicsItem* parent = nullptr);

    int GetLevel() const { return mLevel; }
    int GetShape() const { return mShape; }
    const QString& GetText() const { return mText; }

    // The outline of the shape for a node of that size; the node becomes movable and selectable.
    void BuildShape(const QSize& size);

    void AddChild(ZDiagramItem* child);
    ZDiagramItem* GetChild(int index) const;
    int GetChildCount() const { return mChildren.size(); }
    ZDiagramLine* GetLine(int index) const;
    int GetLineCount() const { return mLines.size(); }
    // One line to every child.
    void CreateLines();

    void SetFillColor(uint32_t rgba) override;
    void SetFillColor(int red, int green, int blue, int alpha) override;
    void SetLineColor(uint32_t rgba) override;
    void SetLineColor(int red, int green, int blue, int alpha) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    int mLevel;
    int mShape;
    QString mText;
    QMenu* mContextMenu;
    QList<ZDiagramItem*> mChildren;
    QList<ZDiagramLine*> mLines;
};
