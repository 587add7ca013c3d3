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

    bool mRenameRequested = false;
};
