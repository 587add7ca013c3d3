#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

class ScriptedAudioInput;

// The computer's sound inputs as a test scripts them: a Qt audio plug-in built into the test program
// lists these inputs to Qt Multimedia (beside any real ones the machine has), says which formats each
// takes, and opens inputs that deliver the bytes the test gives them. Nothing is listed until a test
// sets inputs. Main thread only.
class ScriptedSoundSystem
{
public:
    // One sound input: its name and the parts of the formats it takes, each in the order it reports
    // them; its preferred format is made of the first of each.
    struct Input
    {
        QString mName;
        QList<int> mRates;
        QList<int> mChannelCounts;
        QList<int> mSampleSizes;
        QList<QAudioFormat::SampleType> mSampleTypes;
        QList<QAudioFormat::Endian> mByteOrders { QAudioFormat::LittleEndian };
    };

    // A microphone that takes mono signed 16-bit at 8000, 11025, 22050 and 44100 Hz.
    static Input Microphone(const QString& name);
    // A microphone that takes two channels of 32-bit float only, at the rates.
    static Input StereoFloatMicrophone(const QString& name, const QList<int>& rates);
    // Little-endian 32-bit floats, as such a microphone delivers its samples (channels interleaved).
    static QByteArray FloatBytes(const std::vector<float>& samples);
    // The signed 16-bit little-endian samples among the bytes.
    static std::vector<qint16> Signed16Samples(const QByteArray& bytes);
    // Replaces the listed inputs; the first is the system's default one.
    static void SetInputs(const QVector<Input>& inputs);
    static QVector<Input> Inputs();
    // The input of that name, if listed.
    static const Input* Find(const QString& name);
    // Whether the input of that name takes the format.
    static bool Takes(const QString& name, const QAudioFormat& format);

    // The inputs Qt opened on the device of that name that still exist, oldest first.
    static QVector<ScriptedAudioInput*> OpenedInputs(const QString& name);
    // Kept by each input while it exists.
    static void Register(ScriptedAudioInput* input);
    static void Unregister(ScriptedAudioInput* input);
};
