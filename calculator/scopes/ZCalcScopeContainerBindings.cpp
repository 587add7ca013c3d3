/*
 * Sorts result kinds into three binding classes, tells whether a new expression moves a line into
 * another class, and remembers which sources belong together across such moves. RememberBinding
 * files the old and new source ids through StoreBindingTriple, and FindEquivalentSource later
 * looks for a partner among them in mBindingTriples. The class number doubles as the slot in a
 * triple, so both sides must keep the same numbering.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/tree/ASTNode.h"

namespace {

// The binding class of a result kind: 0 single value, 1 series, 2 model range, -1 none.
int BindingClassOf(int kind)
{
    // Kinds three apart share a class: 2 and 5 both give 1, so turning a series formula into an
    // assignment is no class change.
    switch (kind) {
    case 1:
    case 4:
        return 0;
    case 2:
    case 5:
        return 1;
    case 3:
    case 6:
        return 2;
    default:
        return -1;
    }
}

int KindOfSource(const QUuid& sourceId, bool assignment)
{
    qint32 type = 0;
    if (sourceId.isNull() || !DataSourceBridge::GetSourceType(sourceId, type))
        return 0;
    const int offset = assignment ? 3 : 0;
    if (type == DataSourceBridge::ImmediateCalculationType)
        return 1 + offset;
    if (type == DataSourceBridge::DataCalculationType)
        return 2 + offset;
    if (type == DataSourceBridge::ModelRangeType)
        return 3 + offset;
    return 0;
}

} // namespace

int ZCalcScopeContainer::KindOfExistingSource(const QUuid& sourceId, bool assignment)
{
    return KindOfSource(sourceId, assignment);
}

bool ZCalcScopeContainer::ClassChanged(int oldKind, int newKind, bool* nowUnbound)
{
    if (nowUnbound)
        *nowUnbound = false;
    if (oldKind == newKind)
        return false;
    // Two kinds without a class both give -1; the sign test keeps them from passing as the same
    // class.
    const int oldClass = BindingClassOf(oldKind);
    if (oldClass >= 0 && oldClass == BindingClassOf(newKind))
        return false;
    // From 2 to 0 answers false with nowUnbound set, so a caller must read the flag to tell an
    // unbinding from no change; from 0 to 2 falls through to true.
    if (newKind == 0) {
        if (nowUnbound)
            *nowUnbound = true;
        return false;
    }
    return true;
}

bool ZCalcScopeContainer::ClassChangeBetween(const ZCalcExpression* oldExpression,
    const ZCalcExpression* newExpression, const QUuid& sourceId, int& oldKind, int& newKind,
    bool& nowUnbound) const
{
    oldKind = oldExpression ? oldExpression->GetResultKind(true) : 0;
    newKind = newExpression ? newExpression->GetResultKind(true) : 0;
    // An expression without a kind of its own is judged by its reference flags, then by the type
    // of its source. The plain 2 also serves an assignment, since 2 and 5 share a class.
    if (newKind == 0 && newExpression) {
        const ASTNode* root = newExpression->GetTree();
        if (newExpression->GetCheckResult().referenceFlags & 0x00FF0000u)
            newKind = 2;
        else
            newKind = KindOfSource(sourceId, root && root->nodeType == ASTNode::Assignment);
    }
    return ClassChanged(oldKind, newKind, &nowUnbound);
}

void ZCalcScopeContainer::StoreBindingTriple(const QUuid& a, const QUuid& b, const QUuid& c)
{
    const QUuid given[3] = { a, b, c };
    // An id counts only in its own slot, and null ids neither match nor overwrite: storing (A, B,
    // null) and then (A, null, C) leaves one record (A, B, C).
    for (BindingTriple& record : mBindingTriples) {
        for (int position = 0; position < 3; ++position) {
            if (given[position].isNull() || record.ids[position] != given[position])
                continue;
            for (int other = 0; other < 3; ++other) {
                if (other != position && !given[other].isNull())
                    record.ids[other] = given[other];
            }
            return;
        }
    }
    mBindingTriples.append(BindingTriple { { a, b, c } });
}

void ZCalcScopeContainer::RememberBinding(int oldKind, const QUuid& oldId, const ZCalcExpression* expression)
{
    const QUuid newId = expression->GetDataSourceIdValue();
    const int oldClass = BindingClassOf(oldKind);
    bool usable = false;
    if (expression->IsConstant(usable)) {
        if (oldClass == 1)
            StoreBindingTriple(newId, oldId, QUuid());
        else
            StoreBindingTriple(newId, QUuid(), oldId);
        return;
    }
    const bool isRange = expression->IsModelRange();
    if (oldClass == 0) {
        if (isRange)
            StoreBindingTriple(oldId, QUuid(), newId);
        else
            StoreBindingTriple(oldId, newId, QUuid());
    } else if (isRange) {
        StoreBindingTriple(QUuid(), oldId, newId);
    } else {
        StoreBindingTriple(QUuid(), newId, oldId);
    }
}

bool ZCalcScopeContainer::FindEquivalentSource(int oldKind, int newKind, const QUuid& oldId, QUuid* out) const
{
    const int oldClass = BindingClassOf(oldKind);
    if (oldClass < 0 || oldId.isNull())
        return false;
    const int newClass = BindingClassOf(newKind);
    // The slot chosen is never that of the old class, so the question only makes sense after a
    // class change. From kind 1 to 5 the class goes from 0 to 1 and slot 1 is read.
    int wanted = 2;
    if (oldClass == 0)
        wanted = newClass == 1 ? 1 : 2;
    else if (oldClass == 1)
        wanted = newClass == 0 ? 0 : 2;
    else
        wanted = newClass == 0 ? 0 : 1;
    for (const BindingTriple& record : mBindingTriples) {
        if (record.ids[oldClass] != oldId)
            continue;
        // The first record holding the old id decides, even with the wanted slot empty; out is
        // then left untouched.
        if (record.ids[wanted].isNull())
            return false;
        if (out)
            *out = record.ids[wanted];
        return true;
    }
    return false;
}
