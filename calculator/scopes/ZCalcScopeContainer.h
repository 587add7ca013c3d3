#pragma once
#include "calculator/scopes/ICalculationScopeContainer.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <memory>
#include <vector>

struct ZCalcDependencyRecord;
struct ZCalcSymbolBinding;
struct ZCalcRenameRecord;
struct ZCalcSymbol;
class ZCalcParser;
class ZCalcExpression;
struct ZCalcExpressionSettings;
class ZCalcScopedExpression;
class ZCalcSymbolList;
class ZCalcScopeSerializationContext;
class ZCalcScopeSet;
class ZCalcSymbolTable;
class QDomElement;

// One numbered scope of calculator lines and the symbol table of the names its lines define or mention.
// Made and registered through the parser's scope set (or by its owner, who registers it); it owns its
// symbol table and its lines. Every operation that changes lines marks them and notifies once at its
// end, so a listener gets one event listing all lines of the operation.
// Threading: main thread only; no locks. Every change of a line (redefine, replace, remove, propagation,
// rename) first stops the calculations of the line's source, and the old expression is deleted only
// after that stop returned; the stop joins the calculation threads and does not give up on a timer.
class ZCalcScopeContainer : public ZCalcParserLib::ICalculationScopeContainer
{
public:
    ZCalcScopeContainer(int scopeId, int bindDataSources);
    ~ZCalcScopeContainer() override;
    ZCalcScopeContainer(const ZCalcScopeContainer&) = delete;
    ZCalcScopeContainer& operator=(const ZCalcScopeContainer&) = delete;

    int GetScopeId() const override { return mScopeId; }
    void SetParser(ZCalcParser* parser) { mParser = parser; }
    ZCalcParser* GetParser() const { return mParser; }
    bool BindsDataSources() const { return mBindDataSources != 0; }

    // Exact, case-sensitive; null when absent.
    ZCalcSymbol* FindSymbol(const char* name) const override;
    // Finds or creates; a symbol made here carries the scope's id.
    ZCalcSymbol* LookupSymbol(const char* name);
    int GetSymbolCount() const override;
    ZCalcSymbolTable* GetSymbolTable() const { return mSymbols.get(); }
    // Appends in table order; false when the table is empty.
    bool ListSymbolNames(QStringList& names) const;
    void SetAllSymbols(int stype, double value);

    // Lines. Indices outside the range answer null, true (empty), -1 or false and change nothing.
    ZCalculationSupport::ICalculationExpression* GetExpression(int index) const override;
    ZCalcParserLib::ICalculationExpressionAccess* GetExpressionAccess(int index) const override;
    ZCalcScopedExpression* GetLine(int index) const;
    int GetLineCount() const override { return mLines.size(); }
    int IndexOfLine(const ZCalcScopedExpression* line) const
    {
        return mLines.indexOf(const_cast<ZCalcScopedExpression*>(line));
    }
    bool IsLineEmpty(int index) const override;
    int FindFirstBlankLine() const override;
    // The index when it is a line; else, with append or a negative index, a new empty line at the end.
    int EnsureLine(int index, bool append);
    int MoveLine(int from, int to) override;
    int FindLineById(const QUuid& id) const override;
    int FindDefiningLine(
        const ZCalcSymbol* symbol, bool includeBadAssignments, bool* byDefinition) const override;
    int FindBadAssignmentLine(const ZCalcSymbol* symbol, bool anyType) const;
    bool ScopeIsBlank() const;

    // Placing parsed expressions: 0 placed (the scope owns the expression), 1 not placed, 2 declined
    // duplicate; in the last two the caller keeps the expression.
    int SetExpressionAt(int index, ZCalcExpression* expression, int unused, bool forceReplace,
        const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info, int* placedIndex);
    int InsertExpressionAt(int index, ZCalcExpression* expression, int unused, bool forceReplace,
        const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info, int* placedIndex);
    // False when appended; an assignment of a defined name is not.
    bool AppendNewExpression(ZCalcExpression* expression, int& placedIndex);
    // False when placed; the scope keeps one blank line at its end.
    bool PlaceDataSourceExpression(ZCalcExpression* expression, ZCalcSymbol* symbol, const QUuid* id);
    int InsertEmptyLine(int index);
    bool RemoveExpression(int index, bool userAction, ZCalcParserLib::ICalculationTransactionInfo* info);
    bool ApplyEvaluationSettings(int index, const ZCalcExpressionSettings* settings, bool userAction);

    // Transactions: a copy remembers in its link index the line it copies; merging writes the copies
    // back and reports the data source placed for each linked or added line. Every source the merge
    // creates, also for a line whose class changed, is recorded in edit when given.
    bool CopyFrom(ZCalcScopeContainer* source);
    static bool MergeInto(ZCalcScopeContainer* source, ZCalcScopeContainer* target,
        const QList<QUuid>& lineSourceIds, QMap<int, QUuid>* placedSourceIds,
        ZCalcParserLib::ICalculationTransactionInfo* edit = nullptr);

    // Changed lines and the one event per operation.
    void MarkLineChanged(int index, bool notify);
    void MarkLinesChanged(int first, int last);
    bool NotifyChanged();
    int GetChangedLineCount() const override { return mChangedLines.size(); }
    int GetChangedLine(int i) const override;

    // Result kinds 1-3 (formulas) and 4-6 (assignments) are the binding classes single value, series and
    // model range. True for a change into another class; a change to kind 0 is none, but unbinds.
    static bool ClassChanged(int oldKind, int newKind, bool* nowUnbound);

    // Saved files are outside input: a scope holds at most this many lines.
    static constexpr int MaxLines = 10000;

    // One "Container" element of the document. Load expects an empty scope and recalculates its lines
    // afterwards, resolving names defined further down.
    void Save(QDomElement& element);
    void Load(const QDomElement& element);
    void RecalculateAll();
    // Open while Save or Load runs; null otherwise.
    ZCalcScopeSerializationContext* GetSerializationContext() const { return mSerializationContext.get(); }

    // Lines go first; with deleteDataSources their calculated sources and those of the symbols too,
    // else every line's source is detached first and stays. No event is raised.
    void Clear(bool deleteDataSources) override;

    // Every symbol of the scope drops the symbol from its references.
    void ForgetSymbol(ZCalcSymbol* symbol);
    // Before the scope goes, the scopes below it let go of its symbols.
    void AnnounceSymbolsGone(ZCalcScopeSet* scopes);

    // Carries a change of the symbol to the lines that use it, each after everything it uses; one event.
    void PropagateSymbolChange(
        ZCalcSymbol* symbol, int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info);
    // Lines reading the data set of the source are reported changed.
    void DataSetChanged(const QUuid& sourceId, const QUuid& dataSetId);

    // Dependants of a symbol that goes (or is rebound) let go of it or take it up again.
    void RebindDependants(ZCalcSymbol* symbol, bool rebind);
    // Lines using the old symbol use the new one; true when a line did. One event.
    bool RetargetReferences(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol);
    // A rename carried into the lines; with useRecord the top rename record gives recorded lines their
    // texts again. Answers the number of using lines changed.
    int RenameSymbolReferences(
        ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol, bool useRecord, bool assignmentRightSide);
    // Rename records: pushed when lines already used the new name, so that the rename can be reversed.
    bool IsRenameReversal(const ZCalcSymbol* symbol, const QString& newName) const;
    bool PushRenameRecord(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol);
    bool ApplyRenameRecord(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol);
    bool PopRenameRecord();

    // A data-source edit defers the recomputation of the lines depending on the source to its end;
    // meanwhile marking a line does not notify.
    bool BeginDataSourceEdit(const QUuid& id);
    bool IsEditedDependency(const QUuid& id, bool mark);
    bool EndDataSourceEdit(const QUuid& id);
    // The sources of the other lines that read the line's source; true when one was found.
    bool CollectDependentSourceIds(int line, int exceptLine, QList<QUuid>& ids) const;

private:
    enum Placement {
        PlainPlacement = 0,
        NewNamePlacement = 1,
        ReuseSourcePlacement = 2,
        SameLinePlacement = 3,
        DeclinedPlacement = 4,
        TakeOverPlacement = 5
    };
    int ClassifyPlacement(const ZCalcExpression* expression, int index, bool forceReplace, bool inserting,
        ZCalcParserLib::ICalculationTransactionInfo* info, int& definingLine);
    bool BindPlacedExpression(ZCalcExpression* expression, const QUuid& sourceId, const QUuid& keepId);
    ZCalcSymbol* FinishAssignedSymbol(
        int index, bool attach, ZCalcParserLib::ICalculationTransactionInfo* info, bool& propagate);
    void FinishPlacement(int index, ZCalcExpression* expression, bool madeSource, int changeKind,
        ZCalcParserLib::ICalculationTransactionInfo* info, bool attach = true);
    void FillEmptyLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    void FillNewLineReusingSource(int index, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    void ReplaceInLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info, int changeKind, bool moving = false);
    void ReplaceLineExpression(int index, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    void RedefineLine(int index, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    void MoveDefinition(int fromLine, int toLine, ZCalcExpression* expression, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    // The sources one line used as single value, series and model range, so that switching back
    // takes up the source it had before.
    struct BindingTriple
    {
        QUuid ids[3];
    };
    bool ClassChangeBetween(const ZCalcExpression* oldExpression, const ZCalcExpression* newExpression,
        const QUuid& sourceId, int& oldKind, int& newKind, bool& nowUnbound) const;
    void StoreBindingTriple(const QUuid& a, const QUuid& b, const QUuid& c);
    void RememberBinding(int oldKind, const QUuid& oldId, const ZCalcExpression* expression);
    bool FindEquivalentSource(int oldKind, int newKind, const QUuid& oldId, QUuid* out) const;
    // The result kind an existing source stands for: 1 to 3, or 4 to 6 for an assignment; 0 for none.
    static int KindOfExistingSource(const QUuid& sourceId, bool assignment);
    // Data-set watches follow the line's bindings that name a data set: those of after are taken,
    // those of before given back.
    void UpdateSourceWatches(const QVector<ZCalcSymbolBinding>* before, const ZCalcExpression* after);
    // A dependant whose class changed takes a source of its new class: a recorded one, the one it used
    // in that class before, or a new one.
    void RebindToEquivalentSource(int index, ZCalcSymbol* symbol, int oldKind,
        ZCalcParserLib::ICalculationTransactionInfo* info, bool keepUnusable);
    bool RemoveLineIfEmpty(int index);
    void ReduceTrailingEmptyLines();
    void ReevaluateDependant(ZCalcSymbol* dependant, const ZCalcSymbol* changed, int changeKind,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    // A constant's new value: constant formulas over it only recompute, without a full recheck.
    void ReevaluateAfterConstantChange(
        int index, ZCalcSymbol* dependant, int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info);
    void RefreshUndoneLine(const ZCalcSymbol* symbol, ZCalcScopedExpression* line, int changeKind,
        ZCalcParserLib::ICalculationTransactionInfo* info);
    ZCalcSymbol* FindSourceSymbol(const QUuid& id) const;
    // Pairs a defined name with the data-source manager's symbol of the source it is bound to.
    void LinkSourcePartner(ZCalcSymbol* symbol) const;
    void RebindAfterRename(int index);
    bool RenameInUsingLine(int index, ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol, bool rightSide);
    int PropagateSymbolRemoval(ZCalcSymbol* symbol, ZCalcParserLib::ICalculationTransactionInfo* info);
    void RemoveOrphanedSymbols(
        const ZCalcSymbolList& symbols, ZCalcParserLib::ICalculationTransactionInfo* info);

    int mScopeId;
    ZCalcParser* mParser = nullptr;
    std::unique_ptr<ZCalcSymbolTable> mSymbols;
    QVector<ZCalcScopedExpression*> mLines;
    QVector<int> mChangedLines;
    std::unique_ptr<ZCalcScopeSerializationContext> mSerializationContext;
    ZCalcSymbol* mEditedSymbol = nullptr;
    std::unique_ptr<QVector<ZCalcDependencyRecord>> mDependencyIndex;
    std::vector<std::unique_ptr<ZCalcRenameRecord>> mRenameRecords;
    QVector<BindingTriple> mBindingTriples;
    int mBindDataSources;
};
