/*
 * Sizes tree cells so that a blank cell right of column 0 borrows the height set on its row's
 * column 0, while other cells get the standard hint.
 */
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"

ExperimentDataItemDelegate::ExperimentDataItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize ExperimentDataItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() > 0 && !index.data(Qt::SizeHintRole).isValid()
        && index.data(Qt::DisplayRole).toString().isEmpty() && !index.data(Qt::DecorationRole).isValid()) {
        // A name cell hint 10 high yields QSize(0, 10); without one the base class decides.
        const QVariant nameHint = index.sibling(index.row(), 0).data(Qt::SizeHintRole);
        if (nameHint.isValid())
            return QSize(0, nameHint.toSize().height());
    }
    return QStyledItemDelegate::sizeHint(option, index);
}
