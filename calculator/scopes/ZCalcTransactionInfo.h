#pragma once
#include "calculator/scopes/ICalculationTransactionInfo.h"

#include <QVector>

// The record of one calculator edit. The undoable calculator commands keep one each (kind 2 for do and
// redo, 3 for undo, 4 for a set-expression command that keeps its kind); the scope makes short-lived ones
// for its own edits. Lookups answer the null id when nothing matches; the symbols are not owned.
// Threading: main thread only; one info belongs to one edit at a time.
class ZCalcTransactionInfo : public ZCalcParserLib::ICalculationTransactionInfo
{
public:
    enum Kind : int { Plain = 0, CalculatorEdit = 1, DoOrRedo = 2, Undo = 3, KeepsKind = 4 };

    explicit ZCalcTransactionInfo(int kind);
    ~ZCalcTransactionInfo() override;

    void SetKind(int kind) override { mKind = kind; }
    void SetRenameMode(int mode) override { mRenameMode = mode; }
    void SetScopeId(int scopeId) override { mScopeId = scopeId; }
    void SetNoNewSources(int value) override { mNoNewSources = value; }
    void SetLineIndex(int line) override { mLineIndex = line; }
    void SetReuseSource(bool on) override { mReuseSource = on; }
    void SetSourceSwitched(bool on) override { mSourceSwitched = on; }
    void SetKeepSourceName(bool on) override { mKeepSourceName = on; }
    void SetDependantsChanged(bool on) override { mDependantsChanged = on; }
    int AddSourceMapping(const QUuid& from, const QUuid& to) override;
    int AddSymbolSource(ZCalcSymbol* symbol, const QUuid& sourceId) override;
    int AddCreatedSource(const QUuid& sourceId) override;
    int GetKind() const override { return mKind; }
    int GetRenameMode() const override { return mRenameMode; }
    int GetScopeId() const override { return mScopeId; }
    int GetNoNewSources() const override { return mNoNewSources; }
    int GetLineIndex() const override { return mLineIndex; }
    bool GetReuseSource() const override { return mReuseSource; }
    bool GetSourceSwitched() const override { return mSourceSwitched; }
    bool GetKeepSourceName() const override { return mKeepSourceName; }
    bool GetDependantsChanged() const override { return mDependantsChanged; }
    bool IsUndo() const override { return mKind == Undo; }
    int GetSourceMappingCount() const override { return mMappedFrom.size(); }
    QUuid GetMappedFrom(int index) const override;
    QUuid GetMappedTo(int index) const override;
    // An undo walks the recorded switches backwards: it maps a second id to its first.
    QUuid MapSource(const QUuid& sourceId) const override;
    int GetSymbolSourceCount() const override { return mSymbols.size(); }
    QUuid SourceOfSymbol(const ZCalcSymbol* symbol) const override;
    int GetCreatedSourceCount() const override { return mCreatedSources.size(); }
    bool ContainsCreatedSource(const QUuid& sourceId) const override;
    QUuid GetCreatedSource(int index) const override;

private:
    int mKind;
    int mRenameMode = 0;
    int mScopeId = -1;
    int mNoNewSources = 0;
    int mLineIndex = -1;
    bool mReuseSource = false;
    bool mSourceSwitched = false;
    bool mKeepSourceName = false;
    bool mDependantsChanged = false;
    QVector<QUuid> mMappedFrom;
    QVector<QUuid> mMappedTo;
    QVector<ZCalcSymbol*> mSymbols;
    QVector<QUuid> mSymbolSources;
    QVector<QUuid> mCreatedSources;
};
