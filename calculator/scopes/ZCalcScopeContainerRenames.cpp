/*
 * Swaps one symbol for another throughout a scope's lines and keeps a stack of records for taking
 * a rename back. The shared step, RenameInUsingLine, changes a line's syntax tree and its
 * dependencies; the loops around it then recalculate the sources or recompile the expressions.
 * PushRenameRecord saves the text of lines that already used the new name, ApplyRenameRecord
 * rebinds those lines to data sources, and RenameSymbolReferences can re-enter them from the saved
 * text. They work with the newest record, at the back of mRenameRecords, and a record finds its
 * lines by index, so line positions must still match when it is used.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcRenameRecord.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

namespace {

// Walks the whole subtree and returns whether anything was swapped. Just the listed kinds have
// their left symbol compared: a built-in function call keeps its symbol, and other kinds use left
// for a child, a number or other data.
bool ReplaceSymbolInTree(ASTNode* node, ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol)
{
    if (!node)
        return false;
    bool replaced = false;
    switch (node->nodeType) {
    case ASTNode::MeasRef:
    case ASTNode::UserFunctionCall:
    case ASTNode::FunctionDefinition:
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        if (node->left.symbol == oldSymbol) {
            node->left.symbol = newSymbol;
            replaced = true;
            // The definition moves along with the node; otherwise the old symbol would go on
            // pointing at a node that now names another symbol.
            if (oldSymbol->definition == node) {
                oldSymbol->definition = nullptr;
                newSymbol->definition = node;
            }
        }
        break;
    default:
        break;
    }
    // The recursive call stands first in the or-expression so that it runs even when a replacement
    // was already made; the other way round, later occurrences would be skipped.
    if (HasLeftChild(node))
        replaced = ReplaceSymbolInTree(node->left.node, oldSymbol, newSymbol) || replaced;
    if (HasRightChild(node))
        replaced = ReplaceSymbolInTree(node->right.node, oldSymbol, newSymbol) || replaced;
    return replaced;
}

// The new dependency is added only when the old one was really removed, so an owner that never
// used the old symbol gains nothing.
void SwitchReference(ZCalcSymbol* owner, ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol)
{
    if (owner && DependsOn(owner, oldSymbol, true) && RemoveDependency(owner, oldSymbol))
        AddDependency(owner, newSymbol);
}

} // namespace

// Replaces old by new in a line that uses old; true when its tree changed.
bool ZCalcScopeContainer::RenameInUsingLine(
    int index, ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol, bool rightSide)
{
    // Callers loop over the lines and call NotifyChanged once at the end, so this step only marks
    // its own line.
    ZCalcScopedExpression* line = mLines.at(index);
    ASTNode* root = line->GetTree();
    if (!root || !line->ReferencesSymbol(oldSymbol))
        return false;
    // With rightSide set, an assignment keeps its target and just the expression after the equals
    // sign is searched: for x to y, "x = x + 1" becomes "x = y + 1". A missing right side is a
    // null part, which counts as nothing replaced.
    ASTNode* part = rightSide && root->nodeType == ASTNode::Assignment ? root->right.node : root;
    // The line's calculation reads the tree that changes here.
    DataSourceBridge::StopCalculation(line->GetDataSourceId());
    if (!ReplaceSymbolInTree(part, oldSymbol, newSymbol))
        return false;
    line->InvalidateTexts();
    // A line with its own symbol set tracks what it uses there; otherwise the dependencies hang on
    // the symbol the line assigns, and that one is switched.
    if (ZCalcSymbolList* set = line->GetSymbolSet())
        set->ReplaceSymbol(oldSymbol, newSymbol);
    else
        SwitchReference(line->GetAssignedSymbol(true), oldSymbol, newSymbol);
    MarkLineChanged(index, false);
    return true;
}

// Returns how many lines had a use replaced. Re-entered lines and lines where just the assignment
// target changed are not counted: renaming x to y in "x = 2" and "z = x + 1", with
// assignmentRightSide set, gives 1.
int ZCalcScopeContainer::RenameSymbolReferences(
    ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol, bool useRecord, bool assignmentRightSide)
{
    if (!oldSymbol || !newSymbol || oldSymbol == newSymbol)
        return 0;
    const ZCalcRenameRecord* record
        = useRecord && !mRenameRecords.empty() ? mRenameRecords.back().get() : nullptr;
    // Taking a rename back restores the type and id that this symbol had before the record was
    // made, ahead of the loop that parses lines naming it.
    if (record && oldSymbol->scope == mScopeId) {
        oldSymbol->stype = record->newStype;
        oldSymbol->id = record->newId;
    }
    int count = 0;
    ZCalcSymbolList reentered;
    for (int i = 0; i < mLines.size(); ++i) {
        // A recorded line used the new name before the rename, so swapping symbols in its tree
        // could not tell those uses from renamed ones. Its saved text is parsed again in this
        // scope and stored on the saved source id, then the parser gets its previous scope back.
        if (record && record->lineTexts.contains(i) && mParser) {
            const int previous = mParser->GetCurrentScope();
            mParser->SetCurrentScope(mScopeId);
            mParser->ResetParse();
            mParser->Parse(record->lineTexts.value(i), false);
            ZCalcTransactionInfo info(ZCalcTransactionInfo::Undo);
            mParser->StoreExpression(mScopeId, i, true, record->lineIds.value(i), &info);
            mParser->ResetParse();
            mParser->SetCurrentScope(previous);
            // Storing the line has already set up what its assigned symbol depends on, so the
            // closing loop must leave that symbol alone.
            if (ZCalcSymbol* assigned = mLines.at(i)->GetAssignedSymbol(false))
                reentered.Append(assigned);
            continue;
        }
        ZCalcScopedExpression* line = mLines.at(i);
        if (RenameInUsingLine(i, oldSymbol, newSymbol, assignmentRightSide)) {
            ++count;
            // Its source recomputes and tells whoever shows its formula.
            DataSourceBridge::RecalculateCommonSource(line->GetDataSourceId());
        }
        // This catches the defining line, whose target RenameInUsingLine leaves alone when it was
        // told to change right sides only.
        ASTNode* root = line->GetTree();
        if (!root || root->left.symbol != oldSymbol)
            continue;
        if (root->nodeType == ASTNode::BadAssignment) {
            root->left.symbol = newSymbol;
            MarkLineChanged(i, false);
        } else if (root->nodeType == ASTNode::Assignment && ReplaceSymbolInTree(root, oldSymbol, newSymbol)) {
            line->NotifyTextChanged();
            MarkLineChanged(i, false);
        }
    }
    if (mSymbols) {
        // Symbols of this scope may still depend on the old one after the lines are done;
        // SwitchReference does nothing for those already switched.
        for (ZCalcSymbol* own = mSymbols->Next(nullptr); own; own = mSymbols->Next(own)) {
            if (!reentered.Contains(own))
                SwitchReference(own, oldSymbol, newSymbol);
        }
    }
    NotifyChanged();
    return count;
}

// Like RenameSymbolReferences, but without records: targets of plain assignments stay as they are,
// and each changed line recompiles its working expression instead of asking its source to
// recalculate.
bool ZCalcScopeContainer::RetargetReferences(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol)
{
    if (!oldSymbol || !newSymbol || oldSymbol == newSymbol)
        return false;
    bool any = false;
    for (int i = 0; i < mLines.size(); ++i) {
        if (!RenameInUsingLine(i, oldSymbol, newSymbol, true))
            continue;
        any = true;
        if (ZCalcExpression* expression = mLines.at(i)->GetWorkingExpression())
            expression->Recompile(mLines.at(i));
    }
    NotifyChanged();
    return any;
}

// Must run before the rename, while the uses of the new name can still be told apart from those of
// the old one. Returns false when no line uses the new name, and then nothing is pushed, so a
// matching PopRenameRecord would drop an older record.
bool ZCalcScopeContainer::PushRenameRecord(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol)
{
    if (!oldSymbol || !newSymbol)
        return false;
    ZCalcRenameRecord* record = nullptr;
    for (int i = 0; i < mLines.size(); ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        // The line that defines the old symbol is left out, as are lines that do not mention the
        // new name.
        if (line->GetAssignedSymbol(true) == oldSymbol || !line->ReferencesSymbol(newSymbol))
            continue;
        // The record is made on the first affected line. The new symbol's type and id are saved
        // here, before its value is overwritten with the old symbol's. The raw pointer stays valid
        // after the push because the heap object itself does not move.
        if (!record) {
            auto made = std::make_unique<ZCalcRenameRecord>();
            made->newStype = newSymbol->stype;
            made->newName = newSymbol->name;
            made->newId = newSymbol->id;
            made->oldName = oldSymbol->name;
            made->oldId = oldSymbol->id;
            record = made.get();
            mRenameRecords.push_back(std::move(made));
            newSymbol->value = oldSymbol->value;
        }
        record->lineTexts.insert(i, line->GetText(0));
        record->lineIds.insert(i, line->GetDataSourceId());
    }
    return record != nullptr;
}

// The symbols passed in are not used; the lines come from the newest record. Returns false when
// there is no record or it lists no lines.
bool ZCalcScopeContainer::ApplyRenameRecord(ZCalcSymbol*, ZCalcSymbol*)
{
    if (mRenameRecords.empty() || mRenameRecords.back()->lineTexts.isEmpty())
        return false;
    const QList<int> lines = mRenameRecords.back()->lineTexts.keys();
    for (int index : lines) {
        if (GetLine(index))
            RebindAfterRename(index);
        MarkLineChanged(index, false);
    }
    NotifyChanged();
    return true;
}

// A line whose name now reads a source may compute another class: it takes a source of that class.
void ZCalcScopeContainer::RebindAfterRename(int index)
{
    // The old id and result kind are read before the check, since the check may give the
    // expression a different kind and the two are compared afterwards.
    ZCalcScopedExpression* line = mLines.at(index);
    ZCalcExpression* expression = line->GetWorkingExpression();
    if (!expression)
        return;
    ZCalcSymbol* assigned = line->GetAssignedSymbol(true);
    const QUuid oldId = expression->GetDataSourceIdValue();
    const int oldKind = expression->GetResultKind(true);
    DataSourceBridge::StopCalculation(oldId);
    ZCalcChecker checker;
    InitChecker(checker);
    line->Check(checker, nullptr, true);
    // A line that no longer checks stops here, before its source is detached or replaced.
    if (!IsUsableExpressionState(line->GetState())) {
        if (assigned)
            assigned->stype = ZCalcSymbol::Undefined;
        return;
    }
    const int newKind = expression->GetCheckResult().resultKind;
    // A change of class matters only when this scope binds data sources and the line already had
    // one; otherwise the line keeps its id and is simply attached again.
    const bool classChanged = mBindDataSources && !oldId.isNull() && ClassChanged(oldKind, newKind, nullptr);
    QUuid boundId = oldId;
    bool made = false;
    if (classChanged) {
        QUuid found;
        expression->BindToSource(nullptr);
        expression->DetachDataSource();
        if (FindEquivalentSource(oldKind, newKind, oldId, &found)) {
            DataSourceBridge::UndeleteDataSource(found);
            expression->SetDataSourceId(found, true);
            // The id found may have no live source behind it even after the undelete, so one is
            // created under that same id.
            if (!DataSourceBridge::GetDataSource(found) && expression->CreateDataSource(false, found))
                expression->RefreshDataSourceId();
        } else {
            made = expression->CreateDataSource(false);
            if (made)
                expression->RefreshDataSourceId();
        }
        boundId = expression->GetDataSourceIdValue();
    }
    line->AttachToDataSource(nullptr, false);
    // A null or unchanged id means no replacement came about, and the old source must then not be
    // deleted.
    if (classChanged && !boundId.isNull() && boundId != oldId) {
        // The unit is copied and dependents are rebound while the old source still exists; its
        // deletion has to come last.
        DataSourceBridge::CopyUnitFrom(oldId, DataSourceBridge::GetDataSource(boundId));
        if (made)
            RememberBinding(oldKind, oldId, expression);
        DataSourceBridge::RebindDataSourceExpression(
            oldId, boundId, assigned ? assigned->name : nullptr, false, false);
        line->RaiseMorphed(oldId, 0);
        // Kept: the rename back re-enters the line on it.
        DataSourceBridge::DeleteDataSource(oldId, true);
    }
    // The symbol takes the final id even when the class stayed the same, because the partner link
    // is looked up after the id is set.
    if (assigned && !boundId.isNull()) {
        assigned->id = boundId;
        LinkSourcePartner(assigned);
    }
}

bool ZCalcScopeContainer::PopRenameRecord()
{
    if (mRenameRecords.empty())
        return false;
    mRenameRecords.pop_back();
    return true;
}

// True when this rename undoes the newest record. After a was renamed to b, the record holds
// oldName a and newName b, so renaming the symbol b to a matches, provided its id is the expected
// one too.
bool ZCalcScopeContainer::IsRenameReversal(const ZCalcSymbol* symbol, const QString& newName) const
{
    if (!symbol || mRenameRecords.empty())
        return false;
    const ZCalcRenameRecord& record = *mRenameRecords.back();
    // A name that had no source of its own took over the renamed one's.
    const QUuid& expected = record.newId.isNull() ? record.oldId : record.newId;
    return symbol->id == expected && newName.toUtf8() == record.oldName && symbol->name
        && record.newName == symbol->name;
}
