#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "video/services/ZVideoExposure.h"

#include <memory>

namespace OrvikVideo {

class IAVDeviceEnumerator;
class IV4l2ControlDevice;

// The exposure controls of this platform's camera recorder, read and written through the camera
// node's controls each time (nothing is held between calls). Choosing a camera probes its controls
// in two steps 5 ms apart on the timer: the records, then InitComplete; a camera found in manual
// exposure is switched to automatic once and, 5 ms later, back. A camera without an exposure control
// has no adjustable settings. AutoBrightness and AutoContrast never reach the camera. Main thread.
class V4l2VideoExposure : public ZVideoExposure, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // The enumerator gives the camera's node and shown name.
    V4l2VideoExposure(IAVDeviceEnumerator* enumerator, std::shared_ptr<IV4l2ControlDevice> device,
        QObject* parent = nullptr);
    ~V4l2VideoExposure() override;

    // Starts the probe; false (logged) when the camera has no exposure control.
    void InitializeControls() override;
    void SetDevice(const QUuid& device) override;
    bool GetBoolValue(ExposureParameters::Enum parameter) const override;
    void SetBoolValue(ExposureParameters::Enum parameter, bool value) override;
    qint32 GetValue(ExposureParameters::Enum parameter) const override;
    void SetValue(ExposureParameters::Enum parameter, qint32 value) override;

    // Exposure counts 100 µs: "1/16s" below a second, "2s" from it, six significant digits.
    static QString ExposureText(qint32 value);
    // The node the probe found; empty before it.
    QString GetNode() const { return mNode; }

    bool GetAutoExposure() const override { return GetBoolValue(ExposureParameters::AutoExposure); }
    void SetAutoExposure(bool automatic) override
    {
        SetBoolValue(ExposureParameters::AutoExposure, automatic);
    }
    qint32 GetExposure() const override { return GetValue(ExposureParameters::Exposure); }
    void SetExposure(qint32 value) override { SetValue(ExposureParameters::Exposure, value); }
    QString ExposureValueText(qint32 value) const override { return ExposureText(value); }
    QString ExposureCurrentText() const override { return ExposureValueText(GetExposure()); }
    bool GetAutoBacklightComp() const override { return GetBoolValue(ExposureParameters::BacklightComp); }
    void SetAutoBacklightComp(bool automatic) override
    {
        SetBoolValue(ExposureParameters::BacklightComp, automatic);
    }
    qint32 GetBacklightComp() const override { return GetValue(ExposureParameters::BacklightComp); }
    void SetBacklightComp(qint32 value) override { SetValue(ExposureParameters::BacklightComp, value); }
    QString BacklightCompValueText(qint32 value) const override { return QString::number(value); }
    QString BacklightCompCurrentText() const override { return BacklightCompValueText(GetBacklightComp()); }
    bool GetAutoBrightness() const override { return GetBoolValue(ExposureParameters::AutoBrightness); }
    void SetAutoBrightness(bool automatic) override
    {
        SetBoolValue(ExposureParameters::AutoBrightness, automatic);
    }
    qint32 GetBrightness() const override { return GetValue(ExposureParameters::Brightness); }
    void SetBrightness(qint32 value) override { SetValue(ExposureParameters::Brightness, value); }
    QString BrightnessValueText(qint32 value) const override { return QString::number(value); }
    QString BrightnessCurrentText() const override { return BrightnessValueText(GetBrightness()); }
    bool GetAutoContrast() const override { return GetBoolValue(ExposureParameters::AutoContrast); }
    void SetAutoContrast(bool automatic) override
    {
        SetBoolValue(ExposureParameters::AutoContrast, automatic);
    }
    qint32 GetContrast() const override { return GetValue(ExposureParameters::Contrast); }
    void SetContrast(qint32 value) override { SetValue(ExposureParameters::Contrast, value); }
    QString ContrastValueText(qint32 value) const override { return QString::number(value); }
    QString ContrastCurrentText() const override { return ContrastValueText(GetContrast()); }
    bool GetAutoGain() const override { return GetBoolValue(ExposureParameters::Gain); }
    void SetAutoGain(bool automatic) override { SetBoolValue(ExposureParameters::Gain, automatic); }
    qint32 GetGain() const override { return GetValue(ExposureParameters::Gain); }
    void SetGain(qint32 value) override { SetValue(ExposureParameters::Gain, value); }
    QString GainValueText(qint32 value) const override { return QString::number(value); }
    QString GainCurrentText() const override { return GainValueText(GetGain()); }
    bool GetAutoGamma() const override { return GetBoolValue(ExposureParameters::Gamma); }
    void SetAutoGamma(bool automatic) override { SetBoolValue(ExposureParameters::Gamma, automatic); }
    qint32 GetGamma() const override { return GetValue(ExposureParameters::Gamma); }
    void SetGamma(qint32 value) override { SetValue(ExposureParameters::Gamma, value); }
    QString GammaValueText(qint32 value) const override { return QString::number(value); }
    QString GammaCurrentText() const override { return GammaValueText(GetGamma()); }
    bool GetAutoWhiteBalance() const override { return GetBoolValue(ExposureParameters::AutoWhiteBalance); }
    void SetAutoWhiteBalance(bool automatic) override
    {
        SetBoolValue(ExposureParameters::AutoWhiteBalance, automatic);
    }
    qint32 GetWhiteBalance() const override { return GetValue(ExposureParameters::WhiteBalance); }
    void SetWhiteBalance(qint32 value) override { SetValue(ExposureParameters::WhiteBalance, value); }
    QString WhiteBalanceValueText(qint32 value) const override { return QString::number(value); }
    QString WhiteBalanceCurrentText() const override { return WhiteBalanceValueText(GetWhiteBalance()); }

public slots:
    void CheckSupportPhase1B();
    void CheckSupportPhaseTwo();

private:
    bool StartSupportCheck();
    void ProbeGroup(int group);
    void StopSupportCheck();
    void OnPhase1B(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnPhaseTwo(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // The control's value read as the group's automatic flag, and the value that switches it.
    bool IsAutomaticValue(int group, qint32 value) const;
    qint32 AutomaticModeValue(int group, bool automatic) const;

    IAVDeviceEnumerator* mEnumerator;
    std::shared_ptr<IV4l2ControlDevice> mControls;
    QString mNode;
    // The menu entry that makes the camera's exposure automatic.
    qint32 mAutoExposureValue = 0;
    ZTimer mPhase1BTimer { ZTimer::SingleShot };
    ZTimer mPhaseTwoTimer { ZTimer::SingleShot };
};

} // namespace OrvikVideo
