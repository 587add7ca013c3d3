#pragma once
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <mutex>
#include <set>
#include <thread>

// The driver's events as lines ("sensor-id 0 2001"), with the threads they came on.
class DriverEventLog : public IOrvikBLEDriverEvents
{
public:
    QStringList Lines() const
    {
        // A list of its own: a shared one would be grown in place by the next event.
        std::lock_guard<std::mutex> lock(mMutex);
        QStringList lines;
        lines.reserve(mLines.size());
        for (const QString& line : mLines)
            lines << line;
        return lines;
    }
    bool Contains(const QString& line) const { return Lines().contains(line); }
    int Count(const QString& line) const { return Lines().count(line); }
    // Bounded wait for the line.
    bool WaitFor(const QString& line, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor([&] { return Contains(line); }, timeoutMs);
    }
    bool CameOn(std::thread::id thread) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads.count(thread) > 0;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
    }

    void OnDeviceStatus(int voltage, int level, int status) override
    {
        Add(QStringLiteral("battery %1 %2 %3").arg(voltage).arg(level).arg(status));
    }
    void OnSensorId(int channelIndex, int sensorId) override
    {
        Add(QStringLiteral("sensor-id %1 %2").arg(channelIndex).arg(sensorId));
    }
    void OnTimeSynced() override { Add("time-synced"); }
    void OnInterfaceConnected() override { Add("connected"); }
    void OnInterfaceDisconnected(int code) override { Add(QStringLiteral("disconnected %1").arg(code)); }
    void OnInterfaceRemoved() override { Add("removed"); }
    void OnStateChanged(bool state) override { Add(QStringLiteral("accessory-port %1").arg(state)); }
    void OnInterfaceError(int code) override { Add(QStringLiteral("error %1").arg(code)); }
    void OnError(int kind, int channelIndex) override
    {
        Add(QStringLiteral("data-error %1 ch%2").arg(kind).arg(channelIndex));
    }
    void OnChannelReset(int channelIndex, int value) override
    {
        Add(QStringLiteral("channel-reset ch%1 %2").arg(channelIndex).arg(value));
    }
    void OnChannelFlagged(int channelIndex) override
    {
        Add(QStringLiteral("trigger-fired ch%1").arg(channelIndex));
    }
    void OnOrvcodeEvent(int event, int code) override
    {
        Add(QStringLiteral("orvcode %1 %2").arg(event).arg(code));
    }
    void OnMeltTempEvent(int event) override { Add(QStringLiteral("melt-temp %1").arg(event)); }
    void OnGMEvent(int event) override { Add(QStringLiteral("counter %1").arg(event)); }
    void OnOverload() override { Add("overload"); }

private:
    void Add(const QString& line)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines << line;
        mThreads.insert(std::this_thread::get_id());
    }

    mutable std::mutex mMutex;
    QStringList mLines;
    std::set<std::thread::id> mThreads;
};
