#pragma once
#include <QStringList>

#include <memory>

#include <QString>
#include <QUuid>

struct ZCalcSymbol;
class ZCalcParser;
class ZCalcScopeSet;
namespace ZCalcParserLib {
class ICalculationTransactionInfo;
}
class ZCalcSymbolTable;

// One numbered scope of calculator lines and the symbol table of the names its lines define or mention.
// Made and registered through the parser's scope set (or by its owner, who registers it); it owns its
// symbol table. The lines, their placement and the scope's events grow in here with the expressions.
// Threading: main thread only; no locks.
class ZCalcScopeContainer
{
public:
    ZCalcScopeContainer(int scopeId, int bindDataSources);
    virtual ~ZCalcScopeContainer();
    ZCalcScopeContainer(const ZCalcScopeContainer&) = delete;
    ZCalcScopeContainer& operator=(const ZCalcScopeContainer&) = delete;

    int GetScopeId() const { return mScopeId; }
    void SetParser(ZCalcParser* parser) { mParser = parser; }
    ZCalcParser* GetParser() const { return mParser; }
    bool BindsDataSources() const { return mBindDataSources != 0; }

    // Exact, case-sensitive; null when absent.
    ZCalcSymbol* FindSymbol(const char* name) const;
    // Finds or creates; a symbol made here carries the scope's id.
    ZCalcSymbol* LookupSymbol(const char* name);
    int GetSymbolCount() const;
    QStringList ListSymbolNames() const;

    // Every symbol of the scope drops the symbol from its references.
    void ForgetSymbol(ZCalcSymbol* symbol);
    // Before the scope goes, the scopes below it let go of its symbols.
    void AnnounceSymbolsGone(ZCalcScopeSet* scopes);

    // STAND-IN until the scope's lines land: the reactions of lines to changed, renamed, retargeted and
    // removed symbols. They change nothing yet; callers already reach them in their final order.
    void RebindDependants(ZCalcSymbol* symbol, bool rebind);
    void PropagateSymbolChange(
        ZCalcSymbol* symbol, int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info);
    void RetargetReferences(ZCalcSymbol* oldSymbol, ZCalcSymbol* newSymbol);
    void RenameSymbolReferences(ZCalcSymbol* from, ZCalcSymbol* to, bool reversal, bool flag);
    bool IsRenameReversal(const ZCalcSymbol* symbol, const QString& newName) const;
    void PushRenameRecord(ZCalcSymbol* symbol, ZCalcSymbol* renamed);
    void ApplyRenameRecord(ZCalcSymbol* symbol, ZCalcSymbol* renamed);
    void PopRenameRecord();
    void DataSetChanged(const QUuid& sourceId, const QUuid& dataSetId);
    // END STAND-IN

private:
    int mScopeId;
    ZCalcParser* mParser = nullptr;
    std::unique_ptr<ZCalcSymbolTable> mSymbols;
    int mBindDataSources;
};
