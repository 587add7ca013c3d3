#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class ExperimentDataCalculations;
class QMenu;
class QToolButton;
class QTreeWidgetItem;
class QWidgetAction;
class ZMenu;
namespace ZData {
class IDataSource;
}

// The show/hide menu of one group of the calculations page: the group's button in column 3 opens a
// menu with one check entry per registered source, built afresh at every press so that the marks
// show the sources' visibility then; each toggle is an undoable visibility change. The page owns it
// and tells it when sources come and go. Main thread only.
class CalculationVisibilityHelper : public QObject
{
    Q_OBJECT
public:
    CalculationVisibilityHelper(ExperimentDataCalculations* page, QTreeWidgetItem* groupRow);
    ~CalculationVisibilityHelper() override;

    // A fresh visibility button in the group row's column 3, bound to the menu.
    void AttachButton(ZData::IDataSource* source);
    // No test for a duplicate.
    void AddEntry(ZData::IDataSource* source, const QString& name);
    // The first entry of the source; the menu goes with the last entry.
    void RemoveEntry(ZData::IDataSource* source);

    QTreeWidgetItem* GetGroupRow() const { return mGroupRow; }
    QMenu* GetMenu() const { return mMenu; }
    QToolButton* GetButton() const { return mButton; }
    // Made at the first press: none before.
    ZMenu* GetKeepOpenMenu() const { return mKeepOpenMenu; }
    const QList<QPair<ZData::IDataSource*, QString>>& GetEntries() const { return mEntries; }

public slots:
    void VisibleCalcToolButtonHit();

private:
    ExperimentDataCalculations* mPage;
    QTreeWidgetItem* mGroupRow;
    QMenu* mMenu = nullptr;
    QToolButton* mButton = nullptr;
    ZMenu* mKeepOpenMenu = nullptr;
    QWidgetAction* mWidgetAction = nullptr;
    QList<QPair<ZData::IDataSource*, QString>> mEntries;
};
