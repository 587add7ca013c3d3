#pragma once
#include <QObject>
#include <QTreeWidgetItem>

// A row of the trial filter tree that tells when its check box changes; the first check state a
// row is given is not a change.
class TrialSelectionWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    TrialSelectionWidgetItem();

    void setData(int column, int role, const QVariant& value) override;

signals:
    void trialCheckStateChanged(TrialSelectionWidgetItem* item, bool checked);
};

Q_DECLARE_METATYPE(TrialSelectionWidgetItem*)
