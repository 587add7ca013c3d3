#pragma once
#include "calculator/symbols/ZCalcSymbolList.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <memory>

struct ZCalcSymbol;
class ZCalcParser;
class ZCalcScopeSet;
class ZCalcSymbolTable;
class ZDataValue;
namespace ZData {
class IDataInfo;
class ZDataSetNameChangedEventArgs;
class IDataSource;
class IRepository;
class ISingleValueDataSource;
class ZDataSourceEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
class ZDataSourceReplacedEventArgs;
class ZNameChangedEventArgs;
class ZNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
class ZSingleValueChangedEventArgs;
} // namespace ZData

// One symbol per data source of the experiment, named "[" + display long name + "]" and bound by
// EUID, kept right while sources are added, deleted, undeleted, replaced, renamed or change their value;
// the scopes that can see a changed symbol are told through the scope set. Syntax trees point to these
// records, so a record leaves the manager's lists only for the retired list, and only Clear, Rebuild and
// the destructor free records (after the scopes let go of them).
// Owned by the parser's scope set. Threading: main thread only (the repository raises its events there).
class ZCalcDataSourceManager : public ZEventHandlerHost
{
public:
    explicit ZCalcDataSourceManager(ZCalcParser* parser);
    ~ZCalcDataSourceManager() override;
    ZCalcDataSourceManager(const ZCalcDataSourceManager&) = delete;
    ZCalcDataSourceManager& operator=(const ZCalcDataSourceManager&) = delete;

    // Exact names, brackets included.
    ZCalcSymbol* FindSymbol(const char* name) const;
    ZCalcSymbol* FindConstant(const char* name) const;
    ZCalcSymbol* FindSymbolById(const QUuid& id) const;
    qint32 GetSymbolSourceType(const ZCalcSymbol* symbol) const;
    int GetSourceDefaultUnit(const ZCalcSymbol* symbol) const;
    QUuid FindDataSetId(const ZCalcSymbol* symbol, const char* name) const;
    int FindUnitCode(const ZCalcSymbol* symbol, const char* unitText) const;
    bool FindDataSetGroup(bool useImports, const QUuid& sourceId, const QUuid& dataSetId, qint32& group,
        qint32& groupNumber) const;
    // From the source's base unit to the target unit; the value stays when either unit is refused.
    bool ConvertFromSourceUnit(const QUuid& sourceId, int targetUnit, ZDataValue& value) const;

    bool BindDataSource(
        const QString& name, const QUuid& id, ZData::IDataSource* source, int stype, bool announce);
    // Makes a scope symbol and its data-source symbol partners; false when there is none.
    bool RelinkSymbol(ZCalcSymbol* symbol);

    void AcquireDataSetWatch(const QUuid& sourceId, const QUuid& dataSetId);
    // True when the last holder let go.
    bool ReleaseDataSetWatch(const QUuid& sourceId, const QUuid& dataSetId);
    int GetDataSetWatchCount(const QUuid& sourceId, const QUuid& dataSetId) const;

    // The symbols made again from the repository's sources, its notices heard again: a reset repository
    // lets go of its listeners.
    bool Rebuild();
    void Clear();
    bool BindAllDataSources();
    void DumpSymbols(bool mapped) const;

    bool IsRetired(const ZCalcSymbol* symbol) const { return mRetired.Contains(symbol); }
    bool IsKeptDeleted(const ZCalcSymbol* symbol) const;

private:
    void ListenToRepository();
    struct DataSetWatch
    {
        QUuid sourceId;
        QUuid dataSetId;
        qint32 count = 0;
    };

    ZCalcScopeSet* Scopes() const;
    void AddDataSource(ZData::IDataSource* source, bool announce);
    bool BindSingleValueSource(const QString& name, const QUuid& id, ZData::IDataSource* source);
    ZCalcSymbol* FindOrCreateSourceSymbol(const QByteArray& key, const QUuid& id, bool& created);
    ZCalcSymbol* TakeDeletedSymbol(const QByteArray& key, const QUuid& id);
    void RememberDeletedSymbol(ZCalcSymbol* symbol);
    void MapSymbol(const QUuid& id, ZCalcSymbol* symbol);
    void UnmapAll();
    // Out of every list into the retired one, where trees may still reach it.
    void Retire(ZCalcSymbol* symbol);
    ZCalcSymbol* FindPartnerSymbol(const ZCalcSymbol* symbol, ZData::IDataSource* source) const;
    ZCalcSymbol* TakeSymbolById(const QUuid& id, bool& taken);
    ZCalcSymbol* TakeSymbolForSource(const QUuid& id, const QString& oldName, bool& taken);
    ZCalcSymbol* FindSymbolForSource(ZData::IDataSource* source, const QByteArray& key);
    void CopyAndRedirect(int scopeId, ZCalcSymbol* from, ZCalcSymbol* to, bool copy, bool reversal);
    void SubscribeDataSource(ZData::IDataSource* source);
    void UnsubscribeDataSource(ZData::IDataSource* source);
    ZData::IDataInfo* FindWatchedDataSet(const QUuid& sourceId, const QUuid& dataSetId) const;
    void DropDataSetWatches();

    void OnDataSourceAdded(ZData::IRepository& sender, ZData::ZDataSourceEventArgs& args);
    void OnDataSourceDeletedEvent(ZData::IRepository& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository& sender, ZData::ZDataSourceUndeletedEventArgs& args);
    void OnDataSourceReplacedEvent(ZData::IRepository& sender, ZData::ZDataSourceReplacedEventArgs& args);
    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnDisplayTextChanged(ZData::IDataSource& source);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnNumberFormatterChanged(ZData::IDataSource& source, ZData::ZNumberFormatterChangedEventArgs& args);
    void OnSourceUnitChanged(ZData::IDataSource* source);
    void OnNumberFormatChanged(ZData::IDataSource* source);
    void OnSingleValueChanged(
        ZData::ISingleValueDataSource& source, ZData::ZSingleValueChangedEventArgs& args);
    void OnDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);

    void OnDataSourceDeleted(ZData::IDataSource* source, bool keptForUndo);
    void OnDataSourceReplaced(const QUuid& oldId, const QUuid& newId);
    void OnSourceRenamed(ZData::IDataSource* source, const QString& oldName);

    ZCalcParser* mParser;
    std::unique_ptr<ZCalcSymbolTable> mSymbols;
    ZCalcSymbolList mRetired;
    QMap<QUuid, ZCalcSymbol*> mSymbolsById;
    QList<ZCalcSymbol*> mDeleted;
    QList<DataSetWatch> mDataSetWatches;
    // The repository subscribed to, so the subscriptions can be dropped while it still exists.
    ZData::IRepository* mRepository = nullptr;
};
