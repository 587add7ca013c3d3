#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include "framework/avdevices/AudioFormatHelpers.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/onboard/SoundDeliveryTimeline.h"

#include <QAudioFormat>
#include <QAudioInput>
#include <QDebug>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

// The input and its device belong to the worker; everything else is guarded by the lock. Each start
// and stop raises the generation, so a start that returns late or sound from an old input is dropped.
struct QtOnBoardSoundDriver::Capture
{
    std::mutex lock;
    std::condition_variable changed;
    quint64 generation = 0;
    bool starting = false;
    bool running = false;
    bool stuckReported = false;
    QAudioFormat format;
    bool formatReported = false;
    std::vector<double> pending;
    // When each sample of this generation's input was taken; the samples it delivered, and the index
    // of the first pending one.
    SoundDeliveryTimeline timeline;
    // The same on the steady clock: a stop waits in real time, whatever clock the program runs on.
    SoundDeliveryTimeline steadyTimeline;
    qint64 received = 0;
    qint64 firstPending = 0;
    // When the input of this generation was asked for, and whether it has delivered since.
    std::chrono::steady_clock::time_point askedAt;
    bool delivered = false;
    std::chrono::steady_clock::time_point deliveredAt;
    QObject* context = nullptr;
    QAudioInput* input = nullptr;
    QIODevice* inputDevice = nullptr;
};

namespace {

using Capture = QtOnBoardSoundDriver::Capture;

qint64 SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ReadInput(Capture& capture, QIODevice* device, quint64 generation)
{
    const QByteArray bytes = device->readAll();
    const qint64 arrivedNs = ZTimeSource::NowNs();
    const qint64 arrivedSteadyNs = SteadyNowNs();
    std::lock_guard<std::mutex> guard(capture.lock);
    if (generation != capture.generation)
        return;
    const QAudioFormat& format = capture.format;
    const int code = AudioFormatCode(format);
    const int bytesPerSample = format.sampleSize() / 8;
    if (!IsMonoSensorFormat(format) || bytesPerSample < 1) {
        if (!capture.formatReported)
            qWarning() << "QtOnBoardSoundDriver::ReadInput : the sound format" << code << "is not read";
        capture.formatReported = true;
        return;
    }
    const double fullScale = AudioSampleFullScale(format);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int samples = bytes.size() / bytesPerSample;
    if (samples > 0)
        capture.deliveredAt = std::chrono::steady_clock::now();
    if (samples > 0 && !capture.delivered) {
        // A server may hold a new input's first sound back for a second or two.
        capture.delivered = true;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - capture.askedAt);
        qInfo().noquote() << QStringLiteral(
            "QtOnBoardSoundDriver : the sound input delivers, %1 ms after its start")
                                 .arg(waited.count());
    }
    std::vector<double>& pending = capture.pending;
    for (int i = 0; i < samples; ++i) {
        double value = 0.0;
        switch (code) {
        case 0:
            value = int8_t(data[i]);
            break;
        case 1:
            value = data[i];
            break;
        case 3:
            value = qFromLittleEndian<qint16>(data + 2 * i);
            break;
        default:
            value = qFromLittleEndian<quint16>(data + 2 * i);
            break;
        }
        // An input left open between runs fills up unread: moving the rest up per sample would cost
        // the whole store for every sample.
        if (pending.size() >= QtOnBoardSoundDriver::MaxPendingValues) {
            const size_t dropped = pending.size() / 4 * 2;
            pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(dropped));
            capture.firstPending += qint64(dropped / QtOnBoardSoundDriver::RecordValueCount);
        }
        pending.push_back(value);
        pending.push_back(value / fullScale);
    }
    if (samples <= 0)
        return;
    capture.received += samples;
    capture.timeline.Delivered(arrivedNs, capture.received);
    capture.steadyTimeline.Delivered(arrivedSteadyNs, capture.received);
    capture.changed.notify_all();
}

// How long an input stopped before it delivered is kept before it is deleted.
constexpr int UndeliveredInputKeptMs = 3000;

// On the worker.
void StopInput(Capture& capture)
{
    QAudioInput* input = capture.input;
    if (!input)
        return;
    capture.input = nullptr;
    capture.inputDevice = nullptr;
    input->stop();
    bool delivered = false;
    {
        std::lock_guard<std::mutex> guard(capture.lock);
        delivered = capture.delivered;
    }
    if (delivered) {
        delete input;
        return;
    }
    // The sound back end may crash deleting an input whose server has not delivered to it yet: it
    // goes a while later, or with the worker.
    input->setParent(capture.context);
    QTimer::singleShot(UndeliveredInputKeptMs, capture.context, [input] { delete input; });
}

// On the worker: the start may wait on the sound server for as long as it does not answer.
void StartInput(const std::shared_ptr<Capture>& capture, const QAudioDeviceInfo& device,
    const QAudioFormat& format, quint64 generation)
{
    StopInput(*capture);
    auto* input = new QAudioInput(device, format);
    // Short fragments: a server left to choose may hand sound out in blocks of two seconds.
    const int bytesPerSecond = format.sampleRate() * format.channelCount() * format.sampleSize() / 8;
    input->setBufferSize(std::max(64, bytesPerSecond * QtOnBoardSoundDriver::FragmentMs / 1000));
    input->setNotifyInterval(QtOnBoardSoundDriver::FragmentMs);
    QIODevice* inputDevice = input->start();
    std::unique_lock<std::mutex> guard(capture->lock);
    capture->starting = false;
    const bool current = generation == capture->generation;
    if (current && inputDevice) {
        capture->running = true;
        capture->input = input;
        capture->inputDevice = inputDevice;
        Capture* shared = capture.get();
        QObject::connect(inputDevice, &QIODevice::readyRead, input,
            [shared, inputDevice, generation] { ReadInput(*shared, inputDevice, generation); });
    }
    if (capture->stuckReported)
        qInfo() << "QtOnBoardSoundDriver : the sound server answered the start late";
    capture->stuckReported = false;
    guard.unlock();
    capture->changed.notify_all();
    if (!current || !inputDevice) {
        input->stop();
        delete input;
    }
}

} // namespace

QtOnBoardSoundDriver::QtOnBoardSoundDriver()
    : mCapture(std::make_shared<Capture>())
{
}

QtOnBoardSoundDriver::~QtOnBoardSoundDriver()
{
    Disconnect();
    if (!mWorker)
        return;
    mWorker->quit();
    // A start that still waits on a sound server that never answers cannot be ended: the worker is
    // left to finish on its own, holding only the shared state.
    if (!mWorker->wait(StartTimeoutMs)) {
        qWarning() << "QtOnBoardSoundDriver : the sound input still waits on the sound server; left running";
        return;
    }
    delete mWorker;
}

void QtOnBoardSoundDriver::StartWorker()
{
    if (mWorker)
        return;
    mWorker = new QThread;
    mWorker->setObjectName(QStringLiteral("Sound input"));
    auto* context = new QObject;
    context->moveToThread(mWorker);
    QObject::connect(mWorker, &QThread::finished, context, &QObject::deleteLater);
    mCapture->context = context;
    mWorker->start();
}

bool QtOnBoardSoundDriver::HasCaptureDevice()
{
    return !QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty();
}

bool QtOnBoardSoundDriver::Connect()
{
    if (mConnected)
        return true;
    mDevice = QAudioDeviceInfo::defaultInputDevice();
    mConnected = !mDevice.isNull();
    if (!mConnected)
        qWarning() << "QtOnBoardSoundDriver::Connect : no sound input";
    return mConnected;
}

void QtOnBoardSoundDriver::Disconnect()
{
    StopSampling();
    mConnected = false;
}

bool QtOnBoardSoundDriver::StartSampling(double periodSeconds)
{
    if (!Connect())
        return false;
    {
        std::lock_guard<std::mutex> guard(mCapture->lock);
        // The poll asks again every 50 ms: only the first start waits on a server that does not answer.
        if (mCapture->starting)
            return false;
        // Single readings start the input on every poll: a running input at that period goes on.
        if (mCapture->running && (periodSeconds <= 0.0 || periodSeconds == mPeriod))
            return true;
    }
    {
        std::lock_guard<std::mutex> guard(mCapture->lock);
        if (mCapture->running)
            qInfo() << "QtOnBoardSoundDriver::StartSampling : the input starts again at the period"
                    << periodSeconds << "s, not" << mPeriod;
    }
    StopSampling();
    if (periodSeconds > 0.0)
        mPeriod = periodSeconds;
    const double rate = std::round(1.0 / mPeriod);
    QAudioFormat format;
    format.setSampleRate(rate >= 1.0 && rate <= 384000.0 ? int(rate) : 11025);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!mDevice.isFormatSupported(format)) {
        qWarning() << "Default format not supported - trying to use nearest";
        format = mDevice.nearestFormat(format);
    }
    StartWorker();
    std::unique_lock<std::mutex> guard(mCapture->lock);
    const quint64 generation = ++mCapture->generation;
    mCapture->starting = true;
    mCapture->running = false;
    mCapture->format = format;
    mCapture->formatReported = false;
    mCapture->pending.clear();
    mCapture->timeline.Reset(1.0 / format.sampleRate());
    mCapture->steadyTimeline.Reset(1.0 / format.sampleRate());
    mCapture->received = 0;
    mCapture->firstPending = 0;
    mCapture->askedAt = std::chrono::steady_clock::now();
    mCapture->delivered = false;
    const std::shared_ptr<Capture> capture = mCapture;
    const QAudioDeviceInfo device = mDevice;
    QMetaObject::invokeMethod(mCapture->context,
        [capture, device, format, generation] { StartInput(capture, device, format, generation); });
    if (!mCapture->changed.wait_for(
            guard, std::chrono::milliseconds(StartTimeoutMs), [this] { return !mCapture->starting; })) {
        mCapture->stuckReported = true;
        qWarning() << "QtOnBoardSoundDriver::StartSampling : the sound input did not start within"
                   << StartTimeoutMs << "ms: the sound server does not answer";
        return false;
    }
    if (!mCapture->running) {
        qWarning() << "QtOnBoardSoundDriver::StartSampling : the sound input did not start";
        return false;
    }
    return true;
}

void QtOnBoardSoundDriver::StopSampling()
{
    {
        std::lock_guard<std::mutex> guard(mCapture->lock);
        ++mCapture->generation;
        mCapture->running = false;
        mCapture->pending.clear();
    }
    if (!mWorker)
        return;
    const std::shared_ptr<Capture> capture = mCapture;
    QMetaObject::invokeMethod(mCapture->context, [capture] { StopInput(*capture); });
}

bool QtOnBoardSoundDriver::ReadPendingRecords(std::vector<double>& values)
{
    std::lock_guard<std::mutex> guard(mCapture->lock);
    std::vector<double>& pending = mCapture->pending;
    size_t records = pending.size() / RecordValueCount;
    if (mFrameRecords > 0)
        records -= records % mFrameRecords;
    if (records == 0)
        return false;
    const auto end = pending.begin() + std::ptrdiff_t(records * RecordValueCount);
    values.insert(values.end(), pending.begin(), end);
    pending.erase(pending.begin(), end);
    mCapture->firstPending += qint64(records);
    return true;
}

qint64 QtOnBoardSoundDriver::PendingStartNs()
{
    std::lock_guard<std::mutex> guard(mCapture->lock);
    return mCapture->running ? mCapture->timeline.TakenAtNs(mCapture->firstPending) : -1;
}

bool QtOnBoardSoundDriver::HasRecordsUntil(qint64 takenNs)
{
    // The moment as far back from now on the steady clock as it lies back on the program's.
    const qint64 steadyTakenNs = SteadyNowNs() - std::max<qint64>(0, ZTimeSource::NowNs() - takenNs);
    std::lock_guard<std::mutex> guard(mCapture->lock);
    const Capture& capture = *mCapture;
    return capture.running && capture.steadyTimeline.IsKnown()
        && capture.steadyTimeline.TakenAtNs(capture.received) >= steadyTakenNs;
}

int QtOnBoardSoundDriver::DeliveryDelayMs()
{
    std::lock_guard<std::mutex> guard(mCapture->lock);
    const SoundDeliveryTimeline& timeline = mCapture->steadyTimeline;
    const qint64 gapNs = timeline.LongestGapNs();
    if (!mCapture->running || gapNs <= 0)
        return -1;
    // A few fragments more: a server hands them out a little unevenly.
    const qint64 delayMs = (timeline.LatencyNs() + gapNs) / 1000000 + 3 * FragmentMs;
    return int(std::min<qint64>(delayMs, std::numeric_limits<int>::max()));
}

double QtOnBoardSoundDriver::SilentForMs()
{
    std::lock_guard<std::mutex> guard(mCapture->lock);
    if (!mCapture->running)
        return -1.0;
    const auto since = std::chrono::steady_clock::now()
        - (mCapture->delivered ? mCapture->deliveredAt : mCapture->askedAt);
    return std::chrono::duration<double, std::milli>(since).count();
}

void QtOnBoardSoundDriver::DropPendingRecords()
{
    std::lock_guard<std::mutex> guard(mCapture->lock);
    mCapture->firstPending += qint64(mCapture->pending.size() / RecordValueCount);
    mCapture->pending.clear();
}

void QtOnBoardSoundDriver::SetFrame(double durationSeconds, double periodSeconds)
{
    const double records = periodSeconds > 0.0 ? std::round(durationSeconds / periodSeconds) : 0.0;
    mFrameRecords = records >= 1.0 && records <= double(MaxPendingValues) ? size_t(records) : 0;
}
