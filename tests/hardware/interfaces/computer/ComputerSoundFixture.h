#pragma once
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/hardware/VideoHardwareFixture.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

// A computer interface with a computer-sound sensor on its first sound channel, whose driver records
// from a scripted sound recorder.
class ComputerSoundFixture : public VideoHardwareFixture
{
protected:
    static constexpr int SoundWaveId = 1;
    // The sound wave is the raw sample times 2^-15.
    static constexpr double WaveScale = 1.0 / 32768.0;

    void SetUp() override
    {
        VideoHardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        mComputer = mHub->GetComputerInterface();
        ASSERT_NE(mComputer, nullptr);
    }

    // The sound sensor on sound channel number 0, with its driver made for the format set now.
    OrvikSensor* AddSoundSensor(const QAudioFormat& format = ScriptedAudioRecorder::DefaultFormat())
    {
        mVideo->mAudioFormat = format;
        OrvikInterfaceChannel* channel = SoundChannel(0);
        OrvikSensor* sensor = mComputer->AddSensorToChannel(channel, ComputerInterface::SoundSensorId, false);
        EXPECT_NE(sensor, nullptr);
        return sensor;
    }
    OrvikInterfaceChannel* SoundChannel(int number) const
    {
        return mComputer->GetOrvikChannels().at(ComputerInterface::ChannelsPerKind + number);
    }
    static QAudioFormat Format(int bits, QAudioFormat::SampleType type, int channels = 1)
    {
        QAudioFormat format = ScriptedAudioRecorder::DefaultFormat();
        format.setSampleSize(bits);
        format.setSampleType(type);
        format.setChannelCount(channels);
        return format;
    }
    static QByteArray SignedRamp16(int first, int count)
    {
        QByteArray bytes(count * 2, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            qToLittleEndian<qint16>(qint16(first + i), bytes.data() + 2 * i);
        return bytes;
    }

    ComputerInterface* mComputer = nullptr;
};
