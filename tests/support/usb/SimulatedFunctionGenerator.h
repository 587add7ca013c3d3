#pragma once
#include "tests/support/usb/SimulatedUsbDevice.h"

// The maker's USB function generator on the simulated bus (product 10): it takes every setting
// request and answers the over-current flag (request 96) and the RMS value in thousandths (97) as
// 4-byte little-endian words. Threading: any thread (the base's mutex).
class SimulatedFunctionGenerator : public SimulatedUsbDevice
{
public:
    static constexpr int Product = 10;

    explicit SimulatedFunctionGenerator(int vendorId);

    void SetOvercurrent(bool overcurrent);
    void SetRmsMilli(qint32 rms);
    // The settings requests (64 to 78) received, as "64 v=0x0001 i=0x0000".
    QStringList SettingRequests() const;

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;

private:
    bool mOvercurrent = false;
    qint32 mRmsMilli = 0;
};
