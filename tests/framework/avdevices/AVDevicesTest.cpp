#include "framework/avdevices/AVDefaults.h"
#include "framework/avdevices/AVDeviceInfo.h"
#include "framework/avdevices/AudioFormatHelpers.h"
#include "framework/avdevices/OnBoardSensorProbe.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFile>

#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList CapturedMessages;

void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    CapturedMessages << message;
}

QAudioFormat Format(int size, int channels, QAudioFormat::SampleType type,
    QAudioFormat::Endian order = QAudioFormat::LittleEndian)
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleSize(size);
    format.setChannelCount(channels);
    format.setSampleType(type);
    format.setByteOrder(order);
    return format;
}
}

// One process has one instance, so the whole life of the defaults is one test.
TEST(AVDefaults, InstanceBeforeInitializeCreatesItOnceWithDefaults)
{
    CapturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    AVDefaults* first = AVDefaults::Instance();
    AVDefaults* second = AVDefaults::Instance();
    const bool initialized = AVDefaults::Initialize();
    qInstallMessageHandler(previous);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(initialized);
    ASSERT_EQ(CapturedMessages.size(), 1);
    EXPECT_EQ(CapturedMessages.first(),
        QStringLiteral("AVDefaults Instance() called before Initialize(), The borg "
                       "has automatically initialized it for you"));

    EXPECT_FALSE(first->mCaptureMuted);
    EXPECT_FALSE(first->mCaptureClosedCaptions);
    EXPECT_TRUE(first->mWantPreview);
    EXPECT_TRUE(first->mUseFastTransition);
    EXPECT_EQ(first->mFrameHeight, 240u);
    EXPECT_EQ(first->mFrameWidth, 320u);
    EXPECT_EQ(first->mCaptureVolume, 100u);
    EXPECT_DOUBLE_EQ(first->mVideoCompressionQuality, 0.8);

    first->FillTexts([](int id) { return QStringLiteral("t%1").arg(id); });
    QStringList extensions;
    for (int kind = -1; kind <= AVDefaults::CaptureFileKindCount; ++kind)
        extensions << first->GetCaptureFileExtension(kind);
    EXPECT_EQ(extensions.join(QLatin1Char(',')),
        QStringLiteral(",t10384,t10384,t10386,,t12960,t10385,t12961,t12962,t12963,t12964,,"));
    first->SetCaptureFileExtension(11, QStringLiteral("x"));
    first->SetCaptureFileExtension(3, QStringLiteral(".wav"));
    EXPECT_EQ(first->GetCaptureFileExtension(3), QStringLiteral(".wav"));
    EXPECT_TRUE(first->GetCaptureFileExtension(11).isEmpty());
    EXPECT_EQ(first->mSavedImageText, QStringLiteral("t10387"));
    EXPECT_EQ(first->mLeadingEntryNames[4], QStringLiteral("No Audio"));
    EXPECT_EQ(first->mLeadingEntryNames[3], QStringLiteral("t10389"));
    EXPECT_EQ(first->mSecondDeviceNames[4], QStringLiteral("Speaker"));
    EXPECT_EQ(first->mBackEndNames[0], QStringLiteral("t10376"));
    EXPECT_EQ(first->mBackEndNames[4], QStringLiteral("QT Multimedia"));
    EXPECT_TRUE(first->mBackEndNames[6].isEmpty());

    // Display names of devices use the duplicate-name format filled in one pass.
    first->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
    AVDeviceInfo device;
    device.SetName(QStringLiteral("Camera"));
    EXPECT_EQ(device.GetDisplayName(), QStringLiteral("Camera"));
    device.mDuplicateNumber = 2;
    EXPECT_EQ(device.GetDisplayName(), QStringLiteral("Camera (2)"));
    device.SetName(QStringLiteral("Cam %1"));
    EXPECT_EQ(device.GetDisplayName(), QStringLiteral("Cam %1 (2)"));
}

TEST(AVDeviceInfo, CopiesShareTheDeviceAndKeepTheId)
{
    AVDeviceInfo info;
    EXPECT_FALSE(info.GetUID().isNull());
    EXPECT_EQ(info.mStatus, 0);
    EXPECT_EQ(info.mUseCount, 0);
    EXPECT_EQ(info.mPairedIndex, -1);
    EXPECT_EQ(info.mDuplicateNumber, 0);
    EXPECT_EQ(info.GetDeviceObject(), nullptr);
    EXPECT_NE(AVDeviceInfo().GetUID(), info.GetUID());

    info.SetDeviceObject(std::make_shared<const AVDeviceHandle>(QCameraInfo()));
    EXPECT_EQ(info.GetDeviceObject().use_count(), 1);
    {
        AVDeviceInfo copy(info);
        EXPECT_EQ(copy.GetUID(), info.GetUID());
        EXPECT_EQ(info.GetDeviceObject().use_count(), 2);
        AVDeviceInfo assigned;
        assigned = copy;
        EXPECT_EQ(info.GetDeviceObject().use_count(), 3);
        assigned = *&assigned;
        EXPECT_EQ(info.GetDeviceObject().use_count(), 3);
    }
    EXPECT_EQ(info.GetDeviceObject().use_count(), 1);
    EXPECT_EQ(info.GetDeviceObject()->GetKind(), AVDeviceHandle::Kind::Camera);

    const QUuid current = info.GetUID();
    EXPECT_FALSE(info.SetUID(current));
    EXPECT_TRUE(info.SetUID(QUuid::createUuid()));
    EXPECT_NE(info.GetUID(), current);
}

TEST(AudioFormatHelpers, CodesAndFullScales)
{
    using S = QAudioFormat;
    const struct
    {
        QAudioFormat format;
        int code;
        double fullScale;
    } cases[] = {
        { Format(8, 1, S::SignedInt), 0, 127 },
        { Format(8, 1, S::UnSignedInt, S::BigEndian), 1, 255 },
        { Format(8, 2, S::SignedInt), 2, 127 },
        { Format(8, 2, S::UnSignedInt), -1, 255 },
        { Format(16, 1, S::SignedInt), 3, 32767 },
        { Format(16, 1, S::UnSignedInt), 4, 65535 },
        { Format(16, 2, S::SignedInt), 5, 32767 },
        { Format(16, 1, S::SignedInt, S::BigEndian), -1, 32767 },
        { Format(16, 2, S::UnSignedInt), -1, 65535 },
        { Format(24, 1, S::SignedInt), -1, 8388607 },
        { Format(24, 1, S::UnSignedInt), -1, 16777215 },
        { Format(32, 1, S::Float), -1, 2147483647 },
        { Format(32, 2, S::UnSignedInt), -1, 4294967295.0 },
        { Format(8, 1, S::Float), -1, 1 },
        { QAudioFormat(), -1, 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioFormatCode(c.format), c.code)
            << c.format.sampleSize() << "/" << c.format.channelCount();
        EXPECT_EQ(AudioSampleFullScale(c.format), c.fullScale) << c.format.sampleSize();
    }
}

TEST(OnBoardSensorProbe, AnswersAreStable)
{
    // Whatever the machine has, a second probe gives the first answer.
    const bool accelerometer = OnBoardSensorProbe::HasAccelerometer();
    EXPECT_EQ(OnBoardSensorProbe::HasAccelerometer(), accelerometer);
    const bool light = OnBoardSensorProbe::HasLightSensor();
    EXPECT_EQ(OnBoardSensorProbe::HasLightSensor(), light);
    const bool temperature = OnBoardSensorProbe::HasTemperatureSensor();
    EXPECT_EQ(OnBoardSensorProbe::HasTemperatureSensor(), temperature);
}

TEST(AVDefaults, TextIdentifiersExistInTheShippedEnglishTable)
{
    QFile file(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    AVDefaults defaults = *AVDefaults::Instance();
    QList<int> ids;
    defaults.FillTexts([&ids](int id) {
        ids << id;
        return ZResourceManager::GetString(id);
    });
    EXPECT_EQ(ids.size(), 21);
    for (int id : ids)
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
}
