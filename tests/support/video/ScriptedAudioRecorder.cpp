#include "tests/support/video/ScriptedAudioRecorder.h"

#include "video/services/MediaRecorderState.h"

#include <QIODevice>

#include <algorithm>

ScriptedAudioRecorder::ScriptedAudioRecorder(QObject* parent)
    : QtmmAudioRecorder(nullptr, parent)
{
}

ScriptedAudioRecorder::~ScriptedAudioRecorder() = default;

QAudioFormat ScriptedAudioRecorder::DefaultFormat()
{
    return OrvikVideo::QtmmAudioRecorder::RequestedFormat();
}

bool ScriptedAudioRecorder::Connect(const QUuid&, const QUuid& microphone, const QUuid&)
{
    mMicrophoneID = microphone;
    mState = OrvikVideo::MediaRecorderState::Stopped;
    return true;
}

bool ScriptedAudioRecorder::ChangeAudioWindow(QObject* window)
{
    mWindow = qobject_cast<QIODevice*>(window);
    return true;
}

void ScriptedAudioRecorder::SetSampleRate(int rate)
{
    mRatesSet.append(rate);
    mFormat.setSampleRate(rate);
}

void ScriptedAudioRecorder::Record()
{
    ++mRecordCount;
    if (mWindow && !mWindow->isOpen())
        mWindow->open(QIODevice::WriteOnly);
    mState = OrvikVideo::MediaRecorderState::Recording;
}

void ScriptedAudioRecorder::Stop()
{
    ++mStopCount;
    mState = OrvikVideo::MediaRecorderState::Stopped;
}

qint64 ScriptedAudioRecorder::Push(const QByteArray& bytes, const QVector<int>& chunkSizes)
{
    if (mState != OrvikVideo::MediaRecorderState::Recording || !mWindow || chunkSizes.isEmpty())
        return 0;
    qint64 written = 0;
    int chunk = 0;
    for (int at = 0; at < bytes.size();) {
        const int size = std::max(1, chunkSizes[std::min(chunk++, chunkSizes.size() - 1)]);
        const int length = std::min(size, bytes.size() - at);
        written += mWindow->write(bytes.constData() + at, length);
        at += length;
    }
    return written;
}
