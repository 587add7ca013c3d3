/*
 * Splits the edges of a graph into blocks in the constructor, after which the getters only look up
 * the two result tables. The walk keeps a stack of node frames and a second stack of edges not yet
 * given to a block; when a finished node's subtree reaches no higher than its parent, the edges
 * down to the one that led there are popped as one block. Edges skipped at the start keep block
 * -1, which the queries turn into size 0 and no cycle.
 */
#include "CrossPlatform/circuit/CircuitBlocks.h"

#include <QPair>

#include <algorithm>

CircuitBlocks::CircuitBlocks(int nodeCount, const QVector<QPair<int, int>>& edges)
    : mBlockOfEdge(edges.size(), -1)
{
    struct Arc
    {
        int mNode;
        int mEdge;
    };
    QVector<QVector<Arc>> adjacent(std::max(nodeCount, 0));
    for (int e = 0; e < edges.size(); ++e) {
        const int a = edges.at(e).first;
        const int b = edges.at(e).second;
        if (a == b || a < 0 || b < 0 || a >= nodeCount || b >= nodeCount)
            continue;
        adjacent[a].append({ b, e });
        adjacent[b].append({ a, e });
    }
    struct Frame
    {
        int mNode;
        int mParentEdge;
        int mNext;
    };
    // Visit order of each node, -1 while unseen; low is the earliest visit order its subtree
    // reaches over one back edge.
    QVector<int> discovered(nodeCount, -1);
    QVector<int> low(nodeCount, 0);
    QVector<int> edgeStack;
    QVector<Frame> frames;
    int time = 0;
    for (int root = 0; root < nodeCount; ++root) {
        if (discovered.at(root) >= 0)
            continue;
        discovered[root] = low[root] = time++;
        frames.append({ root, -1, 0 });
        while (!frames.isEmpty()) {
            Frame& frame = frames.last();
            const int v = frame.mNode;
            if (frame.mNext < adjacent.at(v).size()) {
                const Arc arc = adjacent.at(v).at(frame.mNext++);
                // Compares edges, not nodes, so a second parallel edge to the parent still counts
                // as a way back and closes a cycle.
                if (arc.mEdge == frame.mParentEdge)
                    continue;
                if (discovered.at(arc.mNode) < 0) {
                    edgeStack.append(arc.mEdge);
                    discovered[arc.mNode] = low[arc.mNode] = time++;
                    frames.append({ arc.mNode, arc.mEdge, 0 });
                } else if (discovered.at(arc.mNode) < discovered.at(v)) {
                    // Stacked from the later node only; seen from the earlier end, the other node
                    // has the higher number and the edge is passed over.
                    edgeStack.append(arc.mEdge);
                    low[v] = std::min(low.at(v), discovered.at(arc.mNode));
                }
                continue;
            }
            // Copied first, because removeLast ends the life of what frame refers to.
            const int parentEdge = frame.mParentEdge;
            frames.removeLast();
            if (frames.isEmpty())
                break;
            const int u = frames.last().mNode;
            low[u] = std::min(low.at(u), low.at(v));
            // For a triangle with edges 0-1, 1-2 and 2-0, node 2 lowers low to 0. At u = 1 the
            // test 0 >= 1 fails, at u = 0 it holds, and all three edges leave the stack as one
            // block of size 3.
            if (low.at(v) >= discovered.at(u)) {
                const int block = mBlockSizes.size();
                int size = 0;
                while (!edgeStack.isEmpty()) {
                    const int e = edgeStack.takeLast();
                    mBlockOfEdge[e] = block;
                    ++size;
                    if (e == parentEdge)
                        break;
                }
                mBlockSizes.append(size);
            }
        }
    }
}

int CircuitBlocks::GetBlockOf(int edge) const
{
    return edge >= 0 && edge < mBlockOfEdge.size() ? mBlockOfEdge.at(edge) : -1;
}

int CircuitBlocks::GetBlockSize(int block) const
{
    return block >= 0 && block < mBlockSizes.size() ? mBlockSizes.at(block) : 0;
}

bool CircuitBlocks::IsOnCycle(int edge) const
{
    return GetBlockSize(GetBlockOf(edge)) >= 2;
}
