#pragma once

namespace Korvel {

// The settings a user changes on a spectrometer: integration time, averaging, filtering, the
// wavelength followed over time and its band, the lamp of the blackbody curve, dark and reference
// spectra and the device's own switches and values. Setters answer true unless they say otherwise.
// Main thread.
class ISpectrometerSettings
{
public:
    virtual ~ISpectrometerSettings() = default;

    virtual bool SetWavelengthOffset(double nanometres) = 0;
    virtual bool SetIntegrationTime(int microseconds) = 0;
    // 1 to 25 spectra; taken over at once unless sampling, else at the next read.
    virtual bool SetAveraging(int count) = 0;
    virtual bool SetBoxcarWidth(int halfWidth) = 0;
    // False (the followed pixel unchanged) for a wavelength outside the usable range.
    virtual bool SetSelectedWavelength(double nanometres) = 0;
    // False for a point count the smoother refuses; 0 or less turns smoothing off.
    virtual bool SetSmoothingPoints(int points) = 0;
    virtual bool SetBandwidth(double nanometres) = 0;
    virtual bool SetSwitch(int index, bool on) = 0;
    // The device's answer.
    virtual bool SetDeviceParameter(int index, int value) = 0;
    virtual bool SetLampTemperature(double kelvin) = 0;
    virtual bool SetModeValue(int value) = 0;
    virtual bool SetDeviceSettingA(int value) = 0;
    virtual bool SetDeviceSettingB(int value) = 0;

    virtual double GetWavelengthOffset() = 0;
    virtual int GetIntegrationTime() = 0;
    virtual int GetAveraging() = 0;
    virtual int GetBoxcarWidth() = 0;
    virtual double GetSelectedWavelength() = 0;
    virtual int GetSmoothingPoints() = 0;
    virtual double GetBandwidth() = 0;
    virtual bool GetSwitch(int index) = 0;
    virtual double GetLampTemperature() = 0;
    virtual int GetModeValue() = 0;
    virtual int GetDeviceSettingA() = 0;
    virtual int GetDeviceSettingB() = 0;

    // Each reads three spectra in a row and keeps the last; false when that read failed.
    virtual bool TakeReference() = 0;
    virtual bool TakeDark() = 0;
    virtual bool HasReference() = 0;
    virtual bool HasDark() = 0;
    virtual void ClearDarkAndReference() = 0;
    // Searches the integration time that keeps the spectrum's peak below saturation.
    virtual bool AutoSetIntegrationTime() = 0;
};

} // namespace Korvel
