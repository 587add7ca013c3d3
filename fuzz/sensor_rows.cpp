// Raw sample rows, whole and cut, into sensors built from a small set of datasheets (or from a datasheet
// the input carries): decoding reads only the bytes it is given, every published block lies in its
// buffer, and the pre-trigger ring releases no more than it held.
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QByteArray>
#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The sheets run from plain to hostile. The third makes measurements 2 and 3 take each other as
// input and adds an unknown type; the fourth has sizes of zero and below, a conversion that lists
// itself as an input, and a long parameter list.
const QStringList& Datasheets()
{
    static const QStringList sheets = {
        QStringLiteral("<Sensor ID=\"1\" DefaultRate=\"20Hz\"><Measurement ID=\"1\" Type=\"Direct\"/>"
                       "<Measurement ID=\"2\" Type=\"LinearConv\" Inputs=\"1\" Params=\"2,1\" "
                       "Limits=\"-5,5\"/></Sensor>"),
        QStringLiteral(
            "<Sensor ID=\"2\" DefaultRate=\"1000Hz\"><Measurement ID=\"1\" Type=\"RawDigital\" "
            "DataSize=\"2\" TwosComp=\"1\"/>"
            "<Measurement ID=\"2\" Type=\"RawAnalog\" DataSize=\"3\"/>"
            "<Measurement ID=\"3\" Type=\"RawDigital\" DataSize=\"8\" WarningLimitMax=\"1\"/></Sensor>"),
        QStringLiteral(
            "<Sensor ID=\"3\" DefaultRate=\"2s\"><Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"5\"/>"
            "<Measurement ID=\"2\" Type=\"LinearConv\" Inputs=\"3\"/><Measurement ID=\"3\" "
            "Type=\"LinearConv\" Inputs=\"2\"/>"
            "<Measurement ID=\"4\" Type=\"Constant\" Value=\"nan\"/><Measurement ID=\"5\" Type=\"Bogus\" "
            "DataSize=\"9\"/></Sensor>"),
        QStringLiteral(
            "<Sensor ID=\"4\"><Measurement ID=\"1\" Type=\"RawAnalog\" DataSize=\"1\" OffsetZero=\"1\"/>"
            "<Measurement ID=\"2\" Type=\"RawDigital\" DataSize=\"0\"/><Measurement ID=\"3\" "
            "Type=\"RawDigital\" DataSize=\"-3\"/>"
            "<Measurement ID=\"4\" Type=\"LinearConv\" Inputs=\"1,4\" "
            "Params=\"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9\"/></Sensor>"),
    };
    return sheets;
}

// One checker is attached to every measurement of the sensor, so its total covers them all
// together.
class BlockChecker : public ZEventHandlerHost
{
public:
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
    {
        // A null data pointer is accepted only with a count of zero.
        if (args.mCount < 0 || (args.mCount > 0 && !args.mData))
            __builtin_trap();
        // Every pair is read, so that a block pointing outside its buffer is a read out of bounds.
        for (int32_t i = 0; i < args.mCount; ++i)
            mLastTime = args.TimeAt(i) + args.ValueAt(i);
        mPublished += args.mCount;
    }
    long mPublished = 0;
    // Holds time plus value of the last pair read, not a time; storing it gives the reads a
    // result.
    double mLastTime = 0.0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t choice = data[0];
    // Bit 0 picks the ring, bits 1 to 3 the decimation, bit 4 single, bit 5 buffering, bit 6 the
    // trigger kind and bit 7 the buffer size. For example, 0x2B means ring, decimation 5,
    // buffered, not single, size 64.
    const uint8_t flags = data[1];
    // Ranges from 1 to 256; the added 1 keeps the delivery loop advancing when the byte is zero.
    const int chunk = 1 + data[2];
    data += 3;
    size -= 3;
    QDomDocument document;
    if (choice == 0xFF) {
        // The datasheet runs to the first zero byte; the rows follow it.
        size_t end = 0;
        while (end < size && data[end] != 0)
            ++end;
        if (!document.setContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(end))))
            return 0;
        // Steps over the zero byte too, if there is one: with size 10 and end 6, three bytes of
        // rows remain. The pointer must move before size changes, as both lines compare end with
        // the old size.
        data += end < size ? end + 1 : end;
        size -= end < size ? end + 1 : end;
    } else if (!document.setContent(Datasheets().value(choice % Datasheets().size()))) {
        // Input cannot alter the built-in sheets, so a parse failure here traps, while a malformed
        // carried sheet just ends the run.
        __builtin_trap();
    }
    OrvikTriggerState trigger;
    OrvikSensor sensor;
    sensor.BuildFromDatasheet(document.documentElement());
    const bool ring = flags & 1;
    BlockChecker checker;
    const QVector<OrvikMeasurement*> measurements = sensor.GetMeasurements(true);
    for (OrvikMeasurement* measurement : measurements) {
        measurement->GetMacro()->GetSampleBuffer().SetTriggerState(&trigger);
        measurement->GetMacro()->SetBuffer((flags & 0x80) ? 7 : 64, !ring);
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(&checker, &BlockChecker::OnNewData));
    }
    // A carried datasheet may yield no measurements, and first() needs a non-empty list.
    if (ring && !measurements.isEmpty())
        trigger.SetTrigger(2 + ((flags >> 6) & 1), measurements.first(), true, 0.5, 0.01, 0.05);
    sensor.ResetForSampling();
    sensor.SetDecimation((flags >> 1) & 7);
    sensor.SetBuffered(flags & 0x20);
    const bool single = flags & 0x10;
    long frames = 0;
    for (size_t offset = 0; offset < size; offset += static_cast<size_t>(chunk)) {
        const int length = static_cast<int>(std::min(size - offset, static_cast<size_t>(chunk)));
        // Each block is copied so that a read past its end is a read past an allocation.
        const QByteArray block(reinterpret_cast<const char*>(data + offset), length);
        const int before = sensor.GetSampleCount();
        sensor.DeliverRawSamples(reinterpret_cast<const uint8_t*>(block.constData()), length, single);
        frames += sensor.GetSampleCount() - before;
        // A block may add only as many samples as it has whole frames: 10 bytes at frame size 4
        // allow 2. The size test also prevents division by zero.
        if (sensor.GetFrameSize() > 0 && sensor.GetSampleCount() - before > length / sensor.GetFrameSize())
            __builtin_trap();
        if (trigger.mTriggerFound && !trigger.mCaptureReleased) {
            // Set so that later blocks do not release the capture again.
            trigger.mCaptureReleased = true;
            for (OrvikMeasurement* measurement : measurements)
                measurement->GetMacro()->GetSampleBuffer().ApplyTrigger();
        }
    }
    // Done before the total is compared, so that blocks published by this call are counted.
    sensor.SetBuffered(false);
    // Allows one value per frame and measurement, plus one extra per measurement: 10 frames and 3
    // measurements allow 33.
    if (checker.mPublished > frames * measurements.size() + measurements.size())
        __builtin_trap();
    return 0;
}
