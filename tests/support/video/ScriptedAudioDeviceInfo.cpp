#include "tests/support/video/ScriptedAudioDeviceInfo.h"

#include "tests/support/video/ScriptedSoundSystem.h"

ScriptedAudioDeviceInfo::ScriptedAudioDeviceInfo(const QString& deviceName)
    : mDeviceName(deviceName)
{
}

QAudioFormat ScriptedAudioDeviceInfo::preferredFormat() const
{
    QAudioFormat format;
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    if (!input || input->mRates.isEmpty() || input->mChannelCounts.isEmpty() || input->mSampleSizes.isEmpty()
        || input->mSampleTypes.isEmpty() || input->mByteOrders.isEmpty())
        return format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(input->mRates.first());
    format.setChannelCount(input->mChannelCounts.first());
    format.setSampleSize(input->mSampleSizes.first());
    format.setSampleType(input->mSampleTypes.first());
    format.setByteOrder(input->mByteOrders.first());
    return format;
}

bool ScriptedAudioDeviceInfo::isFormatSupported(const QAudioFormat& format) const
{
    return ScriptedSoundSystem::Takes(mDeviceName, format);
}

QStringList ScriptedAudioDeviceInfo::supportedCodecs()
{
    return ScriptedSoundSystem::Find(mDeviceName) ? QStringList { QStringLiteral("audio/pcm") }
                                                  : QStringList();
}

QList<int> ScriptedAudioDeviceInfo::supportedSampleRates()
{
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    return input ? input->mRates : QList<int>();
}

QList<int> ScriptedAudioDeviceInfo::supportedChannelCounts()
{
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    return input ? input->mChannelCounts : QList<int>();
}

QList<int> ScriptedAudioDeviceInfo::supportedSampleSizes()
{
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    return input ? input->mSampleSizes : QList<int>();
}

QList<QAudioFormat::Endian> ScriptedAudioDeviceInfo::supportedByteOrders()
{
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    return input ? input->mByteOrders : QList<QAudioFormat::Endian>();
}

QList<QAudioFormat::SampleType> ScriptedAudioDeviceInfo::supportedSampleTypes()
{
    const ScriptedSoundSystem::Input* input = ScriptedSoundSystem::Find(mDeviceName);
    return input ? input->mSampleTypes : QList<QAudioFormat::SampleType>();
}
