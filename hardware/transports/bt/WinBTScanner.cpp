#include "hardware/transports/bt/WinBTScanner.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ProcessWideInstance.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/transports/bt/QtBTInquiry.h"

#include <QDebug>
#include <QThread>

#include <atomic>

// Runs the inquiries: one, a pause, the next, until stopped. The inquiry and the pause timer are
// made, used and destroyed on this thread.
class WinBTScanner::InquiryThread : public QThread, public ZEventHandlerHost
{
public:
    explicit InquiryThread(WinBTScanner& scanner)
        : mScanner(scanner)
    {
        setObjectName(QStringLiteral("WinBTScanner"));
    }

    void RequestStop()
    {
        mStop.store(true);
        quit();
    }

protected:
    void run() override
    {
        std::unique_ptr<IBTInquiry> inquiry = mScanner.mMakeInquiry();
        ZTimer pause(ZTimer::SingleShot);
        pause.SetInterval(InquiryPauseMs);
        pause.Elapsed.AddHandler(ZTwoArgDelegate(this, &InquiryThread::OnPauseElapsed));
        mInquiry = inquiry.get();
        mPause = &pause;
        StartRound();
        if (!mStop.load())
            exec();
        mInquiry->Stop();
        mInquiry = nullptr;
        mPause = nullptr;
    }

private:
    void StartRound()
    {
        mRound.clear();
        mInquiry->Start(
            [this](const QString& name, bool answered) { mScanner.AddFound(name, answered, mRound); },
            [this](bool completed) {
                if (completed)
                    mScanner.EndRound(mRound);
                // Never straight into the next inquiry: a failing adapter would make this a busy loop.
                mPause->Start();
            });
    }

    void OnPauseElapsed(ZTimer&, ZTimerElapsedEventArgs&)
    {
        if (!mStop.load())
            StartRound();
    }

    WinBTScanner& mScanner;
    std::atomic<bool> mStop { false };
    IBTInquiry* mInquiry = nullptr;
    ZTimer* mPause = nullptr;
    QVector<QString> mRound; // names the running inquiry has found
};

namespace {

ProcessWideInstance<WinBTScanner>& ClassicScannerInstance()
{
    static ProcessWideInstance<WinBTScanner> instance;
    return instance;
}

} // namespace

WinBTScanner* WinBTScanner::Instance()
{
    return ClassicScannerInstance().Get([] { return new WinBTScanner(); });
}

void WinBTScanner::DeleteInstance()
{
    ClassicScannerInstance().Delete();
}

WinBTScanner::WinBTScanner()
    : WinBTScanner([] { return std::make_unique<QtBTInquiry>(); })
{
}

WinBTScanner::WinBTScanner(InquiryFactory makeInquiry)
    : mMakeInquiry(std::move(makeInquiry))
{
}

WinBTScanner::~WinBTScanner()
{
    Stop();
}

void WinBTScanner::Start()
{
    if (mThread)
        return;
    mThread = std::make_unique<InquiryThread>(*this);
    mThread->start();
}

void WinBTScanner::Stop()
{
    if (!mThread)
        return;
    mThread->RequestStop();
    mThread->wait();
    mThread.reset();
}

bool WinBTScanner::IsRunning() const
{
    return mThread != nullptr;
}

QVector<BTFoundDevice> WinBTScanner::GetFoundDevices() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFound;
}

void WinBTScanner::AddFound(const QString& name, bool answered, QVector<QString>& round)
{
    if (!round.contains(name))
        round.append(name);
    std::lock_guard<std::mutex> lock(mMutex);
    for (BTFoundDevice& device : mFound) {
        if (device.mName == name) {
            device.mAnswered = answered;
            return;
        }
    }
    mFound.append({ name, answered });
}

void WinBTScanner::EndRound(const QVector<QString>& round)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (int i = mFound.size() - 1; i >= 0; --i) {
        if (!round.contains(mFound[i].mName))
            mFound.removeAt(i);
    }
}
