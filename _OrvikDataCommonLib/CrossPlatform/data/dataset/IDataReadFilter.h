#pragma once

#include <QList>
#include <QVector>

namespace ZData {
class IDataInfo;

// A read filter that a data set only keeps for its adapters and bundles.
class IDataReadFilter
{
public:
    virtual ~IDataReadFilter() = default;
    virtual IDataInfo* GetDataInfo() = 0;
    virtual bool IsFilterActive() const = 0;
    virtual int GetFilterMode() const = 0;
    virtual void SetFilter(int mode, const QList<int>& list) = 0;
    virtual int GetFilter(QList<int>& list) const = 0;
    virtual void SetFilterVector(int mode, const QVector<int>& list) = 0;
    virtual int GetFilterVector(QVector<int>& list) const = 0;
    virtual void ClearFilter() = 0;
};
} // namespace ZData
