#pragma once
#include "video/services/QtmmAudioRecorder.h"

#include <QPointer>
#include <QVector>

class QIODevice;

// A sound recorder whose microphone the test plays: it reports the format and rates the test
// chooses, and writes the bytes the test gives into its audio window in chunks, as an audio input
// delivers them, but only while it records. The shared recorder rules are the program's.
class ScriptedAudioRecorder : public OrvikVideo::QtmmAudioRecorder
{
public:
    explicit ScriptedAudioRecorder(QObject* parent = nullptr);
    ~ScriptedAudioRecorder() override;

    // What the program's recorder asks for: 22050 Hz, mono, signed 16-bit little-endian.
    static QAudioFormat DefaultFormat();

    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool ChangeAudioWindow(QObject* window) override;
    QAudioFormat GetAudioFormat() const override { return mFormat; }
    QList<int> GetSampleRates() const override { return mRates; }
    int GetMinSampleRate() const override { return mRates.isEmpty() ? 0 : mRates.first(); }
    int GetMaxSampleRate() const override { return mRates.isEmpty() ? 0 : mRates.last(); }
    void SetSampleRate(int rate) override;
    void Record() override;
    void Stop() override;
    int GetState() const override { return mState; }

    // Writes the bytes in chunks of the given sizes, the last size repeated until all are written;
    // the number of bytes the window took (0 while not recording).
    qint64 Push(const QByteArray& bytes, const QVector<int>& chunkSizes);

    using ZMediaRecorder::mEUID;
    using ZMediaRecorder::mMicrophoneID;
    using ZMediaRecorder::mState;
    QAudioFormat mFormat = DefaultFormat();
    QList<int> mRates { 8000, 11025, 22050, 44100 };
    QVector<int> mRatesSet;
    QPointer<QIODevice> mWindow;
    int mRecordCount = 0;
    int mStopCount = 0;
};
