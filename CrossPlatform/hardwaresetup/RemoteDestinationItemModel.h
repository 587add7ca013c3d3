#pragma once
#include "CrossPlatform/hardwaresetup/RemoteDestinationEntry.h"

#include <QAbstractListModel>
#include <QVector>

#include <memory>

// The destinations offered for harvested logged data: display text (role 0), type (Qt::UserRole)
// and file path (Qt::UserRole + 1). Rows are all added before the list is shown.
class RemoteDestinationItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int TypeRole = Qt::UserRole;
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit RemoteDestinationItemModel(QObject* parent = nullptr);
    ~RemoteDestinationItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void AddItem(std::unique_ptr<RemoteDestinationEntry> entry);
    void Clear();

private:
    QVector<RemoteDestinationEntry*> mRows;
};
