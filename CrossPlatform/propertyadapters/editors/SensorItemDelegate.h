#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"

#include <QRegularExpression>

class ExperimentDataSensors;
class QTreeWidgetItem;

// The first column's delegate of the data panel's sensors page: a double click (or the page's own
// rename entry) opens a name editor on a sensor row or a run row, and a finished edit becomes one
// undoable rename. The names do not travel through the item model. Owned by the page it was made
// for. Main thread.
class SensorItemDelegate : public ExperimentDataItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RunRenameText = 10085;
    static constexpr int SensorRenameText = 10086;
    static constexpr int NameInUseTitleText = 11035;
    static constexpr int SensorNameInUseText = 11034;

    explicit SensorItemDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Set by the page around a rename it starts from a sensor row's menu.
    bool mSensorRenameRequested = false;

private slots:
    void SlotCommitAndCloseEditor();
    void SlotCloseEditor(QWidget* editor);

private:
    QTreeWidgetItem* RowOf(const QModelIndex& index) const;

    ExperimentDataSensors* mTree;
    QRegularExpression mNamePattern;
    bool mDoubleClickSeen = false;
};
