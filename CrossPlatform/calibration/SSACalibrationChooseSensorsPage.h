#pragma once
#include "CrossPlatform/calibration/InstrumentCalibrationWizardPage.h"

#include <QUuid>
#include <QVector>

class QTreeWidgetItem;
class ZCheckBoxTreeWidget;

// The first page of the stress-strain apparatus (16): which connected force sensor and rotary motion
// sensor make the apparatus. Coming from page 0 with an unambiguous choice, it chooses and moves on by
// itself. The choice goes to the model when the page is left forward.
class SSACalibrationChooseSensorsPage : public InstrumentCalibrationWizardPage
{
    Q_OBJECT

public:
    SSACalibrationChooseSensorsPage(ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper);

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override { return GetFamily().mMainOptionsPage; }

    ZCheckBoxTreeWidget* GetTree() const { return mTree; }
    const QVector<QUuid>& GetChosenFirst() const { return mChosenFirst; }
    const QVector<QUuid>& GetChosenSecond() const { return mChosenSecond; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    void OnCheckStateChanged();

private:
    void AddGroup(const QString& title, const QVector<QUuid>& candidates, const QUuid& current);

    ZCheckBoxTreeWidget* mTree = nullptr;
    QVector<QUuid> mChosenFirst;
    QVector<QUuid> mChosenSecond;
};
