#pragma once
#include "CrossPlatform/calibration/CalibrationWizardTimerPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QVector>

#include <memory>

class CalibrationWizardNameHandler;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class ZNumberEdit;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZTreeWidget;

// Pages 4 and 5: one point of a linear calibration. The user enters the standard, the page shows the
// probes' live readings and takes them as the point's measured values; sensors that keep their
// calibration get the point written at once. A successful step advances the wizard shortly after.
class CalibrationPointPage : public CalibrationWizardTimerPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int AdvanceDelayMs = 500;
    static constexpr double FixedStandardLow = 15.5;
    static constexpr double FixedStandardHigh = 26.2;

    CalibrationPointPage(ZNonModalWizard* wizard, CalibrationHelper* helper, int pointPageId);
    ~CalibrationPointPage() override;

    bool IsComplete() const override;
    bool IsCommitPage() const override { return NextId() == -1; }

    // Reads every probe's live value into its row; the refresh timer calls it.
    void RefreshLiveValues();
    bool IsAdvancePending() const;
    // Tests that do not check the delay itself set 0: the step then advances at once.
    static void SetAdvanceDelayMs(int milliseconds);

    ZNumberEdit* GetStandardEdit() const { return mStandardEdit; }
    ZNumberEdit* GetLiveEdit() const { return mLiveEdit; }
    QPushButton* GetUseButton() const { return mUseButton; }
    QLabel* GetCheckIcon() const { return mCheckIcon; }
    QWidget* GetReviewFrame() const { return mReviewFrame; }
    ZTreeWidget* GetReviewTree() const { return mReviewTree; }
    const QVector<QTreeWidgetItem*>& GetValueItems() const { return mValueItems; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    void OnUseCurrentValue();
    void OnUseCurrentValueEnabledChanged();

protected:
    bool IsFirstPoint() const { return mPointPageId == 4; }
    // False for a text that does not read as a finite number.
    bool ReadStandard(double& value) const;
    void InitializePoint();
    // Writes this point into every probe's sensor; false when a sensor refused it.
    virtual bool ApplySensorPoint() = 0;
    void timerEvent(QTimerEvent* event) override;

    int mPointPageId;
    bool mAwaitingSensorWrite = false;

private:
    void FillReviewTree();
    void StartAdvance();
    void StopAdvance();
    void OnAdvanceElapsed(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void SetUseButtonEnabled(bool enabled);

    bool mButtonEnabled = true;
    bool mValueUsed = false;
    QLabel* mStandardUnit = nullptr;
    QLabel* mLiveLabel = nullptr;
    QLabel* mLiveUnit = nullptr;
    ZNumberEdit* mStandardEdit = nullptr;
    ZNumberEdit* mLiveEdit = nullptr;
    QPushButton* mUseButton = nullptr;
    QLabel* mCheckIcon = nullptr;
    QWidget* mReviewFrame = nullptr;
    ZTreeWidget* mReviewTree = nullptr;
    QVector<double> mLiveValues;
    QVector<QTreeWidgetItem*> mValueItems;
    QMap<QTreeWidgetItem*, CalibrationWizardNameHandler*> mNameHandlers;
    std::unique_ptr<ZTimer> mAdvanceTimer;
};
