#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QUuid>

class CalibrationHelper;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

namespace Korvel {
class PolynomialCalibrationChangedEventArgs;
} // namespace Korvel

// The calibration tool's step-by-step wizard over its calibration model: pages 0 to 25, the page
// flow, finishing and aborting a pass, and the moves the tool and the model ask for. It never closes
// by itself. Main thread.
class CalibrationWizard : public ZNonModalWizard, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int PageCount = 26;
    static constexpr int ChooseMeasurementPage = 0;
    static constexpr int NoUndoWarningPage = 3;
    static constexpr int CompletePage = 6;

    explicit CalibrationWizard(QWidget* parent);
    ~CalibrationWizard() override;

    CalibrationHelper* GetHelper() const { return mHelper; }

    bool SelectInstrument(const QUuid& instrument);
    bool CalibrateMeasurement(const QUuid& sensor, const QUuid& measurement);
    bool RestartIfKnownInstrument(const QUuid& instrument);
    bool GoToInstrumentPage(const QUuid& instrument, int pageId);
    void ClearCoefficients();
    void SetCoefficients(const QList<double>& coefficients);
    void GetCoefficients(QList<double>& coefficients) const { coefficients = mCoefficients; }
    bool IsOnInstrumentPage() const;
    void ResetSelection();
    void BackToTypePage();
    void RefreshMeasurementPage();
    // Queued: the message and the restart run once the hub event that lost the probes has returned.
    void ReportProbesLost(int lost, int chosen);
    void ForwardPolynomialCalibrationChanged(Korvel::PolynomialCalibrationChangedEventArgs& arguments);
    void SetNextButtonText(const QString& text);
    // Whether the point pages' use-current-value buttons may be used: not while an on-device
    // calibration's experiment records. The point pages read it when entered and on each relayed change.
    bool IsUseCurrentValueEnabled() const { return mUseCurrentValueEnabled; }

    void PageChanged(int oldId, int newId, int kind) override;

    static QString HelpText(int pageId);

signals:
    void CoefficientsUpdated(bool available);
    void RecordingStateChanged();

public slots:
    void OnShowHelp();
    void OnWizardAccepted();
    void OnWizardReset();

private:
    void OnStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& arguments);
    void ShowProbesLost();

    CalibrationHelper* mHelper = nullptr;
    bool mFinishing = false;
    bool mUseCurrentValueEnabled = true;
    int mPendingLost = 0;
    int mPendingChosen = 0;
    QList<double> mCoefficients;
};
