#pragma once
#include <QtMultimedia/qaudiosystem.h>

// What one input of the scripted sound system tells Qt Multimedia about the formats it takes, read
// from the inputs the test set when Qt asks. Main thread only.
class ScriptedAudioDeviceInfo : public QAbstractAudioDeviceInfo
{
public:
    explicit ScriptedAudioDeviceInfo(const QString& deviceName);

    QAudioFormat preferredFormat() const override;
    bool isFormatSupported(const QAudioFormat& format) const override;
    QString deviceName() const override { return mDeviceName; }
    QStringList supportedCodecs() override;
    QList<int> supportedSampleRates() override;
    QList<int> supportedChannelCounts() override;
    QList<int> supportedSampleSizes() override;
    QList<QAudioFormat::Endian> supportedByteOrders() override;
    QList<QAudioFormat::SampleType> supportedSampleTypes() override;

private:
    QString mDeviceName;
};
