/*
 * Joins the serial-port class to a scripted peer through a line object that forwards open, send,
 * pump, close and interrupt to it. Test and line share the peer, so its script and records outlive
 * the port for as long as the test keeps its pointer.
 */
#include "tests/support/serial/MemorySerialPort.h"

#include "hardware/transports/serial/SerialLine.h"
#include "tests/support/serial/ScriptedSerialPeer.h"

namespace {
class MemorySerialLine : public SerialLine
{
public:
    explicit MemorySerialLine(std::shared_ptr<ScriptedSerialPeer> peer)
        : mPeer(std::move(peer))
    {
    }

    bool Open(const SerialLineSettings& settings, QString& reason) override
    {
        return mPeer->LineOpen(settings, reason);
    }
    bool Send(const QByteArray& bytes, QString& reason) override { return mPeer->LineSend(bytes, reason); }
    // Send hands its bytes to the peer before it returns, so nothing is ever queued here and there
    // is nothing to drop.
    qint64 PendingSend() const override { return 0; }
    void DropPendingSend() override { }
    bool Pump(QByteArray& received, int timeoutMs, QString& reason) override
    {
        return mPeer->LinePump(received, timeoutMs, reason);
    }
    void Close() override { mPeer->LineClose(); }
    void Interrupt() override { mPeer->LineInterrupt(); }

private:
    const std::shared_ptr<ScriptedSerialPeer> mPeer;
};
} // namespace

MemorySerialPort::MemorySerialPort(
    const QString& portName, std::shared_ptr<ScriptedSerialPeer> peer, const QString& hardwareId)
    : ISerialPort(portName, std::make_unique<MemorySerialLine>(std::move(peer)))
    , mHardwareId(hardwareId)
{
}
