#pragma once
#include <QString>
#include <QUuid>
#include <QVector>

#include <memory>

struct ZCalcSymbol;
class ZCalcParser;
class ZCalcDataSourceManager;
class ZCalcScopeContainer;

// The parser front end's registry of scopes by id: 2 the built-in constants, 1 the experiment's
// calculator, 0 a scope searched before 1, 3 the temporary scope of importers and user curve fits,
// 5 the transaction scope. Name lookups go through it, so the ids fix which names a formula sees. A
// scope made by CreateScope belongs to the set; a registered scope stays its registrant's. It owns the
// data-source symbol manager, through which the experiment's data sources are looked up, and it tells
// the scopes that can see a changed symbol about the change.
// Threading: no locks; used by the parser on the thread that parses.
class ZCalcScopeSet
{
public:
    static constexpr int ConstantsScope = 2;
    static constexpr int CalculatorScope = 1;
    static constexpr int EarlyScope = 0;
    static constexpr int TemporaryScope = 3;
    static constexpr int TransactionScope = 5;

    explicit ZCalcScopeSet(ZCalcParser* parser);
    ~ZCalcScopeSet();
    ZCalcScopeSet(const ZCalcScopeSet&) = delete;
    ZCalcScopeSet& operator=(const ZCalcScopeSet&) = delete;

    // A new set, stored as the front end's scope set.
    static ZCalcScopeSet* CreateScopeSet(ZCalcParser* frontEnd);

    ZCalcScopeContainer* GetScope(int scopeId) const;
    ZCalcScopeContainer* CreateScope(int scopeId, bool bindDataSources);
    void DeleteScope(int scopeId);
    void RegisterScope(ZCalcScopeContainer* container);
    void UnregisterScope(int scopeId);

    ZCalcSymbol* LookupSymbolInScope(const char* name, int scopeId);
    ZCalcSymbol* FindSymbolInScopes(const char* name, int scopeId) const;

    ZCalcSymbol* FindDataSourceById(const QUuid& id) const;
    ZCalcSymbol* FindDataSourceByName(const char* name) const;
    ZCalcSymbol* FindBracketedDataSource(const char* name) const;
    ZCalcSymbol* FindConstant(const char* name) const;
    int GetSourceDefaultUnit(const ZCalcSymbol* symbol) const;
    QUuid FindDataSetId(const ZCalcSymbol* symbol, const char* text) const;
    int FindUnitCode(const ZCalcSymbol* symbol, const char* text) const;
    // Links a loaded symbol again with its data source's symbol; false when there is none.
    bool RelinkDataSourceSymbol(ZCalcSymbol* symbol);
    ZCalcDataSourceManager* GetDataSourceManager() const { return mDataSources.get(); }
    bool BindDataSourceName(const QString& name, const QUuid& id);

    // Announcements reach the scope that can see the symbol (its partner's, else 2) and those below it.
    void AnnounceRemoval(ZCalcSymbol* symbol, bool rebind);
    void AnnounceRebinding(ZCalcSymbol* symbol);
    void ForgetSymbolEverywhere(ZCalcSymbol* symbol);
    void UnlinkFromLowerScopes(ZCalcSymbol* symbol, int scopeId);

private:
    ZCalcScopeContainer** Slot(int scopeId);
    ZCalcScopeContainer* const* Slot(int scopeId) const;
    bool& Owned(int scopeId);
    // The scope that sees the symbol first, then those that see through it; absent scopes left out.
    QVector<ZCalcScopeContainer*> ScopesSeeing(const ZCalcSymbol* symbol) const;

    ZCalcParser* mParser;
    ZCalcScopeContainer* mScope2 = nullptr;
    ZCalcScopeContainer* mScope1 = nullptr;
    ZCalcScopeContainer* mScope0 = nullptr;
    ZCalcScopeContainer* mScope3 = nullptr;
    ZCalcScopeContainer* mScope5 = nullptr;
    // Slots 0, 1, 2, 3 and 5 whose scope the set made and deletes.
    bool mOwned[6] = { false, false, false, false, false, false };
    std::unique_ptr<ZCalcDataSourceManager> mDataSources;
};
