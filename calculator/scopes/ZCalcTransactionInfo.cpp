#include "calculator/scopes/ZCalcTransactionInfo.h"

ZCalcTransactionInfo::ZCalcTransactionInfo(int kind)
    : mKind(kind)
{
}

ZCalcTransactionInfo::~ZCalcTransactionInfo() = default;

int ZCalcTransactionInfo::AddSourceMapping(const QUuid& from, const QUuid& to)
{
    mMappedFrom.append(from);
    mMappedTo.append(to);
    return mMappedFrom.size() - 1;
}

int ZCalcTransactionInfo::AddSymbolSource(ZCalcSymbol* symbol, const QUuid& sourceId)
{
    mSymbols.append(symbol);
    mSymbolSources.append(sourceId);
    return mSymbols.size() - 1;
}

int ZCalcTransactionInfo::AddCreatedSource(const QUuid& sourceId)
{
    mCreatedSources.append(sourceId);
    return mCreatedSources.size() - 1;
}

QUuid ZCalcTransactionInfo::GetMappedFrom(int index) const
{
    return index >= 0 && index < mMappedFrom.size() ? mMappedFrom.at(index) : QUuid();
}

QUuid ZCalcTransactionInfo::GetMappedTo(int index) const
{
    return index >= 0 && index < mMappedTo.size() ? mMappedTo.at(index) : QUuid();
}

QUuid ZCalcTransactionInfo::MapSource(const QUuid& sourceId) const
{
    const QVector<QUuid>& keys = IsUndo() ? mMappedTo : mMappedFrom;
    const QVector<QUuid>& values = IsUndo() ? mMappedFrom : mMappedTo;
    const int index = keys.indexOf(sourceId);
    return index >= 0 ? values.at(index) : QUuid();
}

QUuid ZCalcTransactionInfo::SourceOfSymbol(const ZCalcSymbol* symbol) const
{
    const int index = mSymbols.indexOf(const_cast<ZCalcSymbol*>(symbol));
    return index >= 0 ? mSymbolSources.at(index) : QUuid();
}

bool ZCalcTransactionInfo::ContainsCreatedSource(const QUuid& sourceId) const
{
    return mCreatedSources.contains(sourceId);
}

QUuid ZCalcTransactionInfo::GetCreatedSource(int index) const
{
    return index >= 0 && index < mCreatedSources.size() ? mCreatedSources.at(index) : QUuid();
}
