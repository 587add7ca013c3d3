#pragma once
#include <QString>
#include <QtPlugin>

class IDiagramItem;

// A structure diagram as its producer describes it: nodes at levels, each optionally under a parent,
// and links from children to parents. GUI thread.
class IDiagramScene
{
public:
    virtual ~IDiagramScene() = default;

    // The new node, or null once the diagram is built.
    virtual IDiagramItem* AddItem(int level, int shape, const QString& text, IDiagramItem* parent) = 0;
    virtual IDiagramItem* AddEmptyItem(int level, int shape, IDiagramItem* parent) = 0;
    // Appends the child to the parent's children; the child, or null when either is not a node of
    // this scene's kind.
    virtual IDiagramItem* LinkItems(IDiagramItem* child, IDiagramItem* parent) = 0;
};

Q_DECLARE_INTERFACE(IDiagramScene, "IDiagramScene")
