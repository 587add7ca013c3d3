#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QRegularExpression>

class DataTreeWidgetItem;
class ExperimentDataCalculations;

// The first column's delegate of the data panel's calculations page: a source row is edited in place
// through a unit-and-name selector set up like the row's own, a run row through a name editor that
// refuses commas, parentheses and square brackets, opened only by a double click or the context
// menu's rename entry. A changed run name becomes one undoable rename. Owned by the page. Main thread.
class CalculationDelegate : public ExperimentDataItemDelegate, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int RunRenameTextId = 10085;

    explicit CalculationDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // Names travel through their commands, not the item model.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    const QRegularExpression& GetNameValidatorExpression() const { return mNameValidatorExpression; }

    // IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("CalculationDelegate"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private slots:
    void SlotCommitAndCloseEditor();
    void SlotCloseEditor(QWidget* widget);

private:
    DataTreeWidgetItem* RowOf(const QModelIndex& index) const;
    QWidget* CreateSourceEditor(QWidget* parent, DataTreeWidgetItem* row) const;

    ExperimentDataCalculations* mTree;
    bool mDoubleClicked = false;
    QRegularExpression mNameValidatorExpression;
};
