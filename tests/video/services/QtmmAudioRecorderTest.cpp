#include "video/services/QtmmAudioRecorder.h"
#include "tests/support/LogCapture.h"
#include "video/services/IAudioRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZVideoServices.h"

#include <QAudioDeviceInfo>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

// The one test that opens the computer's own microphone.
TEST(QtmmAudioRecorderTest, RecordsFromTheComputersMicrophone)
{
    if (QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty())
        GTEST_SKIP() << "this computer lists no sound input, so the real recorder cannot be tried";
    LogCapture log;
    OrvikVideo::ZVideoServices services;
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(services.CreateAudioRecorder(nullptr, QUuid()));
    ASSERT_TRUE(recorder);
    ASSERT_FALSE(recorder->GetMicrophoneID().isNull());
    // The requested format, or the device's nearest one with its log line.
    const QAudioFormat format = recorder->GetAudioFormat();
    EXPECT_TRUE(format == OrvikVideo::QtmmAudioRecorder::RequestedFormat()
        || log.Contains(QStringLiteral("Default format not supported - trying to use nearest")));

    QBuffer window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    const QDeadlineTimer deadline(5000);
    while (window.size() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    recorder->Stop();
    EXPECT_GT(window.size(), 0) << "no sound arrived within 5 s";
}
