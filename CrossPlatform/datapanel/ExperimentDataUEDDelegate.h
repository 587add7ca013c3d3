#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QRegularExpression>

class DataTreeWidgetItem;
class ExperimentDataUED;

// The first column's delegate of the user-entered data page: a measurement row is edited through a
// unit-and-name selector set up like the row's own; a data-set row through a name editor that refuses
// commas, parentheses and square brackets, opened only by a double click or the context menu's rename
// entry. A changed data-set name becomes one undoable rename. Owned by the page. Main thread only.
class ExperimentDataUEDDelegate : public ExperimentDataItemDelegate, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int RenameTextId = 10085;

    explicit ExperimentDataUEDDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // Names travel through their commands, not the item model.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }

    const QRegularExpression& GetNamePattern() const { return mNamePattern; }

    // IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataUEDDelegate"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private slots:
    void SlotCommitAndCloseEditor();
    void SlotCloseEditor(QWidget* editor);

private:
    QWidget* CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const;

    QRegularExpression mNamePattern;
    ExperimentDataUED* mTree;
    bool mDoubleClicked = false;
};
