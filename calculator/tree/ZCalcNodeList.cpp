/*
 * Helpers over lists of syntax tree nodes: freeing, bounds-checked access, lookup and counting,
 * plus two steps that tie data inputs to columns. CollectDataInputIds gathers the distinct source
 * ids of the inputs; with one column lined up per id, MatchDataInputsToIds then writes those
 * columns into the nodes. Both steps recognise an input through InputSourceId, so they skip the
 * same nodes.
 */
#include "calculator/tree/ZCalcNodeList.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"

void FreeAllNodes(ZCalcNodeList& list)
{
    for (ASTNode* node : list)
        FreeNode(node);
    list.clear();
}

ASTNode* NodeAt(ZCalcNodeList& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

const ASTNode* NodeAt(const ZCalcNodeList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

void AppendUnique(ZCalcNodeList& list, ASTNode* node)
{
    if (!list.contains(node))
        list.append(node);
}

bool ContainsNode(const ZCalcNodeList& list, const ASTNode* node)
{
    // The list holds non-const pointers, so the value searched for must be one too; contains
    // compares addresses and does not change the node.
    return list.contains(const_cast<ASTNode*>(node));
}

int CountNodesOfKind(const ZCalcNodeList& list, quint32 kind)
{
    int count = 0;
    for (const ASTNode* node : list) {
        if (node && node->nodeType == kind)
            ++count;
    }
    return count;
}

int NodeCount(const ZCalcNodeList& list)
{
    return list.size();
}

bool IsNodeListEmpty(const ZCalcNodeList& list)
{
    return list.isEmpty();
}

void ClearNodeList(ZCalcNodeList& list)
{
    list.resize(0);
}

namespace {

// The data source an input reads; Xform inputs carry theirs in the transform binding, which reads
// them itself.
bool InputSourceId(const ASTNode* input, QUuid& id)
{
    if (!input || input->nodeType != ASTNode::MeasRef || !input->left.symbol)
        return false;
    id = input->left.symbol->id;
    return true;
}

} // namespace

bool CollectDataInputIds(const ZCalcNodeList& inputs, QList<QUuid>& ids)
{
    for (const ASTNode* input : inputs) {
        QUuid id;
        if (InputSourceId(input, id) && !ids.contains(id))
            ids.append(id);
    }
    // Ids already in the list on entry count too, so inputs without a source can still give true.
    return !ids.isEmpty();
}

bool MatchDataInputsToIds(const ZCalcNodeList& inputs, const QList<QUuid>& ids, const QList<int>& columns)
{
    if (ids.size() != columns.size())
        return false;
    for (ASTNode* input : inputs) {
        QUuid id;
        if (!InputSourceId(input, id))
            continue;
        // The position pairs the two lists: with ids {A, B} and columns {4, 7}, an input reading B
        // gets slot 7. An unknown id ends the loop, and inputs before it stay bound.
        const int position = ids.indexOf(id);
        if (position < 0)
            return false;
        input->evalState = ASTNode::DataInput;
        input->evalValue.slot = columns.at(position);
    }
    return true;
}
