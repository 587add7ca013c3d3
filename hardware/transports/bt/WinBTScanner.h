#pragma once
#include "hardware/transports/bt/BTFoundDevice.h"
#include "hardware/transports/bt/IBTInquiry.h"

#include <QVector>

#include <functional>
#include <memory>
#include <mutex>

// The process-wide classic Bluetooth scanner: while started, its own thread runs one inquiry after
// another, with a pause between them, and keeps the list of the devices found (the last full inquiry's
// devices, and those the running one has found so far). Stop joins that thread.
// Threading: Start, Stop and destruction on the thread that owns the scanner; GetFoundDevices from any
// thread. mMutex guards the list; the inquiry lives on the inquiry thread only.
class WinBTScanner
{
public:
    using InquiryFactory = std::function<std::unique_ptr<IBTInquiry>()>;
    static constexpr int InquiryPauseMs = 2000;

    static WinBTScanner* Instance();
    static void DeleteInstance();

    // The inquiries of the computer's adapter, or those the factory makes (on the inquiry thread).
    WinBTScanner();
    explicit WinBTScanner(InquiryFactory makeInquiry);
    // Stops first.
    ~WinBTScanner();
    WinBTScanner(const WinBTScanner&) = delete;
    WinBTScanner& operator=(const WinBTScanner&) = delete;

    // Starts the inquiry thread unless it runs.
    void Start();
    // Sets the thread's stop flag, waits for it without a time limit and deletes it.
    void Stop();
    bool IsRunning() const;

    QVector<BTFoundDevice> GetFoundDevices() const;

private:
    class InquiryThread;

    void AddFound(const QString& name, bool answered, QVector<QString>& round);
    void EndRound(const QVector<QString>& round);

    InquiryFactory mMakeInquiry;
    std::unique_ptr<InquiryThread> mThread;
    mutable std::mutex mMutex;
    QVector<BTFoundDevice> mFound;
};
