/*
 * Answers two read requests from values set beforehand and leaves every other read to the base
 * device. The settings themselves are not interpreted here: they are picked out of the base's
 * request log when somebody asks for them.
 */
#include "tests/support/usb/SimulatedFunctionGenerator.h"

#include <QtEndian>

SimulatedFunctionGenerator::SimulatedFunctionGenerator(int vendorId)
    : SimulatedUsbDevice(vendorId, Product)
{
}

void SimulatedFunctionGenerator::SetOvercurrent(bool overcurrent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOvercurrent = overcurrent;
}

void SimulatedFunctionGenerator::SetRmsMilli(qint32 rms)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRmsMilli = rms;
}

QStringList SimulatedFunctionGenerator::SettingRequests() const
{
    QStringList texts;
    for (const Request& request : Requests()) {
        // Reads in the same number range are left out, so only outgoing settings are listed, in
        // log order.
        if (!request.mIn && request.mRequest >= 64 && request.mRequest <= 78)
            texts << QStringLiteral("%1 v=0x%2 i=0x%3")
                         .arg(request.mRequest)
                         .arg(request.mValue, 4, 16, QLatin1Char('0'))
                         .arg(request.mIndex, 4, 16, QLatin1Char('0'));
    }
    return texts;
}

bool SimulatedFunctionGenerator::AnswerIn(
    int request, int value, int index, int maxLength, QByteArray& answer)
{
    if (request != 96 && request != 97)
        return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
    // The word is signed and least significant byte first: an RMS of 1500 goes out as DC 05 00 00.
    // A shorter maxLength cuts off the high bytes.
    const qint32 word = request == 96 ? (mOvercurrent ? 1 : 0) : mRmsMilli;
    answer = QByteArray(4, '\0');
    qToLittleEndian<qint32>(word, answer.data());
    answer.truncate(maxLength);
    return true;
}
