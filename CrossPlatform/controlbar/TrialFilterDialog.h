#pragma once
#include "CrossPlatform/controlbar/TrialFilterRecord.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class TrialSelectionWidget;
class TrialSelectionWidgetItem;

// Picks trials by the values of their trial parameters: within a parameter the ticked values add
// trials, across parameters only the trials every ticked parameter allows remain. Nothing ticked
// means all trials. Modal; the tree is built once when it opens. Main thread only.
class TrialFilterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TrialFilterDialog(QWidget* parent = nullptr);

    QVector<int> SelectedTrials() const;

public slots:
    void OnDataSelectionsChanged(TrialSelectionWidgetItem* item, bool dataSelected);

private:
    TrialFilterRecord AllTrials() const;

    TrialSelectionWidget* mTree = nullptr;
    QPushButton* mOkButton = nullptr;
    QLabel* mResultLabel = nullptr;
    TrialFilterRecord mResult;
};
