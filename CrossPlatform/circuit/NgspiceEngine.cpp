/*
 * Runs circuits and commands through the ngspice shared library and passes its reports to a
 * listener on the thread that called Initialise. The library calls static functions, which copy
 * what they are given into a closure and hand it to the live engine. Reports from the owner thread
 * are delivered at once; those from other threads wait in a locked list until the owner's event
 * loop drains it. Initialise has to succeed before LoadCircuit or Command do anything.
 */
#include "CrossPlatform/circuit/NgspiceEngine.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <clocale>

#include <ngspice/sharedspice.h>

namespace {

// The engine prints with printf: a decimal-comma locale would make its numbers unreadable.
void UseCNumbers()
{
    // The locale belongs to the whole process and other code may change it, so this runs before
    // each start, circuit and command. Only the number format is touched.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    if (!current || qstrcmp(current, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
}

// The library keeps one engine per process, started once; its reports go to the engine object that
// initialised last, and are dropped while there is none.
std::atomic<NgspiceEngine*> sLiveEngine { nullptr };
bool sLibraryStarted = false;

} // namespace

NgspiceEngine::NgspiceEngine() = default;

NgspiceEngine::~NgspiceEngine()
{
    NgspiceEngine* self = this;
    // Clears the pointer only if it still names this engine; one that initialised later goes on
    // receiving reports.
    sLiveEngine.compare_exchange_strong(self, nullptr);
}

bool NgspiceEngine::Initialise(Listener* listener)
{
    // The listener and the thread are stored before the engine goes live, because the library can
    // already report during its start.
    mListener = listener;
    mOwnerThread = QThread::currentThread();
    mRelay.moveToThread(mOwnerThread);
    UseCNumbers();
    sLiveEngine = this;
    // The library does not survive a second start in one process.
    if (!sLibraryStarted) {
        const int result = ngSpice_Init(&NgspiceEngine::SendChar, &NgspiceEngine::SendStat,
            &NgspiceEngine::ControlledExit, &NgspiceEngine::SendData, &NgspiceEngine::SendInitData,
            &NgspiceEngine::BackgroundThreadRunning, nullptr);
        // A failed start leaves this false, so a later call tries again. After a success, further
        // engines skip the start and share the library.
        sLibraryStarted = result == 0;
        if (!sLibraryStarted)
            qWarning().noquote() << "NgspiceEngine: the engine did not start, code" << result;
    }
    mInitialised = sLibraryStarted;
    return mInitialised;
}

bool NgspiceEngine::LoadCircuit(const QStringList& lines)
{
    if (!mInitialised)
        return false;
    UseCNumbers();
    std::vector<QByteArray> texts;
    texts.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines)
        texts.push_back(line.toUtf8());
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    // The library finds the end of the circuit by a null pointer, so three lines take four
    // entries. The byte arrays have to live until the call returns, as the entries point into
    // them.
    pointers.push_back(nullptr);
    // The engine copies the lines.
    const int result = ngSpice_Circ(pointers.data());
    if (result != 0)
        qWarning().noquote() << "NgspiceEngine: the circuit was refused, code" << result;
    return result == 0;
}

bool NgspiceEngine::Command(const QString& command)
{
    if (!mInitialised)
        return false;
    UseCNumbers();
    // The library takes a writable string, hence the local copy.
    QByteArray text = command.toUtf8();
    const int result = ngSpice_Command(text.data());
    if (result != 0)
        qWarning().noquote() << "NgspiceEngine: command failed:" << command << "code" << result;
    return result == 0;
}

void NgspiceEngine::DeliverToLive(std::function<void(Listener&)> report)
{
    if (NgspiceEngine* engine = sLiveEngine.load())
        engine->Deliver(std::move(report));
}

void NgspiceEngine::Deliver(std::function<void(Listener&)> report)
{
    // On the owner thread the listener runs inside the library call that caused the report, and
    // ahead of reports still waiting from other threads.
    if (QThread::currentThread() == mOwnerThread) {
        if (mListener)
            report(*mListener);
        return;
    }
    {
        QMutexLocker lock(&mPendingLock);
        mPending.push_back(std::move(report));
    }
    QMetaObject::invokeMethod(
        &mRelay, [this]() { DrainPending(); }, Qt::QueuedConnection);
}

void NgspiceEngine::DrainPending()
{
    std::vector<std::function<void(Listener&)>> pending;
    {
        // The list is swapped out under the lock and run without it, so a listener may cause new
        // reports without blocking on the lock. One drain can take the reports of several queued
        // calls; the later ones then find nothing.
        QMutexLocker lock(&mPendingLock);
        pending.swap(mPending);
    }
    for (auto& report : pending) {
        if (mListener)
            report(*mListener);
    }
}

int NgspiceEngine::SendChar(char* text, int, void*)
{
    const QString line = QString::fromUtf8(text ? text : "");
    DeliverToLive([line](Listener& listener) { listener.OnOutput(line); });
    return 0;
}

int NgspiceEngine::SendStat(char* text, int, void*)
{
    const QString status = QString::fromUtf8(text ? text : "");
    DeliverToLive([status](Listener& listener) { listener.OnStatus(status); });
    return 0;
}

int NgspiceEngine::ControlledExit(int status, bool, bool, int, void*)
{
    DeliverToLive([status](Listener& listener) { listener.OnControlledExit(status); });
    return 0;
}

int NgspiceEngine::SendData(vecvaluesall* values, int, int, void*)
{
    QVector<QPair<QString, double>> copy;
    if (values && values->vecsa) {
        copy.reserve(values->veccount);
        for (int i = 0; i < values->veccount; ++i) {
            const vecvalues* value = values->vecsa[i];
            // Entries without a name are skipped, so the list can be shorter than the count. Only
            // the real part is passed on.
            if (value && value->name)
                copy.append({ QString::fromUtf8(value->name), value->creal });
        }
    }
    DeliverToLive([copy](Listener& listener) { listener.OnData(copy); });
    return 0;
}

int NgspiceEngine::SendInitData(vecinfoall* info, int, void*)
{
    QStringList names;
    if (info && info->vecs) {
        for (int i = 0; i < info->veccount; ++i) {
            const vecinfo* vector = info->vecs[i];
            if (vector && vector->vecname)
                names.append(QString::fromUtf8(vector->vecname));
        }
    }
    DeliverToLive([names](Listener& listener) { listener.OnInitData(names); });
    return 0;
}

int NgspiceEngine::BackgroundThreadRunning(bool notRunning, int, void*)
{
    // The library's flag is true when its background thread is not running, so it is inverted for
    // the listener.
    const bool running = !notRunning;
    DeliverToLive([running](Listener& listener) { listener.OnBackgroundRunning(running); });
    return 0;
}
