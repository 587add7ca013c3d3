// The picture settings of the recorder adapter and the metadata of its rows.
#include "CrossPlatform/movie/ExposureSettingCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/IVideoExposure.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZVideoRecorder.h"

#include <QtDebug>

#include <algorithm>

using namespace OrvikVideo;

namespace {

constexpr int ExposureUndoText = 12887;
constexpr int SwitchOnText = 5032;
constexpr int SwitchOffText = 5033;
constexpr int VideoCategoryText = 11021;
constexpr int ExposureCategoryText = 12860;
constexpr int AutoWhatsThisText = 12862;
constexpr int NoExposureText = 12888;

struct RecorderRowTexts
{
    const char* mName;
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
};

// The recording and command rows: display name, tool tip and what's this (0: not set).
constexpr RecorderRowTexts RecorderRows[] = {
    { "FrameRateProperty", 10282, 10283, 10284 },
    { "FrameSizeProperty", 10277, 10279, 10280 },
    { "CameraProperty", 10270, 10270, 10271 },
    { "MicrophoneProperty", 10272, 10272, 10273 },
    { "CompressionProperty", 10274, 10275, 10276 },
    { "RecordVolumeProperty", 10267, 10267, 10267 },
    { "RecordMuteProperty", 10264, 10265, 10266 },
    { "ExposureDialogProperty", 12861, 12861, 0 },
    { "AdvancedConfigurationProperty", 12850, 12850, 12851 },
    { "AdvancedAudioConfigurationProperty", 0, 0, 0 },
    { "AdvancedVCompressionConfigurationProperty", 12977, 12977, 12978 },
    { "SetExposureDefaultsProperty", 12884, 12884, 12885 },
    { "SaveRecorderDefaultsProperty", 10338, 10339, 10340 },
};

QString RecorderText(int id)
{
    return ZResourceManager::GetString(id);
}

void SetRowTexts(ZPropertyMetaData& data, int displayName, int toolTip, int whatsThis)
{
    if (displayName)
        data.SetDisplayName(RecorderText(displayName));
    if (toolTip)
        data.SetToolTip(RecorderText(toolTip));
    if (whatsThis)
        data.SetWhatsThis(RecorderText(whatsThis));
}

} // namespace

qint32 PropertyVideoRecorderAdapter::SnapToStep(qint32 value, const ExposureParameterInfo& range)
{
    if (range.mMinimum > range.mMaximum)
        return value;
    const qint32 held = std::clamp(value, range.mMinimum, range.mMaximum);
    // A driver that names no step takes every level.
    if (range.mStep <= 0)
        return held;
    const qint64 offset = qint64(held) - range.mMinimum;
    return qint32(range.mMinimum + (offset / range.mStep) * range.mStep);
}

bool PropertyVideoRecorderAdapter::IsUsableRange(const ExposureParameterInfo& range)
{
    return range.mSupported && range.mMinimum <= range.mMaximum;
}

ExposureParameterInfo PropertyVideoRecorderAdapter::RangeOf(int setting) const
{
    IVideoExposure* exposure = Exposure();
    return exposure ? exposure->GetRange(Settings[setting].mValueNumber) : ExposureParameterInfo();
}

int PropertyVideoRecorderAdapter::SettingOf(const QString& propertyName, bool& automatic)
{
    for (int setting = 0; setting < int(Settings.size()); ++setting) {
        if (propertyName == QLatin1String(Settings[setting].mValueProperty)) {
            automatic = false;
            return setting;
        }
        if (propertyName == QLatin1String(Settings[setting].mAutoProperty)) {
            automatic = true;
            return setting;
        }
    }
    return -1;
}

void PropertyVideoRecorderAdapter::RefreshExposureSettings()
{
    IVideoExposure* exposure = Exposure();
    if (!exposure)
        return;
    for (ExposureRecord& record : mExposure)
        record = ExposureRecord { 0, 100, 100, false };
    ZVideoRecorder* recorder = Recorder();
    if (recorder && recorder->IsCameraAvailable()) {
        for (int setting = 0; setting < int(Settings.size()); ++setting) {
            ExposureRecord& record = mExposure[setting];
            const ExposureParameterInfo range = exposure->GetRange(Settings[setting].mValueNumber);
            if (IsUsableRange(range)) {
                record.mMinimum = range.mMinimum;
                record.mMaximum = range.mMaximum;
            } else if (range.mSupported) {
                qDebug() << "Camera control" << Settings[setting].mValueProperty << "reports the range"
                         << range.mMinimum << range.mMaximum << "; its row is disabled";
            }
            record.mValue = exposure->GetValue(Settings[setting].mValueNumber);
            record.mAutomatic = exposure->GetBoolValue(Settings[setting].mAutoNumber);
        }
    }
    ReinitializeExposureUI();
}

void PropertyVideoRecorderAdapter::ReinitializeExposureUI()
{
    for (const Setting& setting : Settings) {
        emit ReinitializePropertyUI(this, setting.mValueProperty, true);
        emit ReinitializePropertyUI(this, setting.mAutoProperty, true);
    }
}

bool PropertyVideoRecorderAdapter::AutoOf(int setting) const
{
    IVideoExposure* exposure = Exposure();
    return exposure && exposure->GetBoolValue(Settings[setting].mAutoNumber);
}

ZIntRangeSliderType PropertyVideoRecorderAdapter::ValueOf(int setting) const
{
    const ExposureRecord& record = mExposure[setting];
    IVideoExposure* exposure = Exposure();
    const qint32 value = exposure ? exposure->GetValue(Settings[setting].mValueNumber) : record.mValue;
    return ZIntRangeSliderType(record.mMinimum, record.mMaximum, value);
}

void PropertyVideoRecorderAdapter::SetAuto(int setting, bool on)
{
    IVideoExposure* exposure = Exposure();
    if (!exposure)
        return;
    const Setting& row = Settings[setting];
    if (exposure->GetBoolValue(row.mAutoNumber) != on) {
        const QString text
            = RecorderText(ExposureUndoText)
                  .arg(RecorderText(row.mAutoNameText), RecorderText(on ? SwitchOnText : SwitchOffText));
        ZUndoStack::Instance()->Push(
            new ExposureSettingCommand(row.mValueCommand + 1, mRecorder.data(), on, text));
    } else if (row.mValueNumber != ExposureParameters::BacklightComp) {
        return;
    }
    emit UpdateProperty(this, row.mValueProperty, true);
}

void PropertyVideoRecorderAdapter::SetValue(int setting, const ZIntRangeSliderType& value)
{
    ExposureRecord& record = mExposure[setting];
    record.mMinimum = value.mMinimum;
    record.mMaximum = value.mMaximum;
    const ExposureParameterInfo range = RangeOf(setting);
    const qint32 snapped = IsUsableRange(range) ? SnapToStep(value.mValue, range) : value.mValue;
    record.mValue = snapped;
    IVideoExposure* exposure = Exposure();
    const Setting& row = Settings[setting];
    if (!exposure || exposure->GetValue(row.mValueNumber) == value.mValue)
        return;
    const QString text
        = RecorderText(ExposureUndoText)
              .arg(RecorderText(row.mNameText), exposure->ValueText(row.mValueNumber, snapped));
    ZUndoStack::Instance()->Push(
        new ExposureSettingCommand(row.mValueCommand, mRecorder.data(), snapped, text));
    emit UpdateProperty(this, row.mValueProperty, true);
    if (setting == ExposureParameters::ExposureGroup)
        emit UpdateProperty(this, "FrameRateProperty", true);
}

QString PropertyVideoRecorderAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    ZVideoRecorder* recorder = Recorder();
    const bool a = mRecorder && !mExposureOnly;
    const bool e = mRecorder && !mHideExposure;
    const bool recording = mRecorder && mRecorder->GetState() == MediaRecorderState::Recording;
    const QString category = RecorderText(VideoCategoryText);

    bool automatic = false;
    const int setting = SettingOf(propertyName, automatic);
    if (setting >= 0) {
        const Setting& row = Settings[setting];
        IVideoExposure* exposure = Exposure();
        const bool supported = e && exposure && RangeOf(setting).mSupported;
        if (!mExposureOnly) {
            data.SetCategory(category);
            data.AppendCategory(RecorderText(ExposureCategoryText));
        }
        data.SetFacing(supported ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        if (automatic) {
            data.SetDisplayName(RecorderText(row.mAutoNameText));
            data.SetToolTip(RecorderText(row.mAutoNameText));
            data.SetWhatsThis(RecorderText(AutoWhatsThisText).arg(RecorderText(row.mNameText)));
            data.SetEnabled(e);
        } else {
            data.SetDisplayName(RecorderText(row.mNameText));
            QString toolTip = RecorderText(row.mNameText);
            if (setting == ExposureParameters::ExposureGroup)
                toolTip
                    = supported ? exposure->CurrentValueText(row.mValueNumber) : RecorderText(NoExposureText);
            data.SetToolTip(toolTip);
            data.SetWhatsThis(RecorderText(row.mWhatsThisText));
            // A range the driver reports back to front cannot be offered.
            const bool usable = !supported || IsUsableRange(RangeOf(setting));
            data.SetEnabled(e && exposure && !AutoOf(setting) && usable);
        }
        return data.ToXml();
    }

    const RecorderRowTexts* texts = nullptr;
    int rowIndex = 0;
    for (const RecorderRowTexts& candidate : RecorderRows) {
        if (propertyName == QLatin1String(candidate.mName)) {
            texts = &candidate;
            break;
        }
        ++rowIndex;
    }
    if (!texts)
        return data.ToXml();
    SetRowTexts(data, texts->mDisplayName, texts->mToolTip, texts->mWhatsThis);
    const QLatin1String name(texts->mName);
    // The audio configuration row has no category; the exposure dialog row always the video one.
    if (name == QLatin1String("ExposureDialogProperty"))
        data.SetCategory(category);
    else if (name != QLatin1String("AdvancedAudioConfigurationProperty")
        && name != QLatin1String("SetExposureDefaultsProperty") && !mHideExposure)
        data.SetCategory(category);

    switch (rowIndex) {
    case 0: // frame rate
    {
        bool usable = true;
        if (mRecorder) {
            const double lowest = mRecorder->GetMinFrameRate().Value();
            const double highest = mRecorder->GetMaxFrameRate().Value();
            usable = std::isfinite(lowest) && std::isfinite(highest) && lowest <= highest;
            for (const ZFrameRate& rate : mRecorder->GetFrameRates())
                usable = usable && std::isfinite(rate.Value());
        }
        data.SetIcon(QStringLiteral("control_PlaybackSpeed.ico"));
        data.SetFacing(a ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a && !recording && usable);
        break;
    }
    case 1: // frame size
    case 4: // compressor
        data.SetFacing(a ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a && !recording);
        break;
    case 2: // camera
        data.SetIcon(QStringLiteral("sensors_Webcam.ico"));
        data.SetFacing(a ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a && !recording);
        break;
    case 3: // microphone
        data.SetFacing(a && mShowAudio ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a && !recording);
        break;
    case 5: // volume
        data.SetIcon(QStringLiteral("control_VolumeNormal.ico"));
        data.SetFacing(a && mShowAudio ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a);
        data.SetShowSliderValue(true);
        break;
    case 6: // muting
        data.SetIcon(
            GetRecordMute() ? QStringLiteral("control_SpeakerMute.png") : QStringLiteral("speaker.png"));
        data.SetFacing(a && mShowAudio ? 5 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a);
        break;
    case 7: // exposure dialog
        data.SetIcon(QStringLiteral("video_Slider.ico"));
        data.SetFacing(mRecorder && mDisplay ? 4 : 0);
        data.SetUserControlledUndoCommand(false);
        data.SetEnabled(bool(mRecorder));
        break;
    case 8: // capture settings
        data.SetFacing(
            a && recorder && recorder->HasConfigurationDialog(VideoConfigurationDialog::Capture) ? 5 : 0);
        data.SetEnabled(a);
        data.SetShowDisplayName(true);
        break;
    case 9: // audio settings
        data.SetFacing(0);
        break;
    case 10: // compressor settings
        data.SetFacing(5);
        data.SetEnabled(
            a && recorder && recorder->HasConfigurationDialog(VideoConfigurationDialog::VideoCompressor));
        data.SetShowDisplayName(true);
        break;
    case 11: // exposure defaults
        if (!mExposureOnly) {
            data.SetCategory(category);
            data.AppendCategory(RecorderText(ExposureCategoryText));
        }
        data.SetFacing(e ? 5 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(e);
        data.SetShowDisplayName(true);
        break;
    default: // saved defaults
        data.SetFacing(a ? 1 : 0);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(a);
        data.SetShowDisplayName(true);
        break;
    }
    return data.ToXml();
}
