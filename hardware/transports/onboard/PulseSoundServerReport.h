#pragma once
#include "hardware/transports/onboard/SoundServerReport.h"

#include <memory>

// The sound server's report over its own client library: a connection of its own (the server the
// multimedia library records from, as PULSE_SERVER or the session names it), made at the first question
// and again a while after it failed, on a loop thread of its own. A question lists the server's recording
// streams and answers for the newest of this process at the rate asked, with what the server gives as its
// source's latency and its buffer's; a server that is not there or does not list such a stream answers
// -1. Answers come on the loop thread; the destructor drops the questions not yet answered.
class PulseSoundServerReport : public SoundServerReport
{
public:
    // How long after a failed connection the next question tries again.
    static constexpr int RetryMs = 5000;

    PulseSoundServerReport();
    ~PulseSoundServerReport() override;
    PulseSoundServerReport(const PulseSoundServerReport&) = delete;
    PulseSoundServerReport& operator=(const PulseSoundServerReport&) = delete;

    void Ask(int rateHz, Answer answer) override;

    // The connection and its loop; defined with the source.
    struct Connection;

private:
    std::unique_ptr<Connection> mConnection;
};
