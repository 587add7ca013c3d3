/*
 * Compares the old and new check state of column 0 around the base class's write, so the signal
 * goes out only for a real change and after it is stored.
 */
#include "CrossPlatform/journal/DataSelectionWidgetItem.h"

DataSelectionWidgetItem::DataSelectionWidgetItem()
    : QTreeWidgetItem(QTreeWidgetItem::UserType)
{
}

void DataSelectionWidgetItem::setData(int column, int role, const QVariant& value)
{
    bool changed = false;
    if (column == 0 && role == Qt::CheckStateRole) {
        const QVariant current = data(0, Qt::CheckStateRole);
        changed = current.isValid() && current.toInt() != value.toInt();
    }
    QTreeWidgetItem::setData(column, role, value);
    if (changed)
        emit checkStateChanged(this, checkState(0) == Qt::Checked);
}
