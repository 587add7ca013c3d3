/*
 * Bundles a table column's adapters so that they are created, listed, pointed at new data and
 * deleted together. The selector adapter works from the two selectors, the other two from a bundle
 * and an input number, which SetBundle can change later.
 */
#include "CrossPlatform/propertyadapters/VNTableColumnPropertyAdapters.h"

#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"

VNTableColumnPropertyAdapters::VNTableColumnPropertyAdapters(QObject* header, IDataSelector* columnSelector,
    IDataSelector* headerSelector, ZData::IDataBundle* bundle, int input)
    : QObject(header)
    , mDataSelectorAdapter(new PropertyDataSelectorAdapter(headerSelector, columnSelector))
    , mNumberFormatterAdapter(new PropertyNumberFormatterAdapter(bundle, input))
    , mDataBundleAdapter(new PropertyDataBundleAdapter(bundle, input))
{
    if (!headerSelector)
        mDataBundleAdapter->SetHideDataSetProperties(true);
}

// Deletes the adapters through raw pointers, so those handed out by AppendAdapters or the getters
// must not be used after this object, which the header deletes as its child.
VNTableColumnPropertyAdapters::~VNTableColumnPropertyAdapters()
{
    delete mDataSelectorAdapter;
    delete mNumberFormatterAdapter;
    delete mDataBundleAdapter;
}

void VNTableColumnPropertyAdapters::AppendAdapters(
    QList<QPair<QObject*, bool>>& adapters, bool severalColumns) const
{
    // Adds to the list without clearing it, so one list can collect several columns. The order is
    // bundle, selector, number format; with several columns the bundle adapter drops out and the
    // selector adapter leads.
    if (!severalColumns && mDataBundleAdapter)
        adapters.append(qMakePair(static_cast<QObject*>(mDataBundleAdapter), true));
    if (mDataSelectorAdapter)
        adapters.append(qMakePair(static_cast<QObject*>(mDataSelectorAdapter), true));
    if (mNumberFormatterAdapter)
        adapters.append(qMakePair(static_cast<QObject*>(mNumberFormatterAdapter), true));
}

void VNTableColumnPropertyAdapters::SetBundle(ZData::IDataBundle* bundle, int input)
{
    // Both adapters must move to the same bundle and input, or the panel would mix one column's
    // names with another's format.
    if (mNumberFormatterAdapter)
        mNumberFormatterAdapter->SetDataBundleInput(bundle, input);
    if (mDataBundleAdapter)
        mDataBundleAdapter->SetDataBundleInput(bundle, input);
}

void VNTableColumnPropertyAdapters::RefreshSymbolShapes()
{
    if (mDataBundleAdapter)
        mDataBundleAdapter->UpdateSymbolPictures();
}
