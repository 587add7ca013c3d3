/*
 * Moves the audio recorder's choices to and from three stores: the application settings, an XML
 * element and a memento. The settings hold device names, while the element holds ids and names, so
 * Load can fall back to a name when an id is missing. Volumes from the settings and the element
 * pass the same range check before SetVolume. Load depends on its order: devices first, then the
 * file kind, then the capture file name that is built from both.
 */
#include "video/services/ZAudioRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/ARecorderMemento.h"
#include "video/services/IAVDeviceEnumerator.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>

namespace OrvikVideo {

namespace {

namespace AudioKeys {
// SaveSettings and LoadSettings meet only through these texts, so after a change here the stored
// values are no longer found and the defaults apply.
const QString Group = QStringLiteral("AudioRecorder");
const QString VideoDeviceName = QStringLiteral("VideoDeviceName");
const QString AudioDeviceName = QStringLiteral("AudioDeviceName");
const QString VCompressionDeviceName = QStringLiteral("VCompressionDeviceName");
const QString CaptureVolume = QStringLiteral("CaptureVolume");
const QString CaptureMuting = QStringLiteral("CaptureMuting");
const QString WantPreview = QStringLiteral("WantPreview");

// Attribute names of the XML element, a set apart from the settings keys: the volume is
// CaptureVolume there and Volume here. Elements already saved depend on these texts.
const QString Id = QStringLiteral("ID");
const QString VideoDeviceId = QStringLiteral("VideoDeviceID");
const QString AudioDeviceId = QStringLiteral("AudioDeviceID");
const QString VCompressionId = QStringLiteral("VCompressionDeviceID");
const QString VideoDevice = QStringLiteral("VideoDevice");
const QString AudioDevice = QStringLiteral("AudioDevice");
const QString VideoCompression = QStringLiteral("VideoCompression");
const QString CaptureFileName = QStringLiteral("CaptureFileName");
const QString FileExtension = QStringLiteral("FileExtension");
const QString Volume = QStringLiteral("Volume");
const QString AutoNumberCount = QStringLiteral("AutoNumberCount");
const QString AutoNumberEnabled = QStringLiteral("AutoNumberEnabled");
const QString PreviewEnabled = QStringLiteral("PreviewEnabled");
const QString IsMuted = QStringLiteral("IsMuted");
const QString FirstFrameTime = QStringLiteral("FirstFrameTime");
} // namespace AudioKeys

QString AudioBoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A volume from a file or the settings: 0 to 100, else the default with a log line.
int AudioVolumeFromOutside(const QString& text, int fallback)
{
    // toInt clears ok for empty, non-numeric and overflowing text; the range test then catches
    // numbers such as -5 or 130. With a fallback of 80, "130" is logged and gives 80, while "0"
    // and "100" pass.
    bool ok = false;
    const int volume = text.toInt(&ok);
    if (ok && volume >= 0 && volume <= 100)
        return volume;
    qWarning().noquote() << QStringLiteral("ZAudioRecorder: volume \"%1\" out of range, %2 used")
                                .arg(text.left(64))
                                .arg(fallback);
    return fallback;
}

} // namespace

// Looks the saved compression device up by display name, or by the list's leading entry when the
// setting is missing, empty or NONE. Without an enumerator the result is NullDeviceUID.
QUuid ZAudioRecorder::ReadDefaultACompression(QSettings& settings)
{
    // Entering the group twice would read below AudioRecorder/AudioRecorder. LoadSettings calls
    // this before it opens the group, so the group is opened and closed again here; a caller
    // already inside it keeps its position.
    const bool enter = settings.group() != AudioKeys::Group;
    if (enter)
        settings.beginGroup(AudioKeys::Group);
    const QString none = AVDefaults::Instance()->mLeadingEntryNames[DeviceType::VCompression];
    QString name = settings.value(AudioKeys::VCompressionDeviceName, none).toString();
    if (name.isEmpty() || name == QLatin1String("NONE"))
        name = none;
    QUuid found = NullDeviceUID;
    if (mEnumerator)
        found = mEnumerator->FindDeviceByDisplayName(name, DeviceType::VCompression);
    if (enter)
        settings.endGroup();
    return found;
}

void ZAudioRecorder::LoadSettings()
{
    const AVDefaults* defaults = AVDefaults::Instance();
    ZSettings settings;
    mVCompressionID = ReadDefaultACompression(settings);
    settings.beginGroup(AudioKeys::Group);
    const int defaultVolume = int(defaults->mCaptureVolume);
    // A missing entry yields the default as text, so stored and default volumes take the same path
    // through the check.
    SetVolume(AudioVolumeFromOutside(
        settings.ReadText(AudioKeys::CaptureVolume, QString::number(defaultVolume)), defaultVolume));
    SetMuted(settings.ReadBool(AudioKeys::CaptureMuting, defaults->mCaptureMuted));
    mWantPreview = settings.ReadBool(AudioKeys::WantPreview, defaults->mWantPreview);
    settings.endGroup();
}

// Device names are empty without an enumerator; ReadDefaultACompression later treats an empty name
// as the leading entry.
QList<QPair<QString, QString>> ZAudioRecorder::SettingsEntries() const
{
    const auto name = [this](const QUuid& device, int kind) {
        return mEnumerator ? mEnumerator->GetDeviceName(device, kind) : QString();
    };
    return { { AudioKeys::VideoDeviceName, name(mCameraID, DeviceType::Video) },
        { AudioKeys::AudioDeviceName, name(mMicrophoneID, DeviceType::Audio) },
        { AudioKeys::VCompressionDeviceName, name(mVCompressionID, DeviceType::VCompression) },
        { AudioKeys::CaptureVolume, QString::number(GetVolume()) },
        { AudioKeys::CaptureMuting, AudioBoolText(IsMuted()) },
        { AudioKeys::WantPreview, AudioBoolText(mWantPreview) } };
}

void ZAudioRecorder::SaveSettings()
{
    ZSettings settings;
    settings.beginGroup(AudioKeys::Group);
    for (const auto& entry : SettingsEntries())
        settings.setValue(entry.first, entry.second);
    settings.endGroup();
}

// Writes each device as id and as name: Load prefers the id and turns to the name only when the id
// is null.
void ZAudioRecorder::Save(QDomElement& element)
{
    const auto name = [this](const QUuid& device, int kind) {
        return mEnumerator ? mEnumerator->GetDeviceName(device, kind) : QString();
    };
    element.setAttribute(AudioKeys::Id, mEUID.toString());
    element.setAttribute(AudioKeys::VideoDeviceId, mCameraID.toString());
    element.setAttribute(AudioKeys::AudioDeviceId, mMicrophoneID.toString());
    element.setAttribute(AudioKeys::VCompressionId, mVCompressionID.toString());
    element.setAttribute(AudioKeys::VideoDevice, name(mCameraID, DeviceType::Video));
    element.setAttribute(AudioKeys::AudioDevice, name(mMicrophoneID, DeviceType::Audio));
    element.setAttribute(AudioKeys::VideoCompression, name(mVCompressionID, DeviceType::VCompression));
    const QFileInfo file(mCaptureFileName);
    // Only the last folder and the file name are stored: /data/exp/videos/clip.avi becomes
    // videos/clip.avi. An empty name needs its own branch, since the concatenation would still
    // produce a slash.
    element.setAttribute(AudioKeys::CaptureFileName,
        mCaptureFileName.isEmpty() ? QString() : file.dir().dirName() + QLatin1Char('/') + file.fileName());
    element.setAttribute(AudioKeys::FileExtension, GetFileExtension());
    XmlWriteIntAttribute(element, AudioKeys::Volume, GetVolume());
    XmlWriteIntAttribute(element, AudioKeys::AutoNumberCount, mAutoNumberCount);
    XmlWriteBoolAttribute(element, AudioKeys::AutoNumberEnabled, mAutoNumberEnabled);
    XmlWriteBoolAttribute(element, AudioKeys::IsMuted, IsMuted());
    // Whole seconds are stored, so a fraction is lost, and Load gives the time back in UTC. An
    // invalid time leaves the attribute out.
    if (mFirstFrameTime.isValid())
        element.setAttribute(AudioKeys::FirstFrameTime, QString::number(mFirstFrameTime.toSecsSinceEpoch()));
}

void ZAudioRecorder::Load(QDomElement& element)
{
    const AVDefaults* defaults = AVDefaults::Instance();
    mLostDeviceCount = 0;
    // A recorder with a connected camera or microphone keeps its devices; the other attributes
    // below still apply to it.
    if (!IsConnected() && mEnumerator) {
        // The three arrays run in parallel: index i means the same device in each, in the order
        // Connect takes them.
        const QString ids[3]
            = { AudioKeys::VideoDeviceId, AudioKeys::AudioDeviceId, AudioKeys::VCompressionId };
        const QString names[3]
            = { AudioKeys::VideoDevice, AudioKeys::AudioDevice, AudioKeys::VideoCompression };
        const int kinds[3] = { DeviceType::Video, DeviceType::Audio, DeviceType::VCompression };
        QUuid devices[3];
        for (int i = 0; i < 3; ++i) {
            // QUuid turns missing or malformed text into the null id, which selects the lookup by
            // name; another id is used as saved.
            const QUuid saved(element.attribute(ids[i]));
            // Saved names reach the device lists only through the enumerator's lookup.
            devices[i] = saved.isNull()
                ? mEnumerator->FindOrCreateDeviceByName(element.attribute(names[i]), kinds[i])
                : saved;
        }
        Connect(devices[0], devices[1], devices[2]);
    }
    // Has to follow Connect, because the default name contains the camera's name; the file kind
    // comes first because it decides the extension.
    mFileKind = ChooseFileKind();
    mCaptureFileName = DefaultCaptureFileName();

    const int defaultVolume = int(defaults->mCaptureVolume);
    // A missing attribute takes the default silently; only a present one is checked, and logged
    // when unusable.
    SetVolume(element.hasAttribute(AudioKeys::Volume)
            ? AudioVolumeFromOutside(element.attribute(AudioKeys::Volume), defaultVolume)
            : defaultVolume);
    bool ok = false;
    const int count = element.attribute(AudioKeys::AutoNumberCount).toInt(&ok);
    // A missing, unreadable or negative count becomes 0, so the next advance tries number 1.
    mAutoNumberCount = ok && count >= 0 ? count : 0;
    XmlReadBoolAttribute(element, AudioKeys::AutoNumberEnabled, mAutoNumberEnabled);
    XmlReadBoolAttribute(element, AudioKeys::PreviewEnabled, mWantPreview);
    // Default and attribute meet in a local, so SetMuted runs once with the final value.
    bool muted = defaults->mCaptureMuted;
    XmlReadBoolAttribute(element, AudioKeys::IsMuted, muted);
    SetMuted(muted);
    bool timeOk = false;
    const qint64 seconds = element.attribute(AudioKeys::FirstFrameTime).toLongLong(&timeOk);
    if (timeOk)
        mFirstFrameTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// The caller receives a new object to which nothing here keeps a pointer. FillMemento copies the
// shared fields before the two audio fields are added.
MRecorderMemento* ZAudioRecorder::CreateMemento()
{
    auto* memento = new ARecorderMemento();
    FillMemento(*memento);
    memento->mAudioWindow = mAudioWindow;
    memento->mAudioFormat = mAudioFormat;
    return memento;
}

// Null leaves the recorder unchanged. The memento does the writing back and is not deleted here.
void ZAudioRecorder::RestoreMemento(MRecorderMemento* memento)
{
    if (memento)
        memento->Restore(*this);
}

} // namespace OrvikVideo
