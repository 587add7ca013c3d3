#pragma once
#include <QPair>
#include <QVector>

// The biconnected components (blocks) of an undirected multigraph with numbered nodes and edges,
// found in one depth-first pass (Hopcroft and Tarjan), iteratively so that long chains need no deep
// stack. Two edges lie on a common simple cycle exactly when they share a block of two or more
// edges; a block of one edge is a bridge. Parallel edges form a cycle; loops on one node are left
// out. Plain data, any thread.
class CircuitBlocks
{
public:
    CircuitBlocks(int nodeCount, const QVector<QPair<int, int>>& edges);

    // The block of the edge; -1 for a loop on one node or an edge outside the graph.
    int GetBlockOf(int edge) const;
    int GetBlockSize(int block) const;
    int GetBlockCount() const { return mBlockSizes.size(); }
    // True when the edge lies on a simple cycle.
    bool IsOnCycle(int edge) const;

private:
    QVector<int> mBlockOfEdge;
    QVector<int> mBlockSizes;
};
