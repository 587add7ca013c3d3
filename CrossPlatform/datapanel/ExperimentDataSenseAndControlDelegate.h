#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"

#include <QRegularExpression>

class ExperimentDataSenseAndControl;

// The first column's delegate of the sense-and-control page: a measurement row gets its unit
// selector as editor as soon as it is edited, a run row a name editor only after a double click or
// the context menu's rename entry; a changed run name becomes one undo step. Owned by its page. Main
// thread only.
class ExperimentDataSenseAndControlDelegate : public ExperimentDataItemDelegate,
                                              public ZData::IDataBundleOwner
{
    Q_OBJECT
public:
    static constexpr int RunRenameTextId = 10085;

    explicit ExperimentDataSenseAndControlDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataSenseAndControlDelegate"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private slots:
    void SlotCommitAndCloseEditor();
    void SlotCloseEditor(QWidget* editor);

private:
    QRegularExpression mNamePattern;
    ExperimentDataSenseAndControl* mPage;
    bool mDoubleClickSeen = false;
};
