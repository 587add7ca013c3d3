/*
 * Keeps the destinations as separately allocated entries, which the model owns from AddItem until
 * Clear or its destructor deletes them.
 */
#include "CrossPlatform/hardwaresetup/RemoteDestinationItemModel.h"

RemoteDestinationItemModel::RemoteDestinationItemModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

RemoteDestinationItemModel::~RemoteDestinationItemModel()
{
    Clear();
}

int RemoteDestinationItemModel::rowCount(const QModelIndex&) const
{
    return mRows.size();
}

QVariant RemoteDestinationItemModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end gives an empty value, as does an unknown role.
    if (!index.isValid() || index.row() < 0 || index.row() >= mRows.size())
        return {};
    const RemoteDestinationEntry& entry = *mRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.mText;
    case TypeRole:
        return QVariant::fromValue(entry.mType);
    case PathRole:
        return entry.mPath;
    default:
        return {};
    }
}

void RemoteDestinationItemModel::AddItem(std::unique_ptr<RemoteDestinationEntry> entry)
{
    // Ownership passes to the list here; a null entry adds no row.
    if (entry)
        mRows.append(entry.release());
}

void RemoteDestinationItemModel::Clear()
{
    qDeleteAll(mRows);
    mRows.clear();
}
