#include "hardware/transports/onboard/PulseSoundServerReport.h"

#include <QByteArray>
#include <QDebug>

#include <pulse/pulseaudio.h>

#include <chrono>
#include <set>
#include <unistd.h>

// Everything but the loop itself is touched under the loop's lock only.
struct PulseSoundServerReport::Connection
{
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool closing = false;
    bool failureReported = false;
    bool missingReported = false;
    // When a failed connection was first seen; none while it has not failed.
    std::chrono::steady_clock::time_point failedAt;
    bool failed = false;
    // A question of the server, answered once its list of recording streams has come.
    struct Question
    {
        Connection* mConnection = nullptr;
        uint32_t mRate = 0;
        uint32_t mIndex = PA_INVALID_INDEX;
        qint64 mHeldNs = -1;
        SoundServerReport::Answer mAnswer;
    };
    std::set<Question*> pending;
    const QByteArray processId = QByteArray::number(qint64(::getpid()));

    bool StartLoop();
    // Under the lock: a connection that is ready, making one when there is none or the last failed a
    // while ago.
    bool IsReady();
    void DropContext();
};

namespace {

using PulseQuestion = PulseSoundServerReport::Connection::Question;
constexpr qint64 PulseNsPerUs = 1000;

// On the loop thread, with its lock held: once per recording stream of the server, then once at the end.
void OnPulseSourceOutput(pa_context*, const pa_source_output_info* info, int end, void* data)
{
    auto* question = static_cast<PulseQuestion*>(data);
    PulseSoundServerReport::Connection& connection = *question->mConnection;
    if (end == 0 && info) {
        const char* process = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        // The newest of this process's streams at the rate: an input started again is listed after the one
        // it replaced.
        const bool ours
            = process && connection.processId == process && info->sample_spec.rate == question->mRate;
        if (ours && (question->mIndex == PA_INVALID_INDEX || info->index > question->mIndex)) {
            question->mIndex = info->index;
            question->mHeldNs = qint64(info->source_usec + info->buffer_usec) * PulseNsPerUs;
        }
        return;
    }
    connection.pending.erase(question);
    if (!connection.closing) {
        if (end > 0 && question->mIndex == PA_INVALID_INDEX && !connection.missingReported) {
            connection.missingReported = true;
            qInfo()
                << "PulseSoundServerReport : the sound server lists no recording stream of this program at"
                << question->mRate << "Hz";
        }
        question->mAnswer(end > 0 ? question->mHeldNs : -1);
    }
    delete question;
}

} // namespace

bool PulseSoundServerReport::Connection::StartLoop()
{
    if (loop)
        return true;
    loop = pa_threaded_mainloop_new();
    if (loop && pa_threaded_mainloop_start(loop) == 0)
        return true;
    qWarning()
        << "PulseSoundServerReport : the sound server's client loop did not start; no latency is asked";
    if (loop)
        pa_threaded_mainloop_free(loop);
    loop = nullptr;
    return false;
}

void PulseSoundServerReport::Connection::DropContext()
{
    if (!context)
        return;
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

bool PulseSoundServerReport::Connection::IsReady()
{
    if (context) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (!failed) {
            failed = true;
            failedAt = now;
            if (!failureReported)
                qInfo().noquote() << "PulseSoundServerReport : no connection to the sound server ("
                                  << pa_strerror(pa_context_errno(context))
                                  << "); the sound input is placed by its deliveries alone";
            failureReported = true;
        }
        if (now - failedAt < std::chrono::milliseconds(RetryMs))
            return false;
        DropContext();
    }
    failed = false;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Velmarin");
    context = pa_context_new_with_proplist(
        pa_threaded_mainloop_get_api(loop), "Velmarin sound input latency", properties);
    pa_proplist_free(properties);
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
        return false;
    // Failed at once: the next question looks again after the retry time.
    if (!context)
        return false;
    failed = true;
    failedAt = std::chrono::steady_clock::now();
    return false;
}

PulseSoundServerReport::PulseSoundServerReport()
    : mConnection(std::make_unique<Connection>())
{
}

PulseSoundServerReport::~PulseSoundServerReport()
{
    Connection& connection = *mConnection;
    if (!connection.loop)
        return;
    pa_threaded_mainloop_lock(connection.loop);
    connection.closing = true;
    connection.DropContext();
    pa_threaded_mainloop_unlock(connection.loop);
    pa_threaded_mainloop_stop(connection.loop);
    for (Connection::Question* question : connection.pending)
        delete question;
    connection.pending.clear();
    pa_threaded_mainloop_free(connection.loop);
}

void PulseSoundServerReport::Ask(int rateHz, Answer answer)
{
    Connection& connection = *mConnection;
    if (rateHz <= 0 || !connection.StartLoop()) {
        answer(-1);
        return;
    }
    pa_threaded_mainloop_lock(connection.loop);
    pa_operation* operation = nullptr;
    auto* question
        = new Connection::Question { &connection, uint32_t(rateHz), PA_INVALID_INDEX, -1, std::move(answer) };
    if (connection.IsReady())
        operation = pa_context_get_source_output_info_list(connection.context, OnPulseSourceOutput, question);
    if (operation) {
        connection.pending.insert(question);
        pa_operation_unref(operation);
        pa_threaded_mainloop_unlock(connection.loop);
        return;
    }
    pa_threaded_mainloop_unlock(connection.loop);
    // Not ready yet, or refused: answered here, outside the loop's lock.
    question->mAnswer(-1);
    delete question;
}
