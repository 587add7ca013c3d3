#include "framework/core/timing/ZTimeSource.h"

#include "framework/core/timers/_TimerQT.h"
#include "framework/core/timing/ITimeSource.h"

#include <QDebug>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

qint64 SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The source outside tests: the steady clock, a thread sleep and the Qt timer of the _TimerQT.
class RealTimeSource : public ITimeSource
{
public:
    qint64 NowNs() override { return SteadyNowNs(); }
    void Sleep(quint32 milliseconds) override { QThread::msleep(milliseconds); }
    void ArmTimer(_TimerQT& timer, quint64) override { timer.start(); }
    void DisarmTimer(_TimerQT& timer) override { timer.stop(); }
};

RealTimeSource& TheRealTimeSource()
{
    static RealTimeSource source;
    return source;
}

std::mutex gTimeSourceMutex;
// Null while the real source is installed, so that the common read needs no call through a table.
std::atomic<ITimeSource*> gInstalledSource { nullptr };
// Counts installations and restorations: an arming made under an older one is void.
std::atomic<quint64> gInstallation { 1 };
int gArmedTimers = 0;

ITimeSource& InstalledLocked()
{
    ITimeSource* installed = gInstalledSource.load(std::memory_order_relaxed);
    return installed ? *installed : TheRealTimeSource();
}

} // namespace

qint64 ZTimeSource::NowNs()
{
    ITimeSource* installed = gInstalledSource.load(std::memory_order_acquire);
    return installed ? installed->NowNs() : SteadyNowNs();
}

void ZTimeSource::SleepMs(quint32 milliseconds)
{
    Current().Sleep(milliseconds);
}

ITimeSource& ZTimeSource::Current()
{
    ITimeSource* installed = gInstalledSource.load(std::memory_order_acquire);
    return installed ? *installed : TheRealTimeSource();
}

void ZTimeSource::ArmTimer(_TimerQT& timer, quint64 serial, Arming& arming)
{
    std::lock_guard<std::mutex> lock(gTimeSourceMutex);
    const quint64 installation = gInstallation.load(std::memory_order_relaxed);
    if (!arming.mSource || arming.mInstallation != installation) {
        arming.mSource = &InstalledLocked();
        arming.mInstallation = installation;
        ++gArmedTimers;
    }
    arming.mSource->ArmTimer(timer, serial);
}

void ZTimeSource::DisarmTimer(_TimerQT& timer, Arming& arming)
{
    std::lock_guard<std::mutex> lock(gTimeSourceMutex);
    if (arming.mSource && arming.mInstallation == gInstallation.load(std::memory_order_relaxed)) {
        --gArmedTimers;
        arming.mSource->DisarmTimer(timer);
    }
    arming = Arming();
}

bool ZTimeSource::IsArmed(const Arming& arming)
{
    return arming.mSource && arming.mInstallation == gInstallation.load(std::memory_order_acquire);
}

int ZTimeSource::ArmedTimerCount()
{
    std::lock_guard<std::mutex> lock(gTimeSourceMutex);
    return gArmedTimers;
}

bool ZTimeSource::Install(ITimeSource& source, ITimeSource*& previous)
{
    std::lock_guard<std::mutex> lock(gTimeSourceMutex);
    if (gArmedTimers > 0) {
        qWarning().noquote() << "ZTimeSource::Install :" << gArmedTimers
                             << "timer(s) armed; the time source is not replaced.";
        return false;
    }
    previous = gInstalledSource.load(std::memory_order_relaxed);
    gInstalledSource.store(&source, std::memory_order_release);
    gInstallation.fetch_add(1, std::memory_order_release);
    return true;
}

void ZTimeSource::Restore(ITimeSource* previous)
{
    std::lock_guard<std::mutex> lock(gTimeSourceMutex);
    if (gArmedTimers > 0)
        qWarning().noquote() << "ZTimeSource::Restore :" << gArmedTimers
                             << "timer(s) still armed on the time source being left; they stop.";
    gArmedTimers = 0;
    gInstalledSource.store(previous, std::memory_order_release);
    gInstallation.fetch_add(1, std::memory_order_release);
}
