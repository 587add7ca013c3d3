#pragma once
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

#include <QMap>
#include <QVector>

class CalibrationWizardNameHandler;
class QTreeWidgetItem;
class ZCheckBoxTreeWidget;

namespace Korvel {
class ICalibration;
class IMeasurement;
} // namespace Korvel

// Page 1: the probes of the chosen quantity in a check tree; the ticked ones are calibrated together.
// Some wireless sensors calibrate themselves when the page is left forward or the pass finishes.
class CalibrationChooseProbesPage : public CalibrationWizardPage
{
    Q_OBJECT

public:
    static constexpr int SelfCalibratingSensor = 2035;
    static constexpr int FlaggedSelfCalibratingSensor = 2084;
    static constexpr int InterfaceCalibratedSensor = 2087;

    CalibrationChooseProbesPage(ZNonModalWizard* wizard, CalibrationHelper* helper);
    ~CalibrationChooseProbesPage() override;

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override;
    bool IsCommitPage() const override { return NextId() == -1; }
    bool OnWizardFinished() override;

    ZCheckBoxTreeWidget* GetTree() const { return mTree; }

public slots:
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    void OnCheckStateChanged();

private:
    void AddProbeItem(
        QTreeWidgetItem* parent, Korvel::IMeasurement* measurement, bool withIcon, const QString& iconPath);
    bool AllProbesSelfCalibrating() const;
    void UpdateNextText();
    // The sensors of that id calibrate themselves and leave the pass; one message afterwards.
    void RunDeviceCalibration(int sensorId);

    ZCheckBoxTreeWidget* mTree = nullptr;
    QVector<Korvel::ICalibration*> mCandidates;
    QMap<QTreeWidgetItem*, CalibrationWizardNameHandler*> mNameHandlers;
};
