#include "tests/support/video/ScriptedAudioPlugin.h"

#include "tests/support/video/ScriptedAudioDeviceInfo.h"
#include "tests/support/video/ScriptedAudioInput.h"
#include "tests/support/video/ScriptedSoundSystem.h"

ScriptedAudioPlugin::ScriptedAudioPlugin(QObject* parent)
    : QAudioSystemPlugin(parent)
{
}

QList<QByteArray> ScriptedAudioPlugin::availableDevices(QAudio::Mode mode) const
{
    QList<QByteArray> devices;
    if (mode != QAudio::AudioInput)
        return devices;
    for (const ScriptedSoundSystem::Input& input : ScriptedSoundSystem::Inputs())
        devices.append(input.mName.toUtf8());
    return devices;
}

QAbstractAudioInput* ScriptedAudioPlugin::createInput(const QByteArray& device)
{
    return new ScriptedAudioInput(QString::fromUtf8(device));
}

QAbstractAudioOutput* ScriptedAudioPlugin::createOutput(const QByteArray&)
{
    return nullptr;
}

QAbstractAudioDeviceInfo* ScriptedAudioPlugin::createDeviceInfo(const QByteArray& device, QAudio::Mode)
{
    return new ScriptedAudioDeviceInfo(QString::fromUtf8(device));
}
