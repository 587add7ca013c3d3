/*
 * Places expressions on the lines of a scope, moves and removes them, and keeps names, data
 * sources and data set watches in step. SetExpressionAt and InsertExpressionAt ask
 * ClassifyPlacement how the assigned name relates to definitions already there, then fill,
 * replace, redefine or move. The replacing steps keep one order: stop the old calculation, bind a
 * source, set the expression, swap watches, settle the assigned symbol, propagate to dependants,
 * delete a source that was handed over. Lines are marked as they change and NotifyChanged follows
 * the marks, so a new step has to mark before it notifies.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/scopes/ZCalcDuplicateAssignmentQueryEventArgs.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

// A null expression, a missing tree and a formula that assigns nothing all give null, which
// callers read as "no name to place".
ZCalcSymbol* PlacedAssignedSymbol(const ZCalcExpression* expression)
{
    const ASTNode* root = expression ? expression->GetTree() : nullptr;
    // A bad assignment counts as well, so a definition that failed its check is still matched
    // against an earlier definition of the same name.
    if (!root || (root->nodeType != ASTNode::Assignment && root->nodeType != ASTNode::BadAssignment))
        return nullptr;
    return root->left.symbol;
}

} // namespace

int ZCalcScopeContainer::ClassifyPlacement(const ZCalcExpression* expression, int index, bool forceReplace,
    bool inserting, ZCalcParserLib::ICalculationTransactionInfo* info, int& definingLine)
{
    definingLine = -1;
    ZCalcSymbol* assigned = PlacedAssignedSymbol(expression);
    if (!assigned)
        return PlainPlacement;
    // Taking up a former source is only offered to an insertion whose transaction asks for it;
    // SetExpressionAt passes inserting as false and so cannot get ReuseSourcePlacement.
    const int newName = inserting && info && info->GetReuseSource() ? ReuseSourcePlacement : NewNamePlacement;
    definingLine = FindDefiningLine(assigned, true, nullptr);
    if (definingLine < 0)
        return newName;
    // An insertion at the defining line is no redefinition: the new line pushes the old definition
    // down, so the two are different lines.
    if (!inserting && index >= 0 && definingLine == index)
        return SameLinePlacement;
    if (forceReplace)
        return TakeOverPlacement;
    // With nobody to ask, the expression is placed like a new name even though definingLine
    // already points at another definition.
    if (DuplicateAssignmentQuery.HandlerCount() == 0)
        return newName;
    // The arguments live on the stack, so a handler has to give its answer in replace before Raise
    // returns.
    ZCalcDuplicateAssignmentQueryEventArgs args(assigned->name);
    DuplicateAssignmentQuery.Raise(this, &args);
    return args.replace ? TakeOverPlacement : DeclinedPlacement;
}

// Returns 0 when the expression was placed, 1 when there is no line to place it on and 2 when the
// take-over was declined. placedIndex is written when EnsureLine gave a line, which includes the
// declined case; a take-over leaves it alone, as the definition lands on index itself.
int ZCalcScopeContainer::SetExpressionAt(int index, ZCalcExpression* expression, int, bool forceReplace,
    const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info, int* placedIndex)
{
    int definingLine = -1;
    const int placement = ClassifyPlacement(expression, index, forceReplace, false, info, definingLine);
    if (info)
        info->SetScopeId(mScopeId);
    int placed = -1;
    int result = 1;
    switch (placement) {
    case PlainPlacement:
    case NewNamePlacement:
        placed = EnsureLine(index, placement == PlainPlacement);
        if (placed < 0)
            break;
        MarkLineChanged(placed, false);
        if (IsLineEmpty(index))
            FillEmptyLine(placed, expression, sourceId, info);
        else
            ReplaceLineExpression(placed, expression, sourceId, info);
        if (info)
            info->SetLineIndex(placed);
        NotifyChanged();
        result = 0;
        break;
    case SameLinePlacement:
        placed = EnsureLine(index, false);
        if (placed < 0)
            break;
        // Marked first, so that the line and its propagation reach listeners in one event.
        MarkLineChanged(placed, false);
        RedefineLine(placed, expression, sourceId, info);
        if (info)
            info->SetLineIndex(placed);
        NotifyChanged();
        result = 0;
        break;
    // The line is still made available and reported through placedIndex, but the expression is not
    // stored on it.
    case DeclinedPlacement:
        placed = EnsureLine(index, false);
        result = placed >= 0 ? 2 : 1;
        break;
    default:
        // A take-over works on lines that exist: unlike the other cases it does not go through
        // EnsureLine, and MoveDefinition reads both lines without checking the indices again.
        if (index < 0 || index >= mLines.size() || definingLine >= mLines.size())
            return 1;
        // Both ends are marked, because the definition leaves one line blank and appears on the
        // other.
        MarkLineChanged(index, false);
        MarkLineChanged(definingLine, false);
        MoveDefinition(definingLine, index, expression, sourceId, info);
        if (info)
            info->SetLineIndex(index);
        NotifyChanged();
        return 0;
    }
    if (placedIndex && placed >= 0)
        *placedIndex = placed;
    return result;
}

// Uses the same result codes as SetExpressionAt, but makes room first: a blank line goes in, and
// then it is filled or receives a definition moved from elsewhere. placedIndex is not written on a
// take-over.
int ZCalcScopeContainer::InsertExpressionAt(int index, ZCalcExpression* expression, int, bool forceReplace,
    const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info, int* placedIndex)
{
    int definingLine = -1;
    const int placement = ClassifyPlacement(expression, index, forceReplace, true, info, definingLine);
    if (info)
        info->SetScopeId(mScopeId);
    // Decided before anything is inserted, so a declined insertion leaves the lines as they were.
    if (placement == DeclinedPlacement)
        return 2;
    const int placed = EnsureLine(index, false);
    if (placed < 0)
        return 1;
    mLines.insert(placed, new ZCalcScopedExpression(this, new ZCalcExpression()));
    // Every line from here to the end now has another index, so the whole tail is marked and not
    // just the new line.
    MarkLinesChanged(placed, mLines.size() - 1);
    if (placement != TakeOverPlacement) {
        if (placedIndex)
            *placedIndex = placed;
        if (placement == ReuseSourcePlacement)
            FillNewLineReusingSource(placed, expression, sourceId, info);
        else
            FillEmptyLine(placed, expression, sourceId, info);
        if (info)
            info->SetLineIndex(placed);
        NotifyChanged();
        // An undo that brings a line back tells whoever showed it.
        ZCalcManager* manager
            = info && info->GetKind() == ZCalcTransactionInfo::Undo ? ZCalcManager::Instance() : nullptr;
        if (manager && mParser)
            manager->RaiseExpressionRestored(GetExpressionAccess(placed), mParser->GetCurrentScope());
        return 0;
    }
    if (definingLine >= placed)
        ++definingLine;
    if (index < 0 || index >= mLines.size() || definingLine >= mLines.size()) {
        NotifyChanged();
        return 1;
    }
    MarkLineChanged(index, false);
    MarkLineChanged(definingLine, false);
    MoveDefinition(definingLine, index, expression, sourceId, info);
    if (info)
        info->SetLineIndex(index);
    NotifyChanged();
    return 0;
}

// Returns true when the name is already defined, leaving placedIndex untouched and the expression
// unplaced, and false once it is on a line. It marks the line but does not notify, bind a source
// or propagate to dependants.
bool ZCalcScopeContainer::AppendNewExpression(ZCalcExpression* expression, int& placedIndex)
{
    ZCalcSymbol* assigned = PlacedAssignedSymbol(expression);
    // Only a proper assignment is turned away as a duplicate; a bad assignment is appended even
    // when its name is defined elsewhere.
    if (assigned && expression->GetTree()->nodeType == ASTNode::Assignment
        && FindDefiningLine(assigned, true, nullptr) >= 0)
        return true;
    const int placed = EnsureLine(-1, true);
    placedIndex = placed;
    MarkLineChanged(placed, false);
    expression->RebuildSymbolSet();
    mLines.at(placed)->SetExpression(expression, false);
    return false;
}

// Takes only bad assignments and returns true for everything else, meaning nothing was placed;
// false means the expression now sits on a line.
bool ZCalcScopeContainer::PlaceDataSourceExpression(ZCalcExpression* expression, ZCalcSymbol*, const QUuid*)
{
    const ASTNode* root = expression ? expression->GetTree() : nullptr;
    if (!root || root->nodeType != ASTNode::BadAssignment)
        return true;
    if (!expression->GetDataSourceIdValue().isNull())
        expression->SetDataSourceId(expression->GetDataSourceIdValue(), false);
    int blank = FindFirstBlankLine();
    if (blank < 0) {
        blank = EnsureLine(-1, true);
    } else if (blank == mLines.size() - 1) {
        mLines.insert(blank, new ZCalcScopedExpression(this, new ZCalcExpression()));
        MarkLinesChanged(blank, mLines.size() - 1);
    }
    ZCalcScopedExpression* line = mLines.at(blank);
    line->SetExpression(expression, false);
    line->AttachToDataSource(nullptr, false);
    MarkLineChanged(blank, false);
    NotifyChanged();
    return false;
}

int ZCalcScopeContainer::InsertEmptyLine(int index)
{
    const int count = mLines.size();
    const int placed = EnsureLine(index, false);
    if (placed < 0)
        return 1;
    // EnsureLine may have had to add lines to reach the index. The requested line is then already
    // there, and inserting once more would give two.
    if (mLines.size() != count)
        return 0;
    // The blank expression starts with the parser's current settings, or with the defaults when
    // there is no parser.
    ZCalcExpressionSettings settings;
    if (mParser)
        mParser->GetExpressionSettings(settings);
    mLines.insert(placed, new ZCalcScopedExpression(this, new ZCalcExpression()));
    MarkLinesChanged(placed, mLines.size() - 1);
    FillEmptyLine(
        placed, new ZCalcExpression(settings, nullptr, ZCalcCheckResult::NotChecked), QUuid(), nullptr);
    NotifyChanged();
    return 0;
}

// Returns false only when the index has no line. What is needed from the old expression, its
// source id, symbols and bindings, is gathered before ReleaseExpression takes the expression away,
// and only then are the dependants and leftover names dealt with.
bool ZCalcScopeContainer::RemoveExpression(
    int index, bool userAction, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ZCalcScopedExpression* line = GetLine(index);
    if (!line)
        return false;
    QUuid sourceId;
    if (ZCalcExpression* expression = line->GetWorkingExpression()) {
        sourceId = expression->GetDataSourceIdValue();
        ZCalcSymbolList used;
        line->GetSymbols(used);
        const ASTNode* root = expression->GetTree();
        // Only a proper assignment gives up its name here; a bad one never held the definition, so
        // its symbol and dependants are left alone.
        ZCalcSymbol* assigned = root && root->nodeType == ASTNode::Assignment ? root->left.symbol : nullptr;
        DataSourceBridge::StopCalculation(expression->GetDataSourceIdValue());
        QVector<ZCalcSymbolBinding> before;
        expression->CollectDataSetBindings(before);
        UpdateSourceWatches(&before, nullptr);
        line->ReleaseExpression(userAction, userAction);
        if (assigned) {
            // Has to precede both the propagation and the orphan check: RemoveOrphanedSymbols
            // passes over symbols that are not Undefined, so the name would otherwise stay in the
            // table.
            assigned->stype = ZCalcSymbol::Undefined;
            PropagateSymbolRemoval(assigned, info);
            FreeReferenceList(assigned->references);
            // Cleared together with the free, since the symbol may live on when other lines still
            // mention it.
            assigned->references = nullptr;
        }
        RemoveOrphanedSymbols(used, info);
    } else {
        qDebug().noquote() << "Unexpected state in RemoveExpression() where old scoped expression doesn't "
                              "contain an expression!";
    }
    index = IndexOfLine(line);
    // The last remaining line is emptied instead of removed, so the container is not left without
    // lines.
    if (mLines.size() > 1) {
        mLines.removeAt(index);
        // A calculation stopped inside a row may still be evaluating through the line.
        DataSourceBridge::RunWhenCalculationEnds(sourceId, [line] { delete line; });
    } else {
        line->SetExpression(new ZCalcExpression(), false);
    }
    // Lines that went with orphaned names leave indices past the end behind.
    mChangedLines.erase(std::remove_if(mChangedLines.begin(), mChangedLines.end(),
                            [this](int changed) { return changed >= mLines.size(); }),
        mChangedLines.end());
    MarkLinesChanged(index, mLines.size() - 1);
    NotifyChanged();
    return true;
}

// Moves the data set watches from the old bindings to those of the new expression; either side may
// be null when a line is only filled or only cleared. Without a parser, scope set or data source
// manager nothing happens.
void ZCalcScopeContainer::UpdateSourceWatches(
    const QVector<ZCalcSymbolBinding>* before, const ZCalcExpression* after)
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    ZCalcDataSourceManager* sources = scopes ? scopes->GetDataSourceManager() : nullptr;
    if (!sources)
        return;
    QVector<ZCalcSymbolBinding> watched;
    if (after)
        after->CollectDataSetBindings(watched);
    // New watches are taken before the old ones are released, so a data set used by both
    // expressions is not left unwatched in between.
    for (const ZCalcSymbolBinding& binding : qAsConst(watched))
        sources->AcquireDataSetWatch(binding.sourceId, binding.dataSetId);
    if (before) {
        for (const ZCalcSymbolBinding& binding : *before)
            sources->ReleaseDataSetWatch(binding.sourceId, binding.dataSetId);
    }
}

bool ZCalcScopeContainer::ApplyEvaluationSettings(
    int index, const ZCalcExpressionSettings* settings, bool userAction)
{
    ZCalcScopedExpression* line = GetLine(index);
    // Settings that differ in usesDC are refused here, as are a missing line and a line without
    // settings of its own.
    if (!line || !settings || !line->GetSettings() || line->GetSettings()->usesDC != settings->usesDC)
        return false;
    bool valueChanged = false;
    const bool changed = line->ApplySettings(*settings, userAction, valueChanged);
    // The return value tells that the settings changed, while listeners are told only when the
    // value changed too; true can therefore come back without an event.
    if (changed && valueChanged) {
        MarkLineChanged(index, false);
        NotifyChanged();
    }
    return changed;
}

// Settles the assigned symbol once the line has its new expression. A definition whose state is
// not usable makes its name Undefined (state 2) or a plain Variable (other states) and takes the
// value away from dependants. Returns null when the line assigns nothing.
ZCalcSymbol* ZCalcScopeContainer::FinishAssignedSymbol(
    int index, bool attach, ZCalcParserLib::ICalculationTransactionInfo* info, bool& propagate)
{
    ZCalcScopedExpression* line = mLines.at(index);
    ZCalcSymbol* assigned = line->GetAssignedSymbol(true);
    propagate = true;
    if (line->GetTree() && attach)
        line->AttachToDataSource(nullptr, false);
    const int state = line->GetState();
    if (!IsUsableExpressionState(state) && assigned) {
        assigned->stype = state == 2 ? ZCalcSymbol::Undefined : ZCalcSymbol::Variable;
        PropagateSymbolRemoval(assigned, info);
    }
    return assigned;
}

// Binds to the given source, else (with keepId) to the line's old one, else to a new one; true when
// a source was made.
bool ZCalcScopeContainer::BindPlacedExpression(
    ZCalcExpression* expression, const QUuid& sourceId, const QUuid& keepId)
{
    // False also covers an expression left without a source. Callers use the result only to decide
    // whether a created source has to be recorded or remembered.
    if (!mBindDataSources || !expression->HasTree())
        return false;
    const QUuid id = sourceId.isNull() ? keepId : sourceId;
    if (!id.isNull()) {
        expression->SetDataSourceId(id, true);
        return false;
    }
    // Registered at once: attaching looks the source up by its id.
    const bool made = expression->CreateDataSource(false);
    if (made)
        expression->RefreshDataSourceId();
    return made;
}

// Last step of both fill methods. A source made for the placement is recorded on the transaction
// before dependants are touched, because later steps of the same transaction ask which sources it
// created.
void ZCalcScopeContainer::FinishPlacement(int index, ZCalcExpression* expression, bool madeSource,
    int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info, bool attach)
{
    bool propagate = true;
    ZCalcSymbol* assigned = FinishAssignedSymbol(index, attach, info, propagate);
    if (madeSource && info)
        info->AddCreatedSource(expression->GetDataSourceIdValue());
    if (!assigned)
        return;
    // The id is set before the partner is linked and the change propagated, since both work from
    // the source the symbol now names.
    assigned->id = mLines.at(index)->GetDataSourceId();
    LinkSourcePartner(assigned);
    if (propagate)
        PropagateSymbolChange(assigned, changeKind, info);
}

// For a line with nothing worth keeping: there is no old source to hold on to and no old watch to
// release, hence the null id and the null bindings.
void ZCalcScopeContainer::FillEmptyLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    const bool made = BindPlacedExpression(expression, sourceId, QUuid());
    expression->RebuildSymbolSet();
    mLines.at(index)->SetExpression(expression, false);
    UpdateSourceWatches(nullptr, expression);
    FinishPlacement(index, expression, made, 3, info);
}

void ZCalcScopeContainer::FillNewLineReusingSource(int index, ZCalcExpression* expression,
    const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    // The name's former source is taken up again, so undoing a removal keeps the measurement.
    const ZCalcSymbol* named = PlacedAssignedSymbol(expression);
    // The symbol still carries the id of the source it last had, even though no line defines it
    // now.
    const QUuid previousId = named ? named->id : QUuid();
    // A formula of another class than that source gets a source of its own class, which the old one
    // hands over to.
    int oldKind = 0;
    bool switching = false;
    if (mBindDataSources && expression->HasTree() && sourceId.isNull() && !previousId.isNull()) {
        DataSourceBridge::UndeleteDataSource(previousId);
        oldKind = KindOfExistingSource(previousId, true);
        // A kind of 0 means the old source offers no class to compare with, so it is simply taken
        // up again.
        switching = oldKind != 0 && ClassChanged(oldKind, expression->GetResultKind(true), nullptr);
    }
    // When switching, the null id makes BindPlacedExpression create a source; otherwise the former
    // one is bound. Switching implies that no sourceId was given.
    const bool made = BindPlacedExpression(expression, sourceId, switching ? QUuid() : previousId);
    expression->RebuildSymbolSet();
    ZCalcScopedExpression* line = mLines.at(index);
    line->SetExpression(expression, false);
    const int transactionKind = info ? info->GetKind() : 0;
    const QUuid newId = expression->GetDataSourceIdValue();
    const bool handedOver = switching && !newId.isNull() && newId != previousId;
    if (switching) {
        // The hand-over below needs the new source attached already. FinishPlacement is therefore
        // told not to attach when switching, which avoids doing it twice.
        line->AttachToDataSource(nullptr, false);
        if (handedOver) {
            DataSourceBridge::CopyUnitFrom(previousId, DataSourceBridge::GetDataSource(newId));
            if (made)
                RememberBinding(oldKind, previousId, expression);
            // named cannot be null here: a hand-over needs a previousId that is not null, and that
            // id was read from named.
            DataSourceBridge::RebindDataSourceExpression(
                previousId, newId, named->name, transactionKind != 0, info && info->GetKeepSourceName());
            line->RaiseMorphed(previousId, transactionKind);
        }
    }
    UpdateSourceWatches(nullptr, expression);
    // Kind 4 tells dependants that the class changed, so that ReevaluateDependant checks whether
    // they need another source too; kind 3 is an ordinary change.
    FinishPlacement(index, expression, made, switching ? 4 : 3, info, !switching);
    // An undoable command keeps the old source to bring it back.
    if (handedOver)
        DataSourceBridge::DeleteDataSource(previousId, transactionKind == 2 || transactionKind == 3);
}

// Swaps the expression of a line that may already hold one, deciding what becomes of its source,
// its old name and the names it used. changeKind 2 is a redefinition and 3 an ordinary
// replacement; it turns into 4 when the binding class changes. moving is set by MoveDefinition,
// which hands over the moved source itself.
void ZCalcScopeContainer::ReplaceInLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info, int changeKind, bool moving)
{
    ZCalcScopedExpression* line = mLines.at(index);
    ZCalcExpression* old = line->GetWorkingExpression();
    const QUuid oldId = old ? old->GetDataSourceIdValue() : QUuid();
    ZCalcSymbol* oldSymbol = line->GetAssignedSymbol(false);
    // The flag belongs to the old expression and would be lost with it.
    if (old && (old->GetCheckResult().checkFlags & 0x1000000u))
        expression->AddFlags(0x1000000u, 0);
    ZCalcSymbolList oldSymbols;
    // Symbols and bindings are read while the line still holds the old expression; they feed the
    // watch swap and the orphan check further down.
    line->GetSymbols(oldSymbols);
    QVector<ZCalcSymbolBinding> before;
    if (old)
        old->CollectDataSetBindings(before);
    // The old expression keeps the source alive while the new one takes it over; its calculation
    // stops before the expression goes.
    if (old && !oldId.isNull()) {
        DataSourceBridge::StopCalculation(oldId);
        old->BindToSource(nullptr);
        old->DetachDataSource();
    }
    // A formula of another binding class needs a source of that class: the one the line used in that
    // class before when it redefines its name, else a new one; the old source goes afterwards.
    const int transactionKind = info ? info->GetKind() : 0;
    int oldKind = 0;
    int newKind = 0;
    bool nowUnbound = false;
    // A given source of another class than the line's (an undo handing back what the line had) takes
    // over from the line's source as well; a moved definition hands over its own source itself. The
    // line's own source given back (a merged edit) is no reason to keep a source of the wrong class.
    const bool givenSource = !sourceId.isNull() && sourceId != oldId;
    // Brought back first: the class of a formula without one is read from that source.
    if (givenSource && !moving && mBindDataSources && expression->HasTree()
        && !DataSourceBridge::GetDataSource(sourceId))
        DataSourceBridge::UndeleteDataSource(sourceId);
    // Say the line uses source A. An edit without a source id, or one giving A back, compares the
    // old and new formulas; an undo giving B compares against B; a moved definition that brings B
    // is not compared at all. The kinds stay 0 whenever the comparison is skipped.
    const bool otherClass = mBindDataSources && expression->HasTree() && old && !oldId.isNull()
        && (!givenSource || !moving)
        && ClassChangeBetween(
            old, expression, givenSource ? sourceId : QUuid(), oldKind, newKind, nowUnbound);
    // A command that keeps its kind keeps its source too: the formula is held as text on it.
    const bool heldAsText = otherClass && !givenSource && transactionKind == ZCalcTransactionInfo::KeepsKind;
    const bool classChanged = otherClass && !heldAsText;
    if (heldAsText)
        expression->MakeBadAssignment(true);
    bool made = false;
    if (classChanged && givenSource) {
        made = BindPlacedExpression(expression, sourceId, QUuid());
    } else if (classChanged) {
        QUuid equivalent;
        // Only a redefinition goes back to an equivalent earlier source; an ordinary replacement
        // of another class gets a new one.
        if (changeKind == 2 && FindEquivalentSource(oldKind, newKind, oldId, &equivalent)) {
            expression->SetDataSourceId(equivalent, true);
            // If no source exists under the equivalent id, one is created with that same id, so
            // whatever refers to it by id still finds it. made stays false here, so the source is
            // neither remembered nor recorded as created by the transaction.
            if (!DataSourceBridge::GetDataSource(equivalent)
                && expression->CreateDataSource(false, equivalent))
                expression->RefreshDataSourceId();
            if (info)
                info->SetSourceSwitched(true);
        } else {
            made = BindPlacedExpression(expression, QUuid(), QUuid());
        }
    } else {
        // Without a class change the line keeps its source unless another one was given, so an
        // edit of the formula does not cost it its source.
        made = BindPlacedExpression(expression, sourceId, oldId);
    }
    expression->RebuildSymbolSet();
    line->SetExpression(expression, transactionKind == 3);
    UpdateSourceWatches(&before, expression);
    if (classChanged) {
        const QUuid newId = expression->GetDataSourceIdValue();
        // The hand-over reads the unit and the references from the old source, which is why that
        // source is deleted only at the very end of the method.
        if (!newId.isNull() && newId != oldId) {
            DataSourceBridge::CopyUnitFrom(oldId, DataSourceBridge::GetDataSource(newId));
            if (made)
                RememberBinding(oldKind, oldId, expression);
            const ZCalcSymbol* target = line->GetAssignedSymbol(false);
            DataSourceBridge::RebindDataSourceExpression(oldId, newId, target ? target->name : nullptr,
                transactionKind != 0, info && info->GetKeepSourceName());
            line->RaiseMorphed(oldId, transactionKind);
        }
        changeKind = 4;
    }
    bool propagate = true;
    ZCalcSymbol* assigned = FinishAssignedSymbol(index, true, info, propagate);
    // The bad assignment may have made the symbol a plain Variable or Undefined in
    // FinishAssignedSymbol; the partner still has the type that belongs to the kept source.
    if (heldAsText && assigned && assigned->partner)
        assigned->stype = assigned->partner->stype;
    // The line gave up its old name. If "a = 1" becomes "b = 1", rename mode 1 first turns
    // references to a into b; whatever still uses a afterwards loses its value, since a is made
    // Undefined.
    if (oldSymbol && oldSymbol != assigned) {
        if (assigned && !oldId.isNull() && info && info->GetRenameMode() == 1
            && RenameSymbolReferences(oldSymbol, assigned, false, true) > 0)
            info->SetDependantsChanged(true);
        // A line that keeps its source under a new name gives the source that name.
        if (assigned && assigned->name && !oldId.isNull() && expression->GetDataSourceIdValue() == oldId)
            DataSourceBridge::RenameDataSource(oldId, QString::fromUtf8(assigned->name));
        oldSymbol->stype = ZCalcSymbol::Undefined;
        PropagateSymbolRemoval(oldSymbol, nullptr);
        FreeReferenceList(oldSymbol->references);
        oldSymbol->references = nullptr;
    }
    // Runs once the new expression is on the line, so names used by both formulas still count as
    // used. It may delete other lines, which is why the steps below go through line and not index.
    RemoveOrphanedSymbols(oldSymbols, info);
    if (made && info)
        info->AddCreatedSource(expression->GetDataSourceIdValue());
    if (assigned) {
        // As in FinishPlacement, the id comes first, so that the partner and the dependants see
        // the source now in use.
        assigned->id = line->GetDataSourceId();
        LinkSourcePartner(assigned);
        if (propagate)
            PropagateSymbolChange(assigned, changeKind, info);
    }
    // An undoable command keeps the old source to bring it back.
    if (classChanged && expression->GetDataSourceIdValue() != oldId)
        DataSourceBridge::DeleteDataSource(oldId, transactionKind == 2 || transactionKind == 3);
}

// Kind 3 keeps ReplaceInLine from searching for an equivalent earlier source.
void ZCalcScopeContainer::ReplaceLineExpression(int index, ZCalcExpression* expression, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ReplaceInLine(index, expression, sourceId, info, 3);
}

// Kind 2 lets ReplaceInLine return to an equivalent source, and it also sends dependants of a
// constant down the shorter path in ReevaluateDependant.
void ZCalcScopeContainer::RedefineLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ReplaceInLine(index, expression, sourceId, info, 2);
}

// Both indices must be valid, which the callers check and mark beforehand. The line the definition
// leaves is blanked, not removed, so no index shifts by the move itself; its source goes along to
// the new line unless the class changed or another source was given.
void ZCalcScopeContainer::MoveDefinition(int fromLine, int toLine, ZCalcExpression* expression,
    const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ZCalcScopedExpression* from = mLines.at(fromLine);
    ZCalcExpression* old = from->GetWorkingExpression();
    const QUuid oldId = old ? old->GetDataSourceIdValue() : QUuid();
    // The moved definition may be of another binding class: it then needs a source of that class.
    int oldKind = 0;
    int newKind = 0;
    bool nowUnbound = false;
    const bool classChanged = mBindDataSources && expression->HasTree() && old && !oldId.isNull()
        && sourceId.isNull() && ClassChangeBetween(old, expression, QUuid(), oldKind, newKind, nowUnbound);
    // Take a definition with source A: with the same class A moves along; with another class an
    // equivalent B is used if there is one, else the id is null and ReplaceInLine has a new source
    // made.
    QUuid bindId = sourceId.isNull() ? oldId : sourceId;
    if (classChanged && !FindEquivalentSource(oldKind, newKind, oldId, &bindId))
        bindId = QUuid();
    ZCalcSymbolList fromSymbols;
    // Collected before the line is blanked, but checked for orphans only at the end, when the
    // target line already counts as a user of these names.
    from->GetSymbols(fromSymbols);
    QVector<ZCalcSymbolBinding> fromWatched;
    if (old)
        old->CollectDataSetBindings(fromWatched);
    // ReplaceInLine releases only the watches of the target line, so those of the line being left
    // have to go here.
    UpdateSourceWatches(&fromWatched, nullptr);
    // The source is freed from its old expression before the target line binds to it.
    if (old && !oldId.isNull()) {
        DataSourceBridge::StopCalculation(oldId);
        old->BindToSource(nullptr);
        old->DetachDataSource();
    }
    // The blanked line keeps the settings it had, so only the formula disappears from it.
    const ZCalcExpressionSettings settings = old ? old->GetSettings() : ZCalcExpressionSettings();
    from->SetExpression(
        new ZCalcExpression(settings, nullptr, ZCalcCheckResult::NotChecked), info && info->GetKind() == 3);
    // An equivalent source may have been deleted earlier; it is brought back before ReplaceInLine
    // binds to its id.
    if (classChanged && !bindId.isNull())
        DataSourceBridge::UndeleteDataSource(bindId);
    // With moving set, ReplaceInLine does not take a given bindId as a reason to hand over the
    // target line's own source; the hand-over from oldId follows below.
    ReplaceInLine(toLine, expression, bindId, info, classChanged ? 4 : 2, true);
    if (classChanged) {
        if (!bindId.isNull() && !DataSourceBridge::GetDataSource(bindId)
            && expression->CreateDataSource(false, bindId))
            expression->RefreshDataSourceId();
        const QUuid newId = expression->GetDataSourceIdValue();
        if (!newId.isNull() && newId != oldId) {
            const int transactionKind = info ? info->GetKind() : 0;
            DataSourceBridge::CopyUnitFrom(oldId, DataSourceBridge::GetDataSource(newId));
            // Only a source made for this move is remembered; an equivalent one was already found
            // by lookup.
            if (bindId.isNull())
                RememberBinding(oldKind, oldId, expression);
            const ZCalcSymbol* target = mLines.at(toLine)->GetAssignedSymbol(false);
            DataSourceBridge::RebindDataSourceExpression(oldId, newId, target ? target->name : nullptr,
                transactionKind != 0, info && info->GetKeepSourceName());
            mLines.at(toLine)->RaiseMorphed(oldId, transactionKind);
            DataSourceBridge::DeleteDataSource(oldId, transactionKind == 2 || transactionKind == 3);
        }
    }
    RemoveOrphanedSymbols(fromSymbols, info);
}

// Takes the value away from everything that used the symbol. The result counts only the formulas
// without an assigned name that were rebound, not the definitions found through the dependency
// list. It notifies on its own.
int ZCalcScopeContainer::PropagateSymbolRemoval(
    ZCalcSymbol* symbol, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    int count = 0;
    // Definitions that use the symbol, directly or through others, keep their text and lose their value.
    if (symbol && mSymbols) {
        const ZCalcDependencyList list = BuildDependencyList(*mSymbols, true);
        ZCalcSymbolList dependants;
        int sole = 0;
        CollectDependents(list, symbol, dependants, sole);
        for (int d = 0; d < dependants.Size(); ++d) {
            ZCalcSymbol* dependant = dependants.At(d);
            const int defining = FindDefiningLine(dependant, false, nullptr);
            ZCalcScopedExpression* line = GetLine(defining);
            if (line) {
                // Stopped before the rebinding, which changes the expression a running calculation
                // may be reading.
                DataSourceBridge::StopCalculation(line->GetDataSourceId());
                line->RebindSymbol(symbol, false, false, true);
                MarkLineChanged(defining, false);
            }
            // Set even when no defining line was found: the dependant keeps its definition, if
            // any, but is no longer typed by a result.
            dependant->stype = ZCalcSymbol::Variable;
            if (line && info) {
                info->SetDependantsChanged(true);
                // RebindToEquivalentSource can later ask the transaction for this source by
                // symbol.
                if (!dependant->id.isNull())
                    info->AddSymbolSource(dependant, dependant->id);
                // A source the transaction already moved elsewhere follows that move.
                if (!dependant->id.isNull() && !info->MapSource(dependant->id).isNull())
                    RebindToEquivalentSource(defining, dependant, line->GetResultKind(), info, false);
            }
        }
    }
    // Formulas that assign nothing have no symbol of their own, so the dependency list cannot lead
    // to them and each line is looked at instead.
    for (int i = 0; i < mLines.size(); ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        if (!line->IsUnassignedFormula() || !line->GetSymbolSet() || !line->ReferencesSymbol(symbol))
            continue;
        line->RebindSymbol(symbol, false, info && info->IsUndo(), false);
        MarkLineChanged(i, false);
        ++count;
    }
    NotifyChanged();
    return count;
}

// Drops names that nothing mentions any more. A candidate belongs to this scope, is Undefined, has
// no definition and is used by no other symbol and no unassigned formula.
void ZCalcScopeContainer::RemoveOrphanedSymbols(
    const ZCalcSymbolList& symbols, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    if (symbols.IsEmpty() || !mSymbols)
        return;
    int lowest = -1;
    // A symbol listed twice is only looked at while it exists.
    QSet<const ZCalcSymbol*> removed;
    for (int s = 0; s < symbols.Size(); ++s) {
        ZCalcSymbol* r = symbols.At(s);
        // Only the pointer is compared; the symbol behind it must not be read once it has been
        // removed.
        if (removed.contains(r))
            continue;
        if (r->scope != mScopeId || r->stype != ZCalcSymbol::Undefined || r->definition)
            continue;
        // Within a transaction, only names whose source that transaction created are dropped.
        if (info && !info->ContainsCreatedSource(r->id))
            continue;
        bool used = false;
        for (ZCalcSymbol* other = mSymbols->Next(nullptr); other && !used; other = mSymbols->Next(other))
            used = other != r && DependsOn(other, r, false);
        for (int i = 0; i < mLines.size() && !used; ++i)
            used = mLines.at(i)->IsUnassignedFormula() && mLines.at(i)->GetSymbolSet()
                && mLines.at(i)->ReferencesSymbol(r);
        if (used)
            continue;
        // A bad assignment to the name still points at the symbol, so its line goes along with it.
        const int bad = FindBadAssignmentLine(r, true);
        if (bad >= 0) {
            delete mLines.takeAt(bad);
            lowest = lowest < 0 ? bad : qMin(lowest, bad);
        }
        removed.insert(r);
        mSymbols->Remove(r, true);
    }
    if (lowest >= 0)
        MarkLinesChanged(lowest, mLines.size() - 1);
}
