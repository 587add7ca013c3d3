#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QPointer>
#include <QtMultimedia/qaudiosystem.h>

#include <memory>

class QIODevice;

// A sound input of the scripted sound system as Qt Multimedia drives it: started in push mode it
// writes the bytes the test delivers into the device it was given; in pull mode it holds them for the
// reader and announces them. It delivers nothing by itself. Main thread only.
class ScriptedAudioInput : public QAbstractAudioInput
{
public:
    explicit ScriptedAudioInput(const QString& deviceName);
    ~ScriptedAudioInput() override;

    // Hands the bytes on as captured sound; false when the input is not running.
    bool Deliver(const QByteArray& bytes);
    QString GetDeviceName() const { return mDeviceName; }
    int GetStartCount() const { return mStarts; }

    void start(QIODevice* device) override;
    QIODevice* start() override;
    void stop() override;
    void reset() override;
    void suspend() override;
    void resume() override;
    int bytesReady() const override;
    int periodSize() const override { return PeriodBytes; }
    void setBufferSize(int value) override { mBufferSize = value; }
    int bufferSize() const override { return mBufferSize; }
    void setNotifyInterval(int milliSeconds) override { mNotifyInterval = milliSeconds; }
    int notifyInterval() const override { return mNotifyInterval; }
    qint64 processedUSecs() const override;
    qint64 elapsedUSecs() const override { return processedUSecs(); }
    QAudio::Error error() const override { return QAudio::NoError; }
    QAudio::State state() const override { return mState; }
    void setFormat(const QAudioFormat& format) override { mFormat = format; }
    QAudioFormat format() const override { return mFormat; }
    void setVolume(qreal volume) override { mVolume = volume; }
    qreal volume() const override { return mVolume; }

private:
    static constexpr int PeriodBytes = 1024;
    class PullDevice;

    void SetState(QAudio::State state);

    QString mDeviceName;
    QAudioFormat mFormat;
    QAudio::State mState = QAudio::StoppedState;
    QPointer<QIODevice> mPushDevice;
    std::unique_ptr<PullDevice> mPullDevice;
    qint64 mDeliveredBytes = 0;
    int mBufferSize = 4 * PeriodBytes;
    int mNotifyInterval = 1000;
    qreal mVolume = 1.0;
    int mStarts = 0;
};
