#pragma once
#include <QObject>
#include <QTreeWidgetItem>

// A row of the export's selection tree that tells when the user changes its check box. The first
// check state a row is given is not a change.
class DataSelectionWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    DataSelectionWidgetItem();

    void setData(int column, int role, const QVariant& value) override;

signals:
    void checkStateChanged(DataSelectionWidgetItem* item, bool checked);
};
