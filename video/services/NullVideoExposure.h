#pragma once
#include "video/services/ZVideoExposure.h"

namespace OrvikVideo {

// The exposure controls where no camera interface exists: every control reads as false or 0, the
// setters only signal a change from that, and a level shows as its number.
class NullVideoExposure : public ZVideoExposure
{
    Q_OBJECT

public:
    explicit NullVideoExposure(QObject* parent = nullptr);
    ~NullVideoExposure() override;

    void InitializeControls() override;
    bool GetBoolValue(ExposureParameters::Enum parameter) const override;
    void SetBoolValue(ExposureParameters::Enum parameter, bool value) override;
    qint32 GetValue(ExposureParameters::Enum parameter) const override;
    void SetValue(ExposureParameters::Enum parameter, qint32 value) override;

    bool GetAutoExposure() const override { return GetBoolValue(ExposureParameters::AutoExposure); }
    void SetAutoExposure(bool automatic) override
    {
        SetBoolValue(ExposureParameters::AutoExposure, automatic);
    }
    qint32 GetExposure() const override { return GetValue(ExposureParameters::Exposure); }
    void SetExposure(qint32 value) override { SetValue(ExposureParameters::Exposure, value); }
    QString ExposureValueText(qint32 value) const override { return QString::number(value); }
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
};

} // namespace OrvikVideo
