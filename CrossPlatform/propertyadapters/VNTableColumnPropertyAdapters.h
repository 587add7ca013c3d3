#pragma once
#include <QList>
#include <QObject>
#include <QPair>

class IDataSelector;
class PropertyDataBundleAdapter;
class PropertyDataSelectorAdapter;
class PropertyNumberFormatterAdapter;

namespace ZData {
class IDataBundle;
}

// The three property adapters of one table column, owned here and handed to the property panel in a
// fixed order: the names, units and symbol of the column's data (only when one column is selected),
// the measurement and run its selectors show, and its number format. A table header section makes one
// per column as the column's child object. Main thread.
class VNTableColumnPropertyAdapters : public QObject
{
    Q_OBJECT

public:
    // Either selector may be absent; without the header's (run) selector the run's name and symbol
    // rows are hidden and disabled.
    VNTableColumnPropertyAdapters(QObject* header, IDataSelector* columnSelector,
        IDataSelector* headerSelector, ZData::IDataBundle* bundle, int input);
    ~VNTableColumnPropertyAdapters() override;
    VNTableColumnPropertyAdapters(const VNTableColumnPropertyAdapters&) = delete;
    VNTableColumnPropertyAdapters& operator=(const VNTableColumnPropertyAdapters&) = delete;

    void AppendAdapters(QList<QPair<QObject*, bool>>& adapters, bool severalColumns) const;
    void SetBundle(ZData::IDataBundle* bundle, int input);
    void RefreshSymbolShapes();

    PropertyDataSelectorAdapter* GetDataSelectorAdapter() const { return mDataSelectorAdapter; }
    PropertyNumberFormatterAdapter* GetNumberFormatterAdapter() const { return mNumberFormatterAdapter; }
    PropertyDataBundleAdapter* GetDataBundleAdapter() const { return mDataBundleAdapter; }

private:
    PropertyDataSelectorAdapter* mDataSelectorAdapter = nullptr;
    PropertyNumberFormatterAdapter* mNumberFormatterAdapter = nullptr;
    PropertyDataBundleAdapter* mDataBundleAdapter = nullptr;
};
