#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"

#include <QRegularExpression>

class DataTreeWidgetItem;
class ExperimentDataHistogram;

// The first column's delegate of the histogram page: a snapshot measurement's row is edited through a
// unit-and-name selector set up like the row's own, a data-set row through a name editor that refuses
// commas, parentheses and square brackets, opened only by a double click or the context menu's rename
// entry. A changed data-set name becomes one undoable rename. Owned by the page. Main thread only.
class HistogramSummaryDelegate : public ExperimentDataItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RenameTextId = 10085;

    explicit HistogramSummaryDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The editors are filled when they are made.
    void setEditorData(QWidget*, const QModelIndex&) const override { }
    // Only the row's own text goes back; names travel through their commands.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    const QRegularExpression& GetNamePattern() const { return mNamePattern; }

private slots:
    void SlotCloseEditor(QWidget* editor);
    void SlotCommitAndCloseEditor();

private:
    QWidget* CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const;

    QRegularExpression mNamePattern;
    ExperimentDataHistogram* mPage;
    bool mDoubleClicked = false;
};
