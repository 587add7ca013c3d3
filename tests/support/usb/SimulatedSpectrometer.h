#pragma once
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QMap>

// A spectrometer on the simulated bus speaking the link's requests: initialisation, serial number,
// information texts, the calibration block (request 5), the integration time, switches and the
// device values (32 to 34), and spectra of 16-bit counts. Each spectrum is the next queued one, or
// the standing spectrum when none is queued. Threading: any thread (the base's mutex).
class SimulatedSpectrometer : public SimulatedUsbDevice
{
public:
    SimulatedSpectrometer(int vendorId, int productId);

    void SetSerialNumber(const QByteArray& serial);
    void SetInfoText(int slot, const QByteArray& text);
    void SetCalibrationBlock(const QByteArray& block);
    void SetSpectrum(const QVector<quint16>& counts);
    void QueueSpectrum(const QVector<quint16>& counts);
    // Spectra that saturate: every pixel counts per millisecond of integration, up to the limit.
    void SetExposure(double countsPerMs, quint16 saturation);
    // While held, a spectrum read waits (up to 10 s of real time) until released: a slow read.
    void HoldSpectra(bool hold);
    // True once a read waits at the hold; false when none came within 5 s.
    bool WaitUntilHeld();
    // Whole spectra read so far.
    int SpectraRead() const;
    // The last integration time sent; -1 before any.
    qint32 IntegrationTime() const;
    // "switch 3 on", "value 32 = 7", "parameter 2 = -5", in the order they came.
    QStringList Settings() const;

    // A wavelength block of the maker's layout with these coefficients (and a coefficient byte length
    // of its own when given).
    static QByteArray CalibrationBlock(const QVector<double>& coefficients, int byteLength = -1);

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;

private:
    QByteArray mSerial;
    QMap<int, QByteArray> mInfoTexts;
    QByteArray mCalibrationBlock;
    QVector<quint16> mSpectrum;
    QList<QVector<quint16>> mQueued;
    QVector<quint16> mCurrent;
    int mSpectraRead = 0;
    qint32 mIntegrationTime = -1;
    QStringList mSettings;
    double mCountsPerMs = 0.0;
    quint16 mSaturation = 0;
    // The hold has a lock of its own, so that the test releases it while the read holds the device's.
    std::mutex mHoldMutex;
    std::condition_variable mHoldChanged;
    bool mHold = false;
    bool mHeld = false;
};
