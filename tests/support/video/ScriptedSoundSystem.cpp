/*
 * Keeps two process-wide lists: the inputs a test describes, and the opened inputs that exist now.
 * Find and Takes answer from the first by name, and OpenedInputs filters the second. The remaining
 * helpers build typical descriptions and convert sample bytes. Nothing here locks the lists.
 */
#include "tests/support/video/ScriptedSoundSystem.h"

#include "tests/support/video/ScriptedAudioInput.h"

#include <QtEndian>
#include <QtPlugin>

// Qt Multimedia finds the scripted inputs among its audio plug-ins in every program that uses them.
Q_IMPORT_PLUGIN(ScriptedAudioPlugin)

namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
QVector<ScriptedSoundSystem::Input>& ScriptedInputs()
{
    static QVector<ScriptedSoundSystem::Input> inputs;
    return inputs;
}

// These pointers are not owned; an input must unregister before it is destroyed, or OpenedInputs
// would read a dead object.
QVector<ScriptedAudioInput*>& LivingInputs()
{
    static QVector<ScriptedAudioInput*> inputs;
    return inputs;
}

} // namespace

ScriptedSoundSystem::Input ScriptedSoundSystem::Microphone(const QString& name)
{
    Input input;
    input.mName = name;
    // The byte order is not set here and keeps its little-endian default.
    input.mRates = { 8000, 11025, 22050, 44100 };
    input.mChannelCounts = { 1 };
    input.mSampleSizes = { 16 };
    input.mSampleTypes = { QAudioFormat::SignedInt };
    return input;
}

ScriptedSoundSystem::Input ScriptedSoundSystem::StereoFloatMicrophone(
    const QString& name, const QList<int>& rates)
{
    Input input;
    input.mName = name;
    input.mRates = rates;
    input.mChannelCounts = { 2 };
    input.mSampleSizes = { 32 };
    input.mSampleTypes = { QAudioFormat::Float };
    return input;
}

QByteArray ScriptedSoundSystem::FloatBytes(const std::vector<float>& samples)
{
    // Uninitialised memory is fine because the loop fills all of it: three samples take 12 bytes,
    // written at 0, 4 and 8.
    QByteArray bytes(int(samples.size() * sizeof(float)), Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<float>(samples[i], bytes.data() + i * sizeof(float));
    return bytes;
}

std::vector<qint16> ScriptedSoundSystem::Signed16Samples(const QByteArray& bytes)
{
    std::vector<qint16> samples;
    // An odd last byte is dropped: 5 bytes give two samples, read at 0 and 2.
    for (int at = 0; at + 1 < bytes.size(); at += 2)
        samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + at));
    return samples;
}

void ScriptedSoundSystem::SetInputs(const QVector<Input>& inputs)
{
    ScriptedInputs() = inputs;
}

QVector<ScriptedSoundSystem::Input> ScriptedSoundSystem::Inputs()
{
    return ScriptedInputs();
}

const ScriptedSoundSystem::Input* ScriptedSoundSystem::Find(const QString& name)
{
    // The first of several equal names wins. The pointer leads into the list itself, so use it
    // before SetInputs replaces the contents.
    for (const Input& input : ScriptedInputs()) {
        if (input.mName == name)
            return &input;
    }
    return nullptr;
}

bool ScriptedSoundSystem::Takes(const QString& name, const QAudioFormat& format)
{
    const Input* input = Find(name);
    // Every part has to match, and an unknown name takes nothing. An input from Microphone takes
    // 44100 Hz mono but refuses 48000 Hz.
    return input && format.codec() == QLatin1String("audio/pcm")
        && input->mRates.contains(format.sampleRate())
        && input->mChannelCounts.contains(format.channelCount())
        && input->mSampleSizes.contains(format.sampleSize())
        && input->mSampleTypes.contains(format.sampleType())
        && input->mByteOrders.contains(format.byteOrder());
}

QVector<ScriptedAudioInput*> ScriptedSoundSystem::OpenedInputs(const QString& name)
{
    QVector<ScriptedAudioInput*> opened;
    for (ScriptedAudioInput* input : qAsConst(LivingInputs())) {
        if (input->GetDeviceName() == name)
            opened.append(input);
    }
    return opened;
}

void ScriptedSoundSystem::Register(ScriptedAudioInput* input)
{
    // Appending keeps the oldest first, the order OpenedInputs passes on.
    LivingInputs().append(input);
}

void ScriptedSoundSystem::Unregister(ScriptedAudioInput* input)
{
    LivingInputs().removeAll(input);
}
