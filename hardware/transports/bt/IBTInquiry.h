#pragma once
#include <QString>

#include <functional>

// One classic Bluetooth inquiry at a time: the seam between the classic scanner and the system's
// Bluetooth. Made, started, stopped and destroyed on the scanner's inquiry thread, which runs an
// event loop; its reports come on that thread.
class IBTInquiry
{
public:
    using FoundHandler = std::function<void(const QString& name, bool answered)>;
    // True when the inquiry ran to its end, false when it failed (the inquiry has logged why).
    using FinishedHandler = std::function<void(bool completed)>;

    virtual ~IBTInquiry() = default;
    virtual void Start(FoundHandler found, FinishedHandler finished) = 0;
    // Ends a running inquiry; its handlers are not called any more.
    virtual void Stop() = 0;
};
