#pragma once
#include "CrossPlatform/calibration/CalibrationWizardTimerPage.h"

#include <QMap>
#include <QVector>

class CalibrationWizardNameHandler;
class QLabel;
class QTreeWidgetItem;
class ZTreeWidget;

// Page 6: the old and the new line of every probe with live values under both; finishing applies the
// new calibration, unless the pass only reviews the current one.
class CalibrationCompletePage : public CalibrationWizardTimerPage
{
    Q_OBJECT

public:
    CalibrationCompletePage(ZNonModalWizard* wizard, CalibrationHelper* helper);
    ~CalibrationCompletePage() override;

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override { return -1; }
    bool IsCommitPage() const override { return true; }
    bool OnWizardFinished() override;

    void SetReviewOnly(bool reviewOnly) { mReviewOnly = reviewOnly; }
    bool IsReviewOnly() const { return mReviewOnly; }
    void RefreshLiveValues();

    ZTreeWidget* GetReviewTree() const { return mReviewTree; }
    QLabel* GetWarningLabel() const { return mWarning; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void FillReviewTree();
    // The labels' column as wide as the line rows need, the names spanning the rows.
    void FitLabelColumn();
    void AddLineRows(QTreeWidgetItem* parent, int probe, bool current);

    bool mReviewOnly = false;
    ZTreeWidget* mReviewTree = nullptr;
    QLabel* mWarning = nullptr;
    QVector<QTreeWidgetItem*> mOldValueItems;
    QVector<QTreeWidgetItem*> mNewValueItems;
    QMap<QTreeWidgetItem*, CalibrationWizardNameHandler*> mNameHandlers;
};
