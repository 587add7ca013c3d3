#pragma once

#include <QString>

#include <cstdint>

// A tree of text nodes that a bundle fills to describe itself for diagnosis: the bundle, its inputs
// and each adapter of their chains. The caller owns the tree and its nodes; a bundle only adds nodes.
class IBundleDescriptionTree
{
public:
    // Nodes are the tree's numbers; NoNode when the tree made none, or for a root's parent.
    static constexpr int NoNode = -1;
    // Node kinds.
    enum Kind : uint8_t {
        InputNode = 0,
        BundleNode = 1,
        DataSetNode = 2,
        SelectionNode = 3,
        QuickCalculationNode = 4,
        ArgumentNode = 5,
        UnitConverterNode = 6,
        OtherNode = 7
    };

    virtual ~IBundleDescriptionTree() = default;
    // NoNode when the tree makes no node; a parent of NoNode adds a root.
    virtual int AddNode(uint32_t level, uint8_t kind, const QString& text, int parent) = 0;
    virtual void SetNodeValue(int node, int value) = 0;
};
