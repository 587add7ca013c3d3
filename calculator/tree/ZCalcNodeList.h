#pragma once
#include <QList>
#include <QUuid>
#include <QVector>

struct ASTNode;

// A vector of node pointers: for example every node made during one parse, freed together when the
// parse fails. It owns its nodes only where an operation says so.
using ZCalcNodeList = QVector<ASTNode*>;

// Frees each node of the list by itself (its own payload and the node, children not followed), then
// empties the list.
void FreeAllNodes(ZCalcNodeList& list);
ASTNode* NodeAt(ZCalcNodeList& list, int index);
const ASTNode* NodeAt(const ZCalcNodeList& list, int index);
void AppendUnique(ZCalcNodeList& list, ASTNode* node);
bool ContainsNode(const ZCalcNodeList& list, const ASTNode* node);
int CountNodesOfKind(const ZCalcNodeList& list, quint32 kind);
int NodeCount(const ZCalcNodeList& list);
bool IsNodeListEmpty(const ZCalcNodeList& list);
void ClearNodeList(ZCalcNodeList& list);

// Data inputs are MeasRef nodes (their symbol's id) and Xform nodes (their binding's id).
bool CollectDataInputIds(const ZCalcNodeList& inputs, QList<QUuid>& ids);
// Binds each input to the column at its id's position: evalState 3 with the column as its slot.
bool MatchDataInputsToIds(const ZCalcNodeList& inputs, const QList<QUuid>& ids, const QList<int>& columns);
