#pragma once
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"

#include <QRegularExpression>

class DataTreeWidgetItem;
class ExperimentDataVideoAnalysis;

// The first column's delegate of the video page: a measurement row is edited through a unit-and-name
// selector set up like the row's own; a camera, tracked-object or run row through a name editor that
// only a double click (or, for runs, the menu's rename entry) opens. A changed, trimmed name becomes
// one undoable rename; the page shows the new name through the renamed object's own event. Object and
// run names refuse commas, parentheses and square brackets. Owned by the page. Main thread only.
class VideoSummaryDelegate : public ExperimentDataItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RenameRunTextId = 10085;
    static constexpr int RenameCameraTextId = 10086;

    explicit VideoSummaryDelegate(QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Only the row's own text goes back; names travel through their commands.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    const QRegularExpression& GetRunNamePattern() const { return mRunNameExpression; }

public slots:
    void commitAndCloseEditor();
    void SlotCloseEditor(QWidget* editor);

private:
    QWidget* CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const;
    QWidget* CreateNameEditor(QWidget* parent, DataTreeWidgetItem* row) const;
    // The trimmed name when it keeps to the pattern (an empty pattern takes all), is not blank and
    // differs from the current one; otherwise empty.
    static QString ChangedName(
        const QString& typed, const QString& current, const QRegularExpression& pattern);

    QRegularExpression mRunNameExpression;
    ExperimentDataVideoAnalysis* mPage;
    bool mDoubleClicked = false;
};
