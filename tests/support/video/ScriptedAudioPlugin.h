#pragma once
#include <QAudioSystemPlugin>

// The Qt audio plug-in of the scripted sound system, built into the test programs that use it
// (registered with the static plug-ins): it lists the scripted inputs and no outputs. Main thread only.
class ScriptedAudioPlugin : public QAudioSystemPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.audiosystemfactory/5.0" FILE "ScriptedAudioPlugin.json")

public:
    explicit ScriptedAudioPlugin(QObject* parent = nullptr);

    QList<QByteArray> availableDevices(QAudio::Mode mode) const override;
    QAbstractAudioInput* createInput(const QByteArray& device) override;
    QAbstractAudioOutput* createOutput(const QByteArray& device) override;
    QAbstractAudioDeviceInfo* createDeviceInfo(const QByteArray& device, QAudio::Mode mode) override;
};
