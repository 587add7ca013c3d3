#pragma once
#include "hardware/interfaces/spectrometer/SpectrometerRound.h"
#include "hardware/manager/ISpectrometerSettings.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/usb/SpectrometerLink.h"

#include <QVector>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class OODataThread;
class SavitzkyGolaySmoother;

// A spectrometer on USB (types 12, 20 and 27): one channel whose sensor has ten measurements, five
// series at the selected wavelength and five spectra. Its data thread reads one spectrum per sample
// period and derives the others; the data poll hands the series points and the finished spectra to
// the measurements. Dark and reference spectra are kept with the experiment in a calibration file
// of the staging folder.
// Threading: every operation on the main thread; the data thread touches the device and the round
// under mDeviceMutex, the series lists under mListsMutex and the finished spectra under
// mSpectraMutex (a snapshot swapped whole); the flags and the scalar settings are atomic.
class OOInterface : public OrvikInterface, public Korvel::ISpectrometerSettings
{
public:
    static constexpr int OutsideMakerType = 12;
    static constexpr int MakerType = 20;
    static constexpr int UVVisType = 27;
    static constexpr int SensorId = 3001;
    static constexpr int MeasurementCount = 10;
    static constexpr int SeriesCount = 5;
    static constexpr int TransmittanceSpectrumIndex = 8;
    static constexpr int DataReadError = 2;
    static constexpr int KeepAliveMs = 2000;
    static constexpr int StartDelayMs = 200;
    static constexpr int SpectrumTakerDelayMs = 500;

    explicit OOInterface(int type);
    ~OOInterface() override;

    // The device is attached and its wavelengths read; null detaches (settings and spectra stay).
    bool ConnectToDevice(UsbDriver* device);
    bool HasDevice() const { return mLink.HasDevice(); }
    // Sends the time at once and keeps it.
    bool SetIntegrationTimeNow(int microseconds);
    bool IsAcquiring() const { return mSampling.load(); }
    int GetCenterPixel() const { return mCenterPixel.load(); }
    int GetHalfWidth() const { return mHalfWidth.load(); }
    int GetFirstPixel() const { return mFirstPixel; }
    int GetLastPixel() const { return mLastPixel; }
    const std::vector<double>& GetWavelengths() const { return mWavelengths; }
    const QString& GetCalibrationFileName() const { return mCalibrationFileName; }
    std::vector<double> GetDark();
    std::vector<double> GetReference();

    // OrvikInterface
    QString GetName() override;
    bool SetUsbDriver(UsbDriver* driver) override;
    UsbDriver* GetUsbDriver() override;
    bool IsConnected() override;
    void PollForConnections() override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    bool IsInUse() override;
    QString GetDeviceName() override;
    QString GetSerialNumber() override;
    Korvel::ISpectrometerSettings* AsSpectrometerSettings() override;
    bool Load(const QDomElement& element) override;
    bool Save(QDomElement& element) override;

    // Korvel::ISpectrometerSettings
    bool SetWavelengthOffset(double nanometres) override;
    bool SetIntegrationTime(int microseconds) override;
    bool SetAveraging(int count) override;
    bool SetBoxcarWidth(int halfWidth) override;
    bool SetSelectedWavelength(double nanometres) override;
    bool SetSmoothingPoints(int points) override;
    bool SetBandwidth(double nanometres) override;
    bool SetSwitch(int index, bool on) override;
    bool SetDeviceParameter(int index, int value) override;
    bool SetLampTemperature(double kelvin) override;
    bool SetModeValue(int value) override;
    bool SetDeviceSettingA(int value) override;
    bool SetDeviceSettingB(int value) override;
    double GetWavelengthOffset() override { return mWavelengthOffset; }
    int GetIntegrationTime() override { return mIntegrationTime.load(); }
    int GetAveraging() override;
    int GetBoxcarWidth() override { return mBoxcarWidth.load(); }
    double GetSelectedWavelength() override { return mSelectedWavelength; }
    int GetSmoothingPoints() override { return mSmoothingPoints.load(); }
    double GetBandwidth() override { return mBandwidth; }
    bool GetSwitch(int index) override;
    double GetLampTemperature() override { return mLampTemperature; }
    int GetModeValue() override { return mModeValue; }
    int GetDeviceSettingA() override { return mDeviceSettingA; }
    int GetDeviceSettingB() override { return mDeviceSettingB; }
    bool TakeReference() override;
    bool TakeDark() override;
    bool HasReference() override;
    bool HasDark() override;
    void ClearDarkAndReference() override;
    bool AutoSetIntegrationTime() override;

private:
    friend class OODataThread;

    // The finished spectra of one round, handed to the data poll whole.
    struct Spectra
    {
        std::vector<double> mIntensity;
        std::vector<double> mDarkCorrected;
        std::vector<double> mAbsorbance;
        std::vector<double> mTransmittance;
        std::vector<double> mBlackbodyWeighted;
    };

    // With Ctrl and Shift held: the spectrum a diagnostic key asks for in the transmittance's place
    // (empty for none), and the device switches 3 to 6 as their keys are held at a start.
    std::vector<double> DiagnosticSpectrum(const Spectra& finished);
    void SendDiagnosticSwitches();
    bool ReadWavelengthCalibration();
    bool TakeSpectrum(bool reference);
    // The peak of pixels 20 to n - 21 at that integration time; 0 when the read fails.
    double PeakAt(int microseconds);
    OrvikSensor* ChannelSensor() const;
    void DeliverSpectra(OrvikSensor* sensor);
    // The band value of a spectrum at the followed pixel, smoothed when a point count is set.
    double BandValue(const std::vector<double>& values, int center, int halfWidth);

    SpectrometerLink mLink;
    std::unique_ptr<OODataThread> mDataThread;
    std::mutex mListsMutex;
    std::mutex mDeviceMutex;
    std::mutex mSpectraMutex;
    std::mutex mSmoothingMutex;
    std::mutex mWakeMutex;
    std::condition_variable mWakeCondition;
    std::atomic<bool> mStopRequested { false };
    QString mSerialNumber;
    std::atomic<bool> mSampling { false };
    std::atomic<bool> mReadFailed { false };
    std::atomic<bool> mNewSpectrum { false };
    std::atomic<bool> mHoldOff { false };
    // The run's start on the time source and its sample period, read by the thread.
    std::atomic<qint64> mStartNs { 0 };
    std::atomic<int> mPeriodMs { 1000 };
    qint64 mLastKeepAliveMs = 0;
    int mSampleIndex = 0; // under mDeviceMutex
    std::atomic<int> mIntegrationTime { 50000 };
    std::atomic<bool> mIntegrationTimeChanged { false };
    double mWavelengthOffset = 0.0;
    double mSelectedWavelength = 500.0;
    std::atomic<int> mCenterPixel { 0 };
    double mBandwidth = 0.0;
    std::atomic<int> mHalfWidth { 0 };
    std::atomic<int> mSmoothingPoints { -1 };
    std::atomic<int> mPendingAveraging { 0 };
    std::atomic<int> mBoxcarWidth { 0 };
    std::array<bool, SpectrometerLink::SwitchCount> mSwitches {};
    std::array<int, SpectrometerLink::SwitchCount> mDeviceParameters {};
    int mModeValue = 0;
    int mLampTemperature = 3100;
    int mDeviceSettingA = 1;
    int mDeviceSettingB = 0;
    int mFirstPixel = 0;
    int mLastPixel = 0;
    SpectrometerRound mRound; // under mDeviceMutex
    std::vector<double> mWavelengths; // written on the main thread under mDeviceMutex
    std::unique_ptr<Spectra> mFinished; // under mSpectraMutex
    std::array<QVector<double>, SeriesCount> mSeriesLists; // under mListsMutex
    std::unique_ptr<SavitzkyGolaySmoother> mSmoothing; // under mSmoothingMutex
    bool mSmoothingAccepted = false; // under mSmoothingMutex
    QString mCalibrationFileName;
    bool mNoSensorLogged = false;
};
