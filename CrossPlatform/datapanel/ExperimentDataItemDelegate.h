#pragma once
#include <QStyledItemDelegate>

// Base of the data pages' item delegates. The data-set context menu's rename entry sets
// mRenameRequested around the edit it starts, so a page's delegate opens the name editor of a
// data-set row without a double click. Main thread only.
class ExperimentDataItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ExperimentDataItemDelegate(QObject* parent);

    // A cell of the button columns that shows nothing of its own is as high as its row's name cell
    // says: otherwise the style's text height would make every spacer a full row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool mRenameRequested = false;
};
