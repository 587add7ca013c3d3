#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QtGlobal>

class UsbDriver;

// The maker's USB function generator: no sensor inputs, one output channel whose settings reach the
// device as vendor requests while the output is on, and a read-back of the over-current flag and the
// RMS value at most once a second. Main thread.
class ZIZInterface : public OrvikInterface
{
public:
    static constexpr int ZIZType = 11;

    ZIZInterface();
    ~ZIZInterface() override;

    // A device is attached: every setting is sent, the enable included; null detaches.
    bool SetUsbDriver(UsbDriver* driver) override;
    UsbDriver* GetUsbDriver() override;
    QVector<Korvel::IOutput*> GetOutputs() override;
    bool IsInUse() override;
    // Kind 0: the RMS value in volts; kind 1: 1 when over current.
    bool ReadOutputValue(OrvikOutput* output, int kind, double* value) override;
    void PollForConnections() override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StopSampling() override;

    bool ApplyOutputState(OrvikOutput* output) override;
    bool UpdateOutputWaveType(OrvikOutput* output) override;
    bool UpdateOutputFrequency(OrvikOutput* output) override;
    bool UpdateOutputScale(OrvikOutput* output) override;
    bool UpdateOutputDcVoltage(OrvikOutput* output) override;
    bool UpdateOutputDcOffset(OrvikOutput* output) override;
    bool UpdateOutputDcLimit(OrvikOutput* output) override;
    bool UpdateOutputCurrentLimitType(OrvikOutput* output) override;
    bool UpdateOutputSweepType(OrvikOutput* output) override;
    bool UpdateOutputSweepInitFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepFinalFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepStepFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepDuration(OrvikOutput* output) override;

    int GetProductId() const { return mProductId; }

private:
    OrvikOutput* ChannelOutput() const;
    // One setting as a request without data: the low 16 bits in the value field, the high 16 in the
    // index field. A value no 32-bit integer holds is refused.
    bool SendSetting(int request, double value);
    // Every setting in the device's order; true when the device took all of them.
    bool SendAllSettings(OrvikOutput* output);
    bool ReadWord(int request, qint32& word);
    void ReadBack();

    UsbDriver* mUsbDevice = nullptr; // not owned
    int mProductId = 0;
    qint64 mLastPollTick = 0;
    bool mOvercurrent = false;
    qint32 mRmsMilli = 0;
    // Within a sequence of requests only the first failure is logged.
    bool mInSequence = false;
    bool mSequenceFailed = false;
};
