#pragma once
#include <QUuid>

struct ZCalcSymbol;

namespace ZCalcParserLib {
// One calculator edit as it passes through the parser and the scopes: its kind, where it landed, what
// the engine decided and which data sources it switched, bound or created. Main thread.
class ICalculationTransactionInfo
{
public:
    virtual ~ICalculationTransactionInfo() = default;
    virtual void SetKind(int kind) = 0;
    virtual void SetRenameMode(int mode) = 0;
    virtual void SetScopeId(int scopeId) = 0;
    virtual void SetNoNewSources(int value) = 0;
    virtual void SetLineIndex(int line) = 0;
    virtual void SetReuseSource(bool on) = 0;
    virtual void SetSourceSwitched(bool on) = 0;
    virtual void SetKeepSourceName(bool on) = 0;
    virtual void SetDependantsChanged(bool on) = 0;
    virtual int AddSourceMapping(const QUuid& from, const QUuid& to) = 0;
    virtual int AddSymbolSource(ZCalcSymbol* symbol, const QUuid& sourceId) = 0;
    virtual int AddCreatedSource(const QUuid& sourceId) = 0;
    virtual int GetKind() const = 0;
    virtual int GetRenameMode() const = 0;
    virtual int GetScopeId() const = 0;
    virtual int GetNoNewSources() const = 0;
    virtual int GetLineIndex() const = 0;
    virtual bool GetReuseSource() const = 0;
    virtual bool GetSourceSwitched() const = 0;
    virtual bool GetKeepSourceName() const = 0;
    virtual bool GetDependantsChanged() const = 0;
    virtual bool IsUndo() const = 0;
    virtual int GetSourceMappingCount() const = 0;
    virtual QUuid GetMappedFrom(int index) const = 0;
    virtual QUuid GetMappedTo(int index) const = 0;
    virtual QUuid MapSource(const QUuid& sourceId) const = 0;
    virtual int GetSymbolSourceCount() const = 0;
    virtual QUuid SourceOfSymbol(const ZCalcSymbol* symbol) const = 0;
    virtual int GetCreatedSourceCount() const = 0;
    virtual bool ContainsCreatedSource(const QUuid& sourceId) const = 0;
    // The null id outside the list.
    virtual QUuid GetCreatedSource(int index) const = 0;
};
} // namespace ZCalcParserLib
