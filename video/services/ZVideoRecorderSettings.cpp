/*
 * Carries a recorder's state to and from three places: the application settings, which hold
 * defaults for new recordings; an XML element, which holds one saved recorder; and a memento in
 * memory. LoadSettings and SaveSettings work on the settings group, Save and Load on the element.
 * Numbers read from outside are checked before use, and a bad one is replaced by a default with a
 * warning instead of ending the load. Devices are stored by name, in the element also by id, and
 * turning names back into ids needs the enumerator.
 */
#include "video/services/ZVideoRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/VRecorderMemento.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>

#include <cmath>

namespace OrvikVideo {

namespace {

using namespace VideoRecorderSettingsKeys;

const QString VCompressionNameKey = QStringLiteral("VCompressionDeviceName");
// ChooseDevices reads the camera and microphone names back under these same two strings, which it
// defines for itself, so a change here has to be made there as well.
const QString SavedCameraNameKey = QStringLiteral("VideoDeviceName");
const QString SavedMicrophoneNameKey = QStringLiteral("AudioDeviceName");
const QString FrameRateKey = QStringLiteral("FrameRate");

// These names are the stored form of a recorder. Renaming one makes its value unreadable in
// elements that were saved before.
const QString RecorderIdAttribute = QStringLiteral("ID");
const QString VideoDeviceIdAttribute = QStringLiteral("VideoDeviceID");
const QString AudioDeviceIdAttribute = QStringLiteral("AudioDeviceID");
const QString VCompressionIdAttribute = QStringLiteral("VCompressionDeviceID");
const QString VideoDeviceAttribute = QStringLiteral("VideoDevice");
const QString AudioDeviceAttribute = QStringLiteral("AudioDevice");
const QString VCompressionAttribute = QStringLiteral("VideoCompression");
const QString CaptureFileNameAttribute = QStringLiteral("CaptureFileName");
const QString FileExtensionAttribute = QStringLiteral("FileExtension");
const QString RecorderVolumeAttribute = QStringLiteral("Volume");
const QString AutoNumberCountAttributeName = QStringLiteral("AutoNumberCount");
const QString AutoNumberEnabledAttribute = QStringLiteral("AutoNumberEnabled");
const QString FrameRateAttribute = QStringLiteral("FrameRate");
const QString FrameHeightAttribute = QStringLiteral("FrameHeight");
const QString FrameWidthAttribute = QStringLiteral("FrameWidth");
const QString CaptureAudioAttribute = QStringLiteral("CaptureAudio");
const QString PreviewEnabledAttribute = QStringLiteral("PreviewEnabled");
const QString RecorderMutedAttribute = QStringLiteral("IsMuted");
const QString FirstFrameTimeAttribute = QStringLiteral("FirstFrameTime");

QString BoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Enters the group unless it is the current one; leaves it again on destruction.
class RecorderGroupScope
{
public:
    // QSettings groups nest, so entering the group a second time would look for the keys one level
    // too deep. The check lets the reading helpers be called both from inside the group and from
    // the top level. The settings object must outlive the scope.
    explicit RecorderGroupScope(QSettings& settings)
        : mSettings(settings)
        , mEntered(settings.group() != VideoRecorderGroup)
    {
        if (mEntered)
            settings.beginGroup(VideoRecorderGroup);
    }
    ~RecorderGroupScope()
    {
        if (mEntered)
            mSettings.endGroup();
    }

private:
    QSettings& mSettings;
    // Remembers whether this scope did the entering, so that the destructor never closes a group
    // opened by the caller.
    bool mEntered;
};

bool IsAcceptableRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0 && rate <= ZVideoRecorder::MaxFrameRate;
}

} // namespace

// Turns the stored compressor name into an id. A missing, empty or "NONE" name is replaced by the
// leading entry from the defaults before the lookup. Without an enumerator the result is a null
// id. ChooseDevices calls this when the caller asks for the default compressor.
QUuid ZVideoRecorder::ReadDefaultVCompression(QSettings& settings)
{
    const RecorderGroupScope scope(settings);
    const QString none = AVDefaults::Instance()->mLeadingEntryNames[DeviceType::VCompression];
    QString name = settings.value(VCompressionNameKey, none).toString();
    if (name.isEmpty() || name == QLatin1String("NONE"))
        name = none;
    return mEnumerator ? mEnumerator->FindDeviceByDisplayName(name, DeviceType::VCompression) : QUuid();
}

// The quality runs from 0 to 1, both included. A value outside is not clamped: 1.5 yields the
// default, not 1. A missing key yields the default without a warning, provided the default itself
// lies in range.
double ZVideoRecorder::ReadCompressionQuality(QSettings& settings)
{
    const RecorderGroupScope scope(settings);
    const double fallback = AVDefaults::Instance()->mVideoCompressionQuality;
    bool ok = false;
    const double quality = settings.value(VideoCompressionQualityKey, fallback).toDouble(&ok);
    if (!ok || !std::isfinite(quality) || quality < 0.0 || quality > 1.0) {
        qWarning().noquote() << QStringLiteral(
            "ZVideoRecorder: compression quality \"%1\" out of range, %2 used")
                                    .arg(settings.value(VideoCompressionQualityKey).toString())
                                    .arg(fallback);
        return fallback;
    }
    return quality;
}

// Both dimensions must lie between 1 and MaxFrameDimension. On failure size is left untouched, and
// LoadSettings relies on this by filling it with the defaults beforehand. One bad number rejects
// the pair, so 0x480 does not keep its 480.
bool ZVideoRecorder::FrameSizeFromOutside(int width, int height, QSize& size) const
{
    if (width <= 0 || height <= 0 || width > MaxFrameDimension || height > MaxFrameDimension)
        return false;
    size = QSize(width, height);
    return true;
}

// Rate and size go straight into the members, without the change signals and without a look at the
// format list. Fitting them to the formats is left to ValidateFrameSettings.
void ZVideoRecorder::LoadSettings()
{
    const AVDefaults* defaults = AVDefaults::Instance();
    ZSettings settings;
    // Called before the group is entered; the helper enters and leaves the group by itself.
    mVCompressionID = ReadDefaultVCompression(settings);
    settings.beginGroup(VideoRecorderGroup);
    const int defaultVolume = int(defaults->mCaptureVolume);
    const int volume = settings.ReadInt(CaptureVolumeKey, defaultVolume);
    if (volume < 0 || volume > 100)
        qWarning().noquote() << QStringLiteral("ZVideoRecorder: capture volume %1 out of range, %2 used")
                                    .arg(volume)
                                    .arg(defaultVolume);
    // An out-of-range volume becomes the default, not the nearest limit: 130 does not turn into
    // 100.
    SetVolume(volume < 0 || volume > 100 ? defaultVolume : volume);
    SetMuted(settings.ReadBool(CaptureMutingKey, defaults->mCaptureMuted));
    mCaptureClosedCaptions = settings.ReadBool(CaptureCCKey, defaults->mCaptureClosedCaptions);
    mWantPreview = settings.ReadBool(WantPreviewKey, defaults->mWantPreview);
    // The rate is read as text so that the warning can quote exactly what was stored when it is
    // not a usable number.
    const QString rateText = settings.ReadText(FrameRateKey, QString::number(ZFrameRate::DefaultRate));
    bool ok = false;
    const double rate = rateText.toDouble(&ok);
    if (ok && IsAcceptableRate(rate)) {
        mFrameRate = ZFrameRate(rate);
    } else {
        qWarning().noquote() << QStringLiteral("ZVideoRecorder: frame rate \"%1\" out of range, %2 used")
                                    .arg(rateText)
                                    .arg(ZFrameRate::DefaultRate);
        mFrameRate = ZFrameRate(ZFrameRate::DefaultRate);
    }
    const int width = settings.ReadInt(FrameSizeWidthKey, int(defaults->mFrameWidth));
    const int height = settings.ReadInt(FrameSizeHeightKey, int(defaults->mFrameHeight));
    // Starts as the default size because a rejected pair leaves it unchanged; the warning then
    // prints the size really used.
    QSize size(int(defaults->mFrameWidth), int(defaults->mFrameHeight));
    if (!FrameSizeFromOutside(width, height, size))
        qWarning().noquote() << QStringLiteral("ZVideoRecorder: frame size %1x%2 out of range, %3x%4 used")
                                    .arg(width)
                                    .arg(height)
                                    .arg(size.width())
                                    .arg(size.height());
    *mFrameSize = size;
    settings.endGroup();
}

// Gathers the values as key and text pairs, which SaveSettings writes in this order. The keys must
// stay those that LoadSettings reads, or saved values would not come back.
QList<QPair<QString, QString>> ZVideoRecorder::SettingsEntries() const
{
    QList<QPair<QString, QString>> entries;
    entries.append({ GetSettingsLabelKey(), GetSettingsLabelText() });
    // Without an enumerator the name is empty, but the entry is still listed.
    const auto name = [this](const QUuid& device, int kind) {
        return mEnumerator ? mEnumerator->GetDeviceName(device, kind) : QString();
    };
    entries.append({ SavedCameraNameKey, name(mCameraID, DeviceType::Video) });
    entries.append({ SavedMicrophoneNameKey, name(mMicrophoneID, DeviceType::Audio) });
    entries.append({ VCompressionNameKey, name(mVCompressionID, DeviceType::VCompression) });
    entries.append({ FrameRateKey, XmlDoubleText(mFrameRate.Value()) });
    entries.append({ FrameSizeHeightKey, QString::number(mFrameSize->height()) });
    entries.append({ FrameSizeWidthKey, QString::number(mFrameSize->width()) });
    entries.append({ CaptureVolumeKey, QString::number(GetVolume()) });
    entries.append({ CaptureMutingKey, BoolText(IsMuted()) });
    entries.append({ CaptureCCKey, BoolText(mCaptureClosedCaptions) });
    entries.append({ WantPreviewKey, BoolText(mWantPreview) });
    return entries;
}

void ZVideoRecorder::SaveSettings()
{
    ZSettings settings;
    settings.beginGroup(VideoRecorderGroup);
    for (const auto& entry : SettingsEntries()) {
        // An empty key (texts not set at start-up) is no key at all.
        if (!entry.first.isEmpty())
            settings.setValue(entry.first, entry.second);
    }
    settings.endGroup();
}

// Writes both the id and the name of each device. Load tries the id first and needs the name only
// when the id is missing or cannot be parsed.
void ZVideoRecorder::Save(QDomElement& element)
{
    const auto name = [this](const QUuid& device, int kind) {
        return mEnumerator ? mEnumerator->GetDeviceName(device, kind) : QString();
    };
    element.setAttribute(RecorderIdAttribute, mEUID.toString());
    element.setAttribute(VideoDeviceIdAttribute, mCameraID.toString());
    element.setAttribute(AudioDeviceIdAttribute, mMicrophoneID.toString());
    element.setAttribute(VCompressionIdAttribute, mVCompressionID.toString());
    element.setAttribute(VideoDeviceAttribute, name(mCameraID, DeviceType::Video));
    element.setAttribute(AudioDeviceAttribute, name(mMicrophoneID, DeviceType::Audio));
    element.setAttribute(VCompressionAttribute, name(mVCompressionID, DeviceType::VCompression));
    // Only the last folder and the file name are stored, so "/media/clips/a.avi" becomes
    // "clips/a.avi". The empty name is handled apart because joining the parts would still give it
    // a slash.
    const QFileInfo file(mCaptureFileName);
    element.setAttribute(CaptureFileNameAttribute,
        mCaptureFileName.isEmpty() ? QString() : file.dir().dirName() + QLatin1Char('/') + file.fileName());
    element.setAttribute(FileExtensionAttribute, GetFileExtension());
    XmlWriteIntAttribute(element, RecorderVolumeAttribute, GetVolume());
    XmlWriteIntAttribute(element, AutoNumberCountAttributeName, mAutoNumberCount);
    XmlWriteBoolAttribute(element, AutoNumberEnabledAttribute, mAutoNumberEnabled);
    XmlWriteDoubleAttribute(element, FrameRateAttribute, mFrameRate.Value());
    XmlWriteIntAttribute(element, FrameHeightAttribute, mFrameSize->height());
    XmlWriteIntAttribute(element, FrameWidthAttribute, mFrameSize->width());
    XmlWriteBoolAttribute(element, CaptureAudioAttribute, mCaptureAudio);
    XmlWriteBoolAttribute(element, PreviewEnabledAttribute, mWantPreview);
    XmlWriteBoolAttribute(element, RecorderMutedAttribute, IsMuted());
    // No frame yet: nothing to line a movie up with, so nothing is written.
    if (mFirstFrameTime.isValid())
        element.setAttribute(FirstFrameTimeAttribute, QString::number(mFirstFrameTime.toSecsSinceEpoch()));
}

// Devices are connected only if the recorder is not connected yet; the remaining values are
// applied in either case. The result of Connect does not stop the load.
void ZVideoRecorder::Load(QDomElement& element)
{
    const AVDefaults* defaults = AVDefaults::Instance();
    mLostDeviceCount = 0;
    // QUuid gives a null id for a missing or malformed text, which is what sends the loop below to
    // the saved name.
    if (!IsConnected() && mEnumerator) {
        // Saved names reach the device lists only through the enumerator's lookup.
        const QUuid saved[3] = { QUuid(element.attribute(VideoDeviceIdAttribute)),
            QUuid(element.attribute(AudioDeviceIdAttribute)),
            QUuid(element.attribute(VCompressionIdAttribute)) };
        const QString names[3] = { VideoDeviceAttribute, AudioDeviceAttribute, VCompressionAttribute };
        const int kinds[3] = { DeviceType::Video, DeviceType::Audio, DeviceType::VCompression };
        // All three ids are worked out before Connect, which takes them together in the order
        // camera, microphone, compressor.
        QUuid devices[3];
        for (int i = 0; i < 3; ++i) {
            devices[i] = saved[i].isNull()
                ? mEnumerator->FindOrCreateDeviceByName(element.attribute(names[i]), kinds[i])
                : saved[i];
        }
        Connect(devices[0], devices[1], devices[2]);
    }
    UpdateFileKind();
    mCaptureFileName = DefaultCaptureFileName();

    const int defaultVolume = int(defaults->mCaptureVolume);
    int volume = defaultVolume;
    // A missing volume quietly gives the default. One that is present but unreadable or outside 0
    // to 100, such as "150", also gives the default, with a warning.
    if (element.hasAttribute(RecorderVolumeAttribute)) {
        bool ok = false;
        volume = XmlIntAttributeOr(element, RecorderVolumeAttribute, defaultVolume, &ok);
        if (!ok || volume < 0 || volume > 100) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoRecorder: saved volume \"%1\" out of range, %2 used")
                                        .arg(element.attribute(RecorderVolumeAttribute))
                                        .arg(defaultVolume);
            volume = defaultVolume;
        }
    }
    SetVolume(volume);
    bool ok = false;
    const int count = XmlIntAttributeOr(element, AutoNumberCountAttributeName, 0, &ok);
    // The warning is limited to an attribute that is present, so an element without a count loads
    // quietly. A saved "-3" warns and the count becomes 0.
    if (element.hasAttribute(AutoNumberCountAttributeName) && (!ok || count < 0))
        qWarning().noquote() << QStringLiteral(
            "ZVideoRecorder: saved file number \"%1\" out of range, 0 used")
                                    .arg(element.attribute(AutoNumberCountAttributeName));
    mAutoNumberCount = ok && count >= 0 ? count : 0;
    XmlReadBoolAttribute(element, AutoNumberEnabledAttribute, mAutoNumberEnabled);
    XmlReadBoolAttribute(element, PreviewEnabledAttribute, mWantPreview);
    bool muted = defaults->mCaptureMuted;
    XmlReadBoolAttribute(element, RecorderMutedAttribute, muted);
    SetMuted(muted);
    bool timeOk = false;
    // Whole seconds since the epoch, read as UTC. A missing attribute is an empty text and fails
    // to parse, so the time already held stays.
    const qint64 seconds = element.attribute(FirstFrameTimeAttribute).toLongLong(&timeOk);
    if (timeOk)
        mFirstFrameTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// The caller receives a plain pointer to a new object, and nothing here keeps it, so deleting it
// falls to the receiver. FillMemento is called first, then the video values are added. The frame
// size is read through its pointer, so the memento holds the size of this moment.
MRecorderMemento* ZVideoRecorder::CreateMemento()
{
    auto* memento = new VRecorderMemento();
    FillMemento(*memento);
    memento->mFrameSize = *mFrameSize;
    memento->mFrameRate = mFrameRate;
    memento->mBrightness = mBrightness;
    memento->mContrast = mContrast;
    memento->mHue = mHue;
    memento->mSaturation = mSaturation;
    memento->mAspectRatioMode = mAspectRatioMode;
    memento->mCaptureAudio = mCaptureAudio;
    memento->mCaptureClosedCaptions = mCaptureClosedCaptions;
    return memento;
}

// The memento does the restoring itself, so its own type decides which values return. A null
// memento changes nothing, and the object is not deleted here.
void ZVideoRecorder::RestoreMemento(MRecorderMemento* memento)
{
    if (memento)
        memento->Restore(*this);
}

} // namespace OrvikVideo
