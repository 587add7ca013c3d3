#pragma once
#include "framework/core/xml/ISavable.h"
#include "video/services/ExposureParameterInfo.h"
#include "video/services/ExposureParameters.h"
#include "video/services/QtInterfaceIds.h"

#include <QObject>
#include <QString>
#include <QUuid>

namespace OrvikVideo {

// The image controls of a recorder's camera (exposure, backlight compensation, brightness,
// contrast, gain, gamma, white balance), each with an automatic mode where the camera has one. The
// property panel reads and sets them and follows the signals. Main thread only.
class IVideoExposure : public QObject, public ISavable
{
    Q_OBJECT
    Q_INTERFACES(ISavable)

public:
    explicit IVideoExposure(QObject* parent = nullptr);
    ~IVideoExposure() override;

    // Reads the camera's controls, then InitComplete.
    virtual void InitializeControls() = 0;
    // The record of the parameter's group; an empty one for a value above 10.
    virtual ExposureParameterInfo GetParameterInfo(int parameter) const = 0;
    virtual bool GetBoolValue(ExposureParameters::Enum parameter) const = 0;
    virtual void SetBoolValue(ExposureParameters::Enum parameter, bool value) = 0;
    virtual qint32 GetValue(ExposureParameters::Enum parameter) const = 0;
    virtual void SetValue(ExposureParameters::Enum parameter, qint32 value) = 0;
    virtual void ResetToDefault(ExposureParameters::Enum parameter) = 0;
    virtual QUuid GetDevice() const = 0;
    virtual void SetDevice(const QUuid& device) = 0;

    // Per group: the automatic flag, the level, the text of a level and of the current level.
    virtual bool GetAutoExposure() const = 0;
    virtual void SetAutoExposure(bool automatic) = 0;
    virtual qint32 GetExposure() const = 0;
    virtual void SetExposure(qint32 value) = 0;
    virtual QString ExposureValueText(qint32 value) const = 0;
    virtual QString ExposureCurrentText() const = 0;
    virtual bool GetAutoBacklightComp() const = 0;
    virtual void SetAutoBacklightComp(bool automatic) = 0;
    virtual qint32 GetBacklightComp() const = 0;
    virtual void SetBacklightComp(qint32 value) = 0;
    virtual QString BacklightCompValueText(qint32 value) const = 0;
    virtual QString BacklightCompCurrentText() const = 0;
    virtual bool GetAutoBrightness() const = 0;
    virtual void SetAutoBrightness(bool automatic) = 0;
    virtual qint32 GetBrightness() const = 0;
    virtual void SetBrightness(qint32 value) = 0;
    virtual QString BrightnessValueText(qint32 value) const = 0;
    virtual QString BrightnessCurrentText() const = 0;
    virtual bool GetAutoContrast() const = 0;
    virtual void SetAutoContrast(bool automatic) = 0;
    virtual qint32 GetContrast() const = 0;
    virtual void SetContrast(qint32 value) = 0;
    virtual QString ContrastValueText(qint32 value) const = 0;
    virtual QString ContrastCurrentText() const = 0;
    virtual bool GetAutoGain() const = 0;
    virtual void SetAutoGain(bool automatic) = 0;
    virtual qint32 GetGain() const = 0;
    virtual void SetGain(qint32 value) = 0;
    virtual QString GainValueText(qint32 value) const = 0;
    virtual QString GainCurrentText() const = 0;
    virtual bool GetAutoGamma() const = 0;
    virtual void SetAutoGamma(bool automatic) = 0;
    virtual qint32 GetGamma() const = 0;
    virtual void SetGamma(qint32 value) = 0;
    virtual QString GammaValueText(qint32 value) const = 0;
    virtual QString GammaCurrentText() const = 0;
    virtual bool GetAutoWhiteBalance() const = 0;
    virtual void SetAutoWhiteBalance(bool automatic) = 0;
    virtual qint32 GetWhiteBalance() const = 0;
    virtual void SetWhiteBalance(qint32 value) = 0;
    virtual QString WhiteBalanceValueText(qint32 value) const = 0;
    virtual QString WhiteBalanceCurrentText() const = 0;
    // The property panel's view of the controls, by parameter number.
    ExposureParameterInfo GetRange(int parameter) const { return GetParameterInfo(parameter); }
    // The text the parameter's group shows for a level; empty for a value above 10.
    QString ValueText(int parameter, qint32 value) const;
    QString CurrentValueText(int parameter) const;

signals:
    void ValueChanged(OrvikVideo::ExposureParameters::Enum parameter, qint32 value);
    void BoolValueChanged(OrvikVideo::ExposureParameters::Enum parameter, bool value);
    void InitComplete();
};

} // namespace OrvikVideo
