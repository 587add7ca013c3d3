#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"

#include "CrossPlatform/movie/ChangeCameraCommand.h"
#include "CrossPlatform/movie/ChangeMicrophoneCommand.h"
#include "CrossPlatform/movie/ChangeVCompressionCommand.h"
#include "CrossPlatform/movie/ExposureSettingCommand.h"
#include "CrossPlatform/movie/FrameParametersCommand.h"
#include "CrossPlatform/movie/RecordMutingCommand.h"
#include "CrossPlatform/movie/RecordVolumeCommand.h"
#include "CrossPlatform/movie/ResetExposureDefaultsCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoExposure.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QGraphicsWidget>
#include <QtDebug>

#include <cmath>
#include <limits>

using namespace OrvikVideo;

namespace {

constexpr int FrameSizeText = 10278;
constexpr int DeviceUndoTexts[] = { 10308, 10310, 10311 };
constexpr int ResetExposureText = 12886;
// The device kinds of the camera, microphone and compressor lists.
constexpr int DeviceKinds[] = { DeviceType::Video, DeviceType::Audio, DeviceType::VCompression };
const char* const ListProperties[] = { "FrameRateProperty", "FrameSizeProperty", "CameraProperty",
    "MicrophoneProperty", "CompressionProperty" };

int RoundRate(double value)
{
    return int(std::floor(value + 0.5));
}

// Drivers name devices; the panel shows the name as one line of plain text.
QString PlainDeviceName(QString name)
{
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator)
            character = QLatin1Char(' ');
    }
    return name;
}

} // namespace

OrvikVideo::IVideoRecorder* PropertyVideoRecorderAdapter::GetRecorder() const
{
    return mRecorder.data();
}

const char* const PropertyVideoRecorderAdapter::RateNotFoundLine
    = "OUCH! BuildFrameRateListDidn't find index";

// Table order of the panel: exposure, backlight compensation, brightness, contrast, gain, gamma,
// white balance; the value command ids are the level commands, the flag command follows each.
const std::array<PropertyVideoRecorderAdapter::Setting, ExposureParameters::GroupCount>
    PropertyVideoRecorderAdapter::Settings = { {
        { ExposureParameters::Exposure, ExposureParameters::AutoExposure, "ExposureProperty",
            "AutoExposureProperty", 12863, 12864, 12865, 49 },
        { ExposureParameters::BacklightComp, ExposureParameters::BacklightComp, "BacklightCompProperty",
            "AutoBacklightCompProperty", 12866, 12867, 12868, 51 },
        { ExposureParameters::Brightness, ExposureParameters::AutoBrightness, "BrightnessProperty",
            "AutoBrightnessProperty", 12869, 12870, 12871, 53 },
        { ExposureParameters::Contrast, ExposureParameters::AutoContrast, "ContrastProperty",
            "AutoContrastProperty", 12872, 12873, 12874, 55 },
        { ExposureParameters::Gain, ExposureParameters::Gain, "GainProperty", "AutoGainProperty", 12875,
            12876, 12877, 57 },
        { ExposureParameters::Gamma, ExposureParameters::Gamma, "GammaProperty", "AutoGammaProperty", 12878,
            12879, 12880, 59 },
        { ExposureParameters::WhiteBalance, ExposureParameters::AutoWhiteBalance, "WhiteBalanceProperty",
            "AutoWhiteBalanceProperty", 12881, 12882, 12883, 61 },
    } };

PropertyVideoRecorderAdapter::PropertyVideoRecorderAdapter(IVideoRecorder* recorder)
    : PropertyVideoRecorderAdapter(recorder, nullptr)
{
}

PropertyVideoRecorderAdapter::PropertyVideoRecorderAdapter(IVideoRecorder* recorder, VNVideoPlayer* display)
    : mDisplay(display)
{
    Attach(recorder);
}

PropertyVideoRecorderAdapter::~PropertyVideoRecorderAdapter()
{
    DisconnectRecorder();
    if (mInitConnected)
        disconnect(mInitConnected.data(), nullptr, this, nullptr);
    GiveUseBack();
}

void PropertyVideoRecorderAdapter::TakeUse()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    mHoldsUse = services && services->RetainVideoRecorder(mRecorder.data()) > 0;
    if (!mHoldsUse)
        qDebug() << "Recorder property panel: the video services do not share this recorder; no use is held";
}

void PropertyVideoRecorderAdapter::GiveUseBack()
{
    if (!mHoldsUse)
        return;
    mHoldsUse = false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr; services && mRecorder)
        services->ReleaseVideoRecorder(mRecorder.data());
}

void PropertyVideoRecorderAdapter::Attach(IVideoRecorder* recorder)
{
    mRecorder = recorder;
    if (!recorder)
        return;
    BuildAllLists();
    RefreshExposureSettings();
    blockSignals(false);
    ConnectRecorder();
    TakeUse();
}

void PropertyVideoRecorderAdapter::SetRecorder(IVideoRecorder* recorder)
{
    if (recorder && recorder == mRecorder.data())
        return;
    DisconnectRecorder();
    GiveUseBack();
    Attach(recorder);
}

void PropertyVideoRecorderAdapter::RefreshFromRecorder()
{
    if (!mRecorder)
        return;
    BuildFrameRateList();
    BuildFrameSizeList();
    BuildCameraList();
    BuildMicrophoneList();
    BuildCompressionList();
    emit ReinitializePropertyUI(this, "RecordVolumeProperty", true);
    emit ReinitializePropertyUI(this, "RecordMuteProperty", true);
    RefreshExposureSettings();
}

ZVideoRecorder* PropertyVideoRecorderAdapter::Recorder() const
{
    return qobject_cast<ZVideoRecorder*>(mRecorder.data());
}

IVideoExposure* PropertyVideoRecorderAdapter::Exposure() const
{
    return mRecorder ? mRecorder->GetExposure() : nullptr;
}

IAVDeviceEnumerator* PropertyVideoRecorderAdapter::Enumerator() const
{
    return mRecorder ? mRecorder->GetDeviceEnumerator() : nullptr;
}

QList<QPair<QObject*, int>> PropertyVideoRecorderAdapter::GetPropertyObjects()
{
    return { qMakePair(static_cast<QObject*>(this), 1) };
}

void PropertyVideoRecorderAdapter::ConnectRecorder()
{
    if (!mRecorder || mConnected)
        return;
    SwitchConnections(true);
    mConnected = true;
}

void PropertyVideoRecorderAdapter::DisconnectRecorder()
{
    if (mRecorder && mConnected)
        SwitchConnections(false);
    mConnected = false;
}

void PropertyVideoRecorderAdapter::SwitchConnections(bool on)
{
    using Self = PropertyVideoRecorderAdapter;
    IVideoRecorder* recorder = mRecorder.data();
    const auto wire = [on, this](auto* sender, auto signal, auto slot) {
        if (on)
            connect(sender, signal, this, slot);
        else
            disconnect(sender, signal, this, slot);
    };
    wire(recorder, &IMediaRecorder::NotifyCameraChanged, &Self::SlotCameraChanged);
    wire(recorder, &IMediaRecorder::NotifyMicrophoneChanged, &Self::SlotMicrophoneChanged);
    wire(recorder, &IMediaRecorder::NotifyVCompressionChanged, &Self::SlotVCompressionChanged);
    wire(recorder, &IVideoRecorder::NotifyFrameSizeChanged, &Self::SlotFrameSizeChanged);
    wire(recorder, &IVideoRecorder::NotifyFrameRateChanged, &Self::SlotFrameRateChanged);
    wire(recorder, &IMediaRecorder::NotifyVolumeChanged, &Self::SlotRecordVolumeChanged);
    wire(recorder, &IMediaRecorder::NotifyMutedChanged, &Self::SlotRecordMutingChanged);
    wire(this, &Self::ExposureDialogTriggered, &Self::SlotExposureDialogClicked);
    wire(this, &Self::AdvancedRecorderConfigurationTriggered,
        &Self::SlotAdvancedRecorderConfigurationTriggered);
    wire(this, &Self::AdvancedAudioRecorderConfigurationTriggered,
        &Self::SlotAdvancedAudioRecorderConfigurationTriggered);
    wire(this, &Self::AdvancedVCompressionConfigurationTriggered,
        &Self::SlotAdvancedVCompressionConfigurationTriggered);
    wire(this, &Self::SetExposureDefaultsTriggered, &Self::SlotSetExposureDefaultsClicked);
    wire(this, &Self::SaveRecorderDefaultsTriggered, &Self::SlotSaveRecorderDefaultsClicked);
    IVideoExposure* exposure = recorder->GetExposure();
    if (!exposure)
        return;
    // The completion notice stays once made, so a camera that finishes reading its controls later
    // still reaches the panel.
    if (on && mInitConnected != exposure) {
        if (mInitConnected)
            disconnect(mInitConnected.data(), nullptr, this, nullptr);
        connect(exposure, &IVideoExposure::InitComplete, this, &Self::SlotInitComplete);
        mInitConnected = exposure;
    }
    wire(exposure, &IVideoExposure::ValueChanged, &Self::SlotIntValueChanged);
    wire(exposure, &IVideoExposure::BoolValueChanged, &Self::SlotBoolValueChanged);
}

// --- lists -------------------------------------------------------------------------------------

QString PropertyVideoRecorderAdapter::FrameRateText(double rate)
{
    const int whole = RoundRate(rate);
    if (CompareWithTolerance(rate, whole, 0.005) != 0)
        return QStringLiteral("%1").arg(rate, 0, 'f', 2);
    return QString::number(whole);
}

QString PropertyVideoRecorderAdapter::FrameParametersText(const QSize& size, double rate)
{
    constexpr double Epsilon = std::numeric_limits<double>::epsilon();
    const bool whole
        = std::fabs(rate - std::floor(rate)) < Epsilon || std::fabs(std::ceil(rate) - rate) < Epsilon;
    const QString rateText = whole ? QString::number(RoundRate(rate)) : QString::number(rate, 'g', 6);
    return ZResourceManager::GetString(FrameParametersCommand::SizeAndRateText)
        .arg(size.width())
        .arg(size.height())
        .arg(rateText);
}

void PropertyVideoRecorderAdapter::BuildAllLists()
{
    BuildFrameRateList();
    BuildFrameSizeList();
    BuildCameraList();
    BuildCompressionList();
    BuildMicrophoneList();
}

void PropertyVideoRecorderAdapter::BuildFrameRateList()
{
    ZListType& list = mLists[RateList];
    list.SetNames({});
    list.SetIndex(-1);
    if (!mRecorder)
        return;
    const double current = mRecorder->GetFrameRate().Value();
    QStringList names;
    int index = -1;
    const QList<ZFrameRate> rates = mRecorder->GetFrameRates();
    for (const ZFrameRate& rate : rates) {
        names << FrameRateText(rate.Value());
        if (CompareWithTolerance(current, rate.Value(), 0.001) == 0)
            index = names.size() - 1;
    }
    // The panel then shows no choice; the recorder keeps its rate until the user picks one.
    if (!names.isEmpty() && index < 0)
        qDebug() << RateNotFoundLine;
    list.SetNames(names);
    list.SetIndex(index);
    emit ReinitializePropertyUI(this, ListProperties[RateList], true);
}

void PropertyVideoRecorderAdapter::BuildFrameSizeList()
{
    ZListType& list = mLists[SizeList];
    list.SetNames({});
    list.SetIndex(-1);
    if (!mRecorder)
        return;
    const QSize current = mRecorder->GetFrameSize();
    QStringList names;
    int index = -1;
    const QList<QSize> sizes = mRecorder->GetFrameSizes();
    for (const QSize& size : sizes) {
        if (size == current)
            index = names.size();
        names << ZResourceManager::GetString(FrameSizeText).arg(size.width()).arg(size.height());
    }
    list.SetNames(names);
    list.SetIndex(index);
    emit ReinitializePropertyUI(this, ListProperties[SizeList], true);
}

void PropertyVideoRecorderAdapter::BuildDeviceList(ListKind kind)
{
    ZListType& list = mLists[kind];
    list.SetNames({});
    list.SetIndex(-1);
    const int slot = kind - CameraList;
    mDeviceIds[slot].clear();
    IAVDeviceEnumerator* enumerator = Enumerator();
    if (!mRecorder || !enumerator)
        return;
    const int deviceKind = DeviceKinds[slot];
    const QUuid current = kind == CameraList ? mRecorder->GetCameraID()
        : kind == MicrophoneList             ? mRecorder->GetMicrophoneID()
                                             : mRecorder->GetVCompressionID();
    const QString currentName = enumerator->GetDeviceDisplayName(current, deviceKind);
    QStringList names;
    int index = -1;
    auto* records = dynamic_cast<ZAVDeviceEnumerator*>(enumerator);
    const AVDeviceList devices = enumerator->GetDeviceList(deviceKind, true);
    for (const AVDeviceInfo& device : devices) {
        // A removed camera stays listed only while the recorder still names it; a movie's stand-in is no
        // camera.
        if (kind == CameraList && device.GetUID() != current
            && (device.mStatus == DeviceStatus::Removed || (records && records->IsStandIn(device.GetUID()))))
            continue;
        const QString name = device.GetDisplayName();
        if (name == currentName)
            index = names.size();
        names << PlainDeviceName(name);
        mDeviceIds[slot] << device.GetUID();
    }
    list.SetNames(names);
    list.SetIndex(index);
    emit ReinitializePropertyUI(this, ListProperties[kind], true);
}

// --- writes ------------------------------------------------------------------------------------

bool PropertyVideoRecorderAdapter::StoreListWrite(ListKind kind, const ZListType& value)
{
    const int count = mLists[kind].GetNames().size();
    mLists[kind] = value;
    return mRecorder && value.GetIndex() >= 0 && value.GetIndex() < count;
}

void PropertyVideoRecorderAdapter::SetFrameRate(const ZListType& value)
{
    const int before = mLists[RateList].GetNames().size();
    if (!StoreListWrite(RateList, value))
        return;
    const QList<ZFrameRate> rates = mRecorder->GetFrameRates();
    if (value.GetIndex() >= rates.size())
        return;
    const ZFrameRate rate = rates.at(value.GetIndex());
    const QString text = FrameParametersText(mRecorder->GetFrameSize(), rate.Value());
    ZUndoStack::Instance()->Push(new FrameParametersCommand(mRecorder.data(), rate, text));
    if (mRecorder && mRecorder->GetFrameRates().size() != before)
        BuildFrameRateList();
}

void PropertyVideoRecorderAdapter::SetFrameSize(const ZListType& value)
{
    if (!StoreListWrite(SizeList, value))
        return;
    const QList<QSize> sizes = mRecorder->GetFrameSizes();
    if (value.GetIndex() >= sizes.size())
        return;
    const QSize size = sizes.at(value.GetIndex());
    const QString text = FrameParametersText(size, mRecorder->GetFrameRate().Value());
    ZUndoStack::Instance()->Push(new FrameParametersCommand(mRecorder.data(), size, text));
}

void PropertyVideoRecorderAdapter::SetDevice(ListKind kind, const ZListType& value)
{
    if (!StoreListWrite(kind, value))
        return;
    const int slot = kind - CameraList;
    if (value.GetIndex() >= mDeviceIds[slot].size())
        return;
    const QUuid id = mDeviceIds[slot].at(value.GetIndex());
    const QString name = value.GetNames().at(value.GetIndex());
    const QString text = ZResourceManager::GetString(DeviceUndoTexts[slot]).arg(name);
    QUndoCommand* command = nullptr;
    if (kind == CameraList)
        command = new ChangeCameraCommand(mRecorder.data(), id, text);
    else if (kind == MicrophoneList)
        command = new ChangeMicrophoneCommand(mRecorder.data(), id, text);
    else
        command = new ChangeVCompressionCommand(mRecorder.data(), id, text);
    ZUndoStack::Instance()->Push(command);
}

ZIntRangeSliderType PropertyVideoRecorderAdapter::GetRecordVolume() const
{
    return ZIntRangeSliderType(0, 100, mRecorder ? mRecorder->GetVolume() : 100);
}

void PropertyVideoRecorderAdapter::SetRecordVolume(const ZIntRangeSliderType& value)
{
    if (mRecorder && mRecorder->GetVolume() != value.mValue)
        ZUndoStack::Instance()->Push(new RecordVolumeCommand(mRecorder.data(), value.mValue));
}

bool PropertyVideoRecorderAdapter::GetRecordMute() const
{
    return mRecorder && mRecorder->IsMuted();
}

void PropertyVideoRecorderAdapter::SetRecordMute(bool muted)
{
    if (mRecorder && mRecorder->IsMuted() != muted)
        ZUndoStack::Instance()->Push(new RecordMutingCommand(mRecorder.data(), muted));
}

// --- slots -------------------------------------------------------------------------------------

void PropertyVideoRecorderAdapter::SlotCameraChanged(const QUuid&)
{
    RefreshFromRecorder();
    emit UpdateProperties(true);
}

void PropertyVideoRecorderAdapter::SlotMicrophoneChanged(const QUuid&)
{
    emit UpdateProperties(true);
}

void PropertyVideoRecorderAdapter::SlotVCompressionChanged(const QUuid&)
{
}

void PropertyVideoRecorderAdapter::SlotFrameSizeChanged(QSize)
{
    BuildFrameRateList();
    BuildFrameSizeList();
}

void PropertyVideoRecorderAdapter::SlotFrameRateChanged(ZFrameRate)
{
    BuildFrameRateList();
    BuildFrameSizeList();
}

void PropertyVideoRecorderAdapter::SlotRecordVolumeChanged(int)
{
    emit UpdateProperty(this, "RecordVolumeProperty", false);
}

void PropertyVideoRecorderAdapter::SlotRecordMutingChanged(bool)
{
    emit UpdateProperty(this, "RecordMuteProperty", false);
}

void PropertyVideoRecorderAdapter::SlotExposureDialogClicked()
{
    ZVideoRecorder* recorder = Recorder();
    auto* widget = recorder ? qobject_cast<QGraphicsWidget*>(recorder->GetVideoWidget()) : nullptr;
    if (!mDisplay || !widget)
        return;
    mExposureOnly = true;
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(mDisplay.data(), GetPropertyObjects(), widget->rect(), QUuid());
    mExposureOnly = false;
}

void PropertyVideoRecorderAdapter::ConfigurationDialog(int kind)
{
    if (ZVideoRecorder* recorder = Recorder(); recorder && recorder->HasConfigurationDialog(kind))
        recorder->ShowConfigurationDialog(kind);
}

void PropertyVideoRecorderAdapter::SlotAdvancedRecorderConfigurationTriggered()
{
    ConfigurationDialog(VideoConfigurationDialog::Capture);
}

void PropertyVideoRecorderAdapter::SlotAdvancedAudioRecorderConfigurationTriggered()
{
    ConfigurationDialog(VideoConfigurationDialog::AudioRecording);
}

void PropertyVideoRecorderAdapter::SlotAdvancedVCompressionConfigurationTriggered()
{
    ConfigurationDialog(VideoConfigurationDialog::VideoCompressor);
}

void PropertyVideoRecorderAdapter::SlotSetExposureDefaultsClicked()
{
    ZVideoRecorder* recorder = Recorder();
    if (!recorder)
        return;
    const QString text = ZResourceManager::GetString(ResetExposureText).arg(recorder->GetName());
    ZUndoStack::Instance()->Push(new ResetExposureDefaultsCommand(recorder, text));
}

void PropertyVideoRecorderAdapter::SlotSaveRecorderDefaultsClicked()
{
    if (mRecorder)
        mRecorder->SaveSettings();
}

void PropertyVideoRecorderAdapter::SlotBoolValueChanged(ExposureParameters::Enum param, bool)
{
    const int setting = ExposureParameters::GroupOf(param);
    if (setting < 0)
        return;
    emit UpdateProperty(this, Settings[setting].mValueProperty, true);
    emit UpdateProperty(this, Settings[setting].mAutoProperty, true);
}

void PropertyVideoRecorderAdapter::SlotIntValueChanged(ExposureParameters::Enum param, qint32)
{
    const int setting = ExposureParameters::GroupOf(param);
    if (setting >= 0)
        emit UpdateProperty(this, Settings[setting].mValueProperty, true);
}

void PropertyVideoRecorderAdapter::SlotInitComplete()
{
    BuildAllLists();
    RefreshExposureSettings();
    blockSignals(false);
}
