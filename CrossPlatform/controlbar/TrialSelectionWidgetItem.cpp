/*
 * Overrides setData, through which setCheckState and clicks on the box both pass, to turn a real
 * change into a signal.
 */
#include "CrossPlatform/controlbar/TrialSelectionWidgetItem.h"

namespace {
const int RegisteredItemType = qRegisterMetaType<TrialSelectionWidgetItem*>();
} // namespace

TrialSelectionWidgetItem::TrialSelectionWidgetItem()
    : QTreeWidgetItem(QTreeWidgetItem::UserType)
{
    Q_UNUSED(RegisteredItemType);
}

void TrialSelectionWidgetItem::setData(int column, int role, const QVariant& value)
{
    bool changed = false;
    if (column == 0 && role == Qt::CheckStateRole) {
        const QVariant current = data(0, Qt::CheckStateRole);
        changed = current.isValid() && current.toInt() != value.toInt();
    }
    // Stored before the signal, so that receivers read the new state from the row.
    QTreeWidgetItem::setData(column, role, value);
    if (changed)
        emit trialCheckStateChanged(this, checkState(0) == Qt::Checked);
}
