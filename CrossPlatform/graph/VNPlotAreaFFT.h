#pragma once

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"

#include <QList>
#include <QUuid>

class VNRenderSetFFT;
class ZDataBundleFFT;
class ZDataSelectorGraphicsItem;
class ZTriggerManager;
namespace Conditions {
class ZSensorSamplingRateEventArgs;
}
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}

// The pane of the FFT display. It keeps what all its FFT bundles share (sample size, largest sample
// size, manual mode, normalisation, the frequency unit), keeps the frequency axis and the bundles'
// ranges in step and drives a frame trigger of the controller so that each capture holds enough
// samples. Frequencies are kept in Hz; the axis shows them in its unit, so an axis value times the unit
// factor is Hz. Made and owned by the FFT display; main thread only (the controller's and the trigger
// manager's events arrive there).
class VNPlotAreaFFT : public VNPlotArea
{
    Q_OBJECT

public:
    static constexpr int DefaultSampleSize = 512;

    VNPlotAreaFFT(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
        bool createDependentAxis, ZData::IDataBundle* independentSourceProvider, bool manualMode,
        bool normalisation);
    ~VNPlotAreaFFT() override;

    // Hz per unit of the frequency axis (kHz 1000, MHz 1e6, GHz 1e9, anything else 1), from the unit of
    // the axis's own bundle, or the pane's frequency unit when that bundle has none.
    double GetUnitFactor() const;

    // The FFT bundles of every renderer of every render set, in pane order; the visible ones are those
    // whose renderer is active.
    QList<ZDataBundleFFT*> GetFFTBundles() const;
    QList<ZDataBundleFFT*> GetVisibleFFTBundles() const;
    // The bundle the keys act on: that of the last renderer of the first render set; null without one.
    ZDataBundleFFT* GetKeyBundle() const;

    void SetLargestSampleSize(unsigned size);
    unsigned GetLargestSampleSize() const { return mLargestSampleSize; }
    // Every visible bundle takes the size (held to its bounds) and recomputes; then the capture window.
    void SetSampleSize(unsigned size);
    int GetSampleSize() const { return mSampleSize; }
    bool IsSampleSizeKnown() const { return mSampleSizeKnown; }
    // Off recomputes the capture from the axis at once; on takes over the bundles' size.
    void SetManualMode(bool on);
    bool IsManualMode() const { return mManualMode; }
    void SetNormalization(bool on);
    bool GetNormalization() const { return mNormalization; }
    // Every visible bundle doubles (halves) its size within its bounds; then the capture window.
    void IncreaseSampleSize();
    void DecreaseSampleSize();
    // The same as one undo step.
    void PushIncreaseSampleSize();
    void PushDecreaseSampleSize();
    // Over the visible bundles: the largest size, their number, and whether two that follow each other
    // differ; 0, 0 and false without bundles.
    void GetSampleSizeInfo(unsigned& largest, int& count, bool& differ) const;
    void TakeOverSampleSize();

    // 7936 Hz, 7937 kHz, 7938 MHz or 7939 GHz.
    static bool IsFrequencyUnit(int unit);
    // The frequency unit the pane shows (7936 Hz until a provider, a file or the selector says other).
    int GetFrequencyUnit() const { return mFrequencyUnit; }
    // The axis range in Hz, as the last axis change left it.
    double GetFrequencyMinimum() const { return mFrequencyMinimum; }
    double GetFrequencyMaximum() const { return mFrequencyMaximum; }

    ZTriggerManager* GetTriggerManager() const { return mTriggerManager; }
    // The time-domain bundle of the display; the pane owns it until another replaces it.
    void ConnectSourceBundle(ZData::IDataBundle* bundle);
    ZData::IDataBundle* GetSourceBundle() const { return mSourceBundle; }

    // From the frequency axis: the trigger's sampling period (twice the top frequency), every bundle's
    // range and the capture length. Nothing in manual mode, while it runs, or without axis.
    void UpdateCapture();
    // With normalisation the render set's axis says so; then the capture.
    void UpdateRenderSetLabel(VNRenderSetFFT* renderSet);
    // The frequency axis from 0 to half the rate of the shown measurement's sensor, which the capture
    // then keeps; false (the axis as it was) in manual mode, without a known rate, or when it is so.
    bool FitFrequencyAxisToRate();
    // A capture longer than half a second captures in frames (mode 2), a shorter one at once (1).
    void UpdateTriggerMode();
    // A new bundle of an FFT render set takes the pane's settings and joins the capture.
    void ConfigureBundle(ZDataBundleFFT* bundle, ZPlotArea* plotArea);
    // The trigger's window := 0 .. n sampling periods × 1.04; false for n = 0, without trigger manager,
    // when the window is already that, or when the trigger refused it.
    bool SetCaptureLength(double sampleCount);
    // The window for the largest bundle at the rate of the last bundle's measurement.
    void UpdateCaptureWindow();

    ZRenderSet* CreateRenderSet() override;
    ZLinearAxis* CreateLinearAxis(bool isIndependent) override;
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    void Save(QDomNode& parent) override;
    void Load(const QDomNode& parent) override;

    // ZLinearAxisCustomer: a new frequency range reaches the capture and every bundle once.
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;

    // A coordinate tool and a text annotation over the data point under the mouse.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

signals:
    void NotifyPropManModeIncreaseBins();
    void NotifyPropManModeDecreaseBins();
    void UpdateProperties(bool);

public slots:
    void UpdateIndependentAxisUnitDisplay(ZDataSelectorGraphicsItem* selector, ZData::UnitType::Enum unitID);

protected:
    // "," and "." switch normalisation on and off, "F" steps the key bundle's update mode, "[" and "]"
    // double and halve its sample size.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SetSourceBundle(ZData::IDataBundle* bundle);
    void SetUpFrequencySelector(ZDataSelectorGraphicsItem* selector);
    void FollowFrequencyAxis(ZLinearAxis* axis);
    // Every bundle's range from the frequency axis, each at the rate of its own measurement where the
    // controller knows one, and when driving the trigger its sampling period and window.
    void ApplyCapture(bool measurementRates, bool driveTrigger);
    // SetCaptureLength at the controller's rate, or at the rate of that bundle's measurement while the
    // controller names none.
    bool ApplyCaptureLength(double sampleCount, ZDataBundleFFT* rateSource);
    // The controller's sampling period in seconds, or while it names none that of the bundle's (with
    // none, the last bundle's) measurement; 0 when neither is known.
    double KnownSamplingPeriod(ZDataBundleFFT* rateSource = nullptr) const;
    // Of the rates the shown measurement's sensor offers (its list of steps and the rate it runs at),
    // the slowest one of at least the wanted rate in Hz, or its fastest; unset when the sensor is unknown.
    SamplingRate FittingSensorRate(double wantedHz) const;
    // The measurement of the last bundle, or before its first run the one the last render set shows.
    QUuid ShownMeasurement() const;
    // The rate the shown measurement's sensor runs at in Hz; NaN without sensor.
    double ShownSensorRateHz() const;
    // The trigger's sampling rate in Hz; unset when it has none.
    double TriggerRateHz() const;
    // The controller's rate of the bundle's measurement, in seconds per sample; 0 when unknown.
    static double MeasurementPeriod(ZDataBundleFFT* bundle);
    // The end of the trigger's window in seconds; 0 without trigger manager.
    double CaptureWindowEnd() const;
    void SubscribeController(bool subscribe);
    void OnControllerStateChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnSamplingRateChanged(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    template <typename Sender, typename Args> void IgnoreEvent(Sender&, Args&) { }

    bool mManualMode;
    bool mNormalization;
    int mFrequencyUnit = 7936;
    int mSampleSize = DefaultSampleSize;
    bool mSampleSizeKnown = false;
    unsigned mLargestSampleSize = 8192;
    double mFrequencyMinimum = 0.0;
    double mFrequencyMaximum = 0.0;
    ZTriggerManager* mTriggerManager = nullptr;
    ZData::IDataBundle* mSourceBundle = nullptr;
    // Set while the capture is computed, and while the rate handler moves the axis.
    bool mCaptureUpdateGuard = false;
    bool mAxisUpdateGuard = false;
};
