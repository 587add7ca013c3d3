#pragma once
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "framework/core/video/ZFrameRate.h"
#include "video/services/ExposureParameters.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QUuid>

#include <array>

class VNVideoPlayer;
namespace OrvikVideo {
class IAVDeviceEnumerator;
class IVideoExposure;
class IVideoRecorder;
class ZVideoRecorder;
struct ExposureParameterInfo;
} // namespace OrvikVideo

// The property-panel face of one camera recorder: frame rate and size, camera, microphone and
// compressor, recording volume and muting, the seven picture settings with their automatic switches,
// and the command rows of the exposure dialog, the recorder's own dialogs, the exposure reset and the
// saved defaults. Every change is an undo step on the application's stack; every read asks the
// recorder. It holds one use of its recorder, counted by the video services. Parentless; its creator
// owns it. Main thread only.
class PropertyVideoRecorderAdapter : public PropertyAdapter, public IVideoDisplayAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZListType FrameRateProperty READ GetFrameRate WRITE SetFrameRate)
    Q_PROPERTY(ZListType FrameSizeProperty READ GetFrameSize WRITE SetFrameSize)
    Q_PROPERTY(ZListType CameraProperty READ GetCamera WRITE SetCamera)
    Q_PROPERTY(ZListType MicrophoneProperty READ GetMicrophone WRITE SetMicrophone)
    Q_PROPERTY(ZListType CompressionProperty READ GetCompression WRITE SetCompression)
    Q_PROPERTY(ZIntRangeSliderType RecordVolumeProperty READ GetRecordVolume WRITE SetRecordVolume)
    Q_PROPERTY(bool RecordMuteProperty READ GetRecordMute WRITE SetRecordMute)
    Q_PROPERTY(ZCommand ExposureDialogProperty READ GetCommand NOTIFY ExposureDialogTriggered)
    Q_PROPERTY(
        ZCommand AdvancedConfigurationProperty READ GetCommand NOTIFY AdvancedRecorderConfigurationTriggered)
    Q_PROPERTY(ZCommand AdvancedAudioConfigurationProperty READ GetCommand NOTIFY
            AdvancedAudioRecorderConfigurationTriggered)
    Q_PROPERTY(ZCommand AdvancedVCompressionConfigurationProperty READ GetCommand NOTIFY
            AdvancedVCompressionConfigurationTriggered)
    Q_PROPERTY(bool AutoExposureProperty READ GetAutoExposure WRITE SetAutoExposure)
    Q_PROPERTY(ZIntRangeSliderType ExposureProperty READ GetExposure WRITE SetExposure)
    Q_PROPERTY(bool AutoBacklightCompProperty READ GetAutoBacklightComp WRITE SetAutoBacklightComp)
    Q_PROPERTY(ZIntRangeSliderType BacklightCompProperty READ GetBacklightComp WRITE SetBacklightComp)
    Q_PROPERTY(bool AutoBrightnessProperty READ GetAutoBrightness WRITE SetAutoBrightness)
    Q_PROPERTY(ZIntRangeSliderType BrightnessProperty READ GetBrightness WRITE SetBrightness)
    Q_PROPERTY(bool AutoContrastProperty READ GetAutoContrast WRITE SetAutoContrast)
    Q_PROPERTY(ZIntRangeSliderType ContrastProperty READ GetContrast WRITE SetContrast)
    Q_PROPERTY(bool AutoGainProperty READ GetAutoGain WRITE SetAutoGain)
    Q_PROPERTY(ZIntRangeSliderType GainProperty READ GetGain WRITE SetGain)
    Q_PROPERTY(bool AutoGammaProperty READ GetAutoGamma WRITE SetAutoGamma)
    Q_PROPERTY(ZIntRangeSliderType GammaProperty READ GetGamma WRITE SetGamma)
    Q_PROPERTY(bool AutoWhiteBalanceProperty READ GetAutoWhiteBalance WRITE SetAutoWhiteBalance)
    Q_PROPERTY(ZIntRangeSliderType WhiteBalanceProperty READ GetWhiteBalance WRITE SetWhiteBalance)
    Q_PROPERTY(ZCommand SetExposureDefaultsProperty READ GetCommand NOTIFY SetExposureDefaultsTriggered)
    Q_PROPERTY(ZCommand SaveRecorderDefaultsProperty READ GetCommand NOTIFY SaveRecorderDefaultsTriggered)

public:
    // The debug line of a current rate that no offered rate matches.
    static const char* const RateNotFoundLine;

    explicit PropertyVideoRecorderAdapter(OrvikVideo::IVideoRecorder* recorder);
    PropertyVideoRecorderAdapter(OrvikVideo::IVideoRecorder* recorder, VNVideoPlayer* display);
    ~PropertyVideoRecorderAdapter() override;

    // Another recorder, or none: the old one is disconnected and its use given back; the lists keep
    // their texts when none comes.
    void SetRecorder(OrvikVideo::IVideoRecorder* recorder) override;
    void RefreshFromRecorder() override;
    OrvikVideo::IVideoRecorder* GetRecorder() const;
    // Connecting twice connects once; the exposure's completion notice stays connected.
    void ConnectRecorder() override;
    void DisconnectRecorder() override;
    bool IsConnected() const { return mConnected; }
    void SetExposureOnly(bool on) { mExposureOnly = on; }
    // On while the display's recorder dialog shows this adapter.
    void SetHideExposure(bool on) { mHideExposure = on; }
    void SetShowAudio(bool on) { mShowAudio = on; }
    QList<QPair<QObject*, int>> GetPropertyObjects() override;

    // IVideoDisplayAdapter
    QObject* AsObject() override { return this; }
    void Refresh(bool updateMeta) override { emit UpdateProperties(updateMeta); }
    void OnFrameSizeChanged() override { SlotFrameSizeChanged(QSize()); }
    void OnFrameRateChanged() override { SlotFrameRateChanged(OrvikVideo::ZFrameRate()); }
    void OnRecorderDialogOpen(bool open) override { SetHideExposure(open); }

    // A rate's list text: two decimals unless it lies within 0.005 of a whole number.
    static QString FrameRateText(double rate);
    // The undo text of a frame-size or frame-rate change.
    static QString FrameParametersText(const QSize& size, double rate);
    // The level a camera accepts: min + whole steps from min, held in the range. A step of 0 or less
    // leaves the value unsnapped but in range; a range that is no range leaves it as it is.
    static qint32 SnapToStep(qint32 value, const OrvikVideo::ExposureParameterInfo& range);
    // A range the panel can offer: supported, ordered.
    static bool IsUsableRange(const OrvikVideo::ExposureParameterInfo& range);

    ZCommand GetCommand() const { return ZCommand(); }
    ZListType GetFrameRate() const { return mLists[RateList]; }
    void SetFrameRate(const ZListType& value);
    ZListType GetFrameSize() const { return mLists[SizeList]; }
    void SetFrameSize(const ZListType& value);
    ZListType GetCamera() const { return mLists[CameraList]; }
    void SetCamera(const ZListType& value) { SetDevice(CameraList, value); }
    ZListType GetMicrophone() const { return mLists[MicrophoneList]; }
    void SetMicrophone(const ZListType& value) { SetDevice(MicrophoneList, value); }
    ZListType GetCompression() const { return mLists[CompressorList]; }
    void SetCompression(const ZListType& value) { SetDevice(CompressorList, value); }
    ZIntRangeSliderType GetRecordVolume() const;
    void SetRecordVolume(const ZIntRangeSliderType& value);
    bool GetRecordMute() const;
    void SetRecordMute(bool muted);

    bool GetAutoExposure() const { return AutoOf(0); }
    void SetAutoExposure(bool on) { SetAuto(0, on); }
    ZIntRangeSliderType GetExposure() const { return ValueOf(0); }
    void SetExposure(const ZIntRangeSliderType& value) { SetValue(0, value); }
    bool GetAutoBacklightComp() const { return AutoOf(1); }
    void SetAutoBacklightComp(bool on) { SetAuto(1, on); }
    ZIntRangeSliderType GetBacklightComp() const { return ValueOf(1); }
    void SetBacklightComp(const ZIntRangeSliderType& value) { SetValue(1, value); }
    bool GetAutoBrightness() const { return AutoOf(2); }
    void SetAutoBrightness(bool on) { SetAuto(2, on); }
    ZIntRangeSliderType GetBrightness() const { return ValueOf(2); }
    void SetBrightness(const ZIntRangeSliderType& value) { SetValue(2, value); }
    bool GetAutoContrast() const { return AutoOf(3); }
    void SetAutoContrast(bool on) { SetAuto(3, on); }
    ZIntRangeSliderType GetContrast() const { return ValueOf(3); }
    void SetContrast(const ZIntRangeSliderType& value) { SetValue(3, value); }
    bool GetAutoGain() const { return AutoOf(4); }
    void SetAutoGain(bool on) { SetAuto(4, on); }
    ZIntRangeSliderType GetGain() const { return ValueOf(4); }
    void SetGain(const ZIntRangeSliderType& value) { SetValue(4, value); }
    bool GetAutoGamma() const { return AutoOf(5); }
    void SetAutoGamma(bool on) { SetAuto(5, on); }
    ZIntRangeSliderType GetGamma() const { return ValueOf(5); }
    void SetGamma(const ZIntRangeSliderType& value) { SetValue(5, value); }
    bool GetAutoWhiteBalance() const { return AutoOf(6); }
    void SetAutoWhiteBalance(bool on) { SetAuto(6, on); }
    ZIntRangeSliderType GetWhiteBalance() const { return ValueOf(6); }
    void SetWhiteBalance(const ZIntRangeSliderType& value) { SetValue(6, value); }

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void ExposureDialogTriggered();
    void AdvancedRecorderConfigurationTriggered();
    void AdvancedAudioRecorderConfigurationTriggered();
    void AdvancedVCompressionConfigurationTriggered();
    void SetExposureDefaultsTriggered();
    void SaveRecorderDefaultsTriggered();

private slots:
    void SlotCameraChanged(const QUuid& id);
    void SlotMicrophoneChanged(const QUuid& id);
    void SlotVCompressionChanged(const QUuid& id);
    void SlotFrameSizeChanged(QSize newSize);
    void SlotFrameRateChanged(OrvikVideo::ZFrameRate newRate);
    void SlotRecordVolumeChanged(int volume);
    void SlotRecordMutingChanged(bool muting);
    void SlotExposureDialogClicked();
    void SlotAdvancedRecorderConfigurationTriggered();
    void SlotAdvancedAudioRecorderConfigurationTriggered();
    void SlotAdvancedVCompressionConfigurationTriggered();
    void SlotSetExposureDefaultsClicked();
    void SlotSaveRecorderDefaultsClicked();
    void SlotBoolValueChanged(OrvikVideo::ExposureParameters::Enum param, bool value);
    void SlotIntValueChanged(OrvikVideo::ExposureParameters::Enum param, qint32 value);
    void SlotInitComplete();

private:
    enum ListKind { RateList = 0, SizeList, CameraList, MicrophoneList, CompressorList, ListCount };
    struct ExposureRecord
    {
        qint32 mMinimum = 0;
        qint32 mMaximum = 100;
        qint32 mValue = 0;
        bool mAutomatic = false;
    };
    // One picture setting: its parameter numbers, property names, texts and undo command id.
    struct Setting
    {
        OrvikVideo::ExposureParameters::Enum mValueNumber;
        OrvikVideo::ExposureParameters::Enum mAutoNumber;
        const char* mValueProperty;
        const char* mAutoProperty;
        int mNameText;
        int mWhatsThisText;
        int mAutoNameText;
        int mValueCommand;
    };
    static const std::array<Setting, OrvikVideo::ExposureParameters::GroupCount> Settings;
    // The setting of a property name; -1 when none, with automatic telling which of its two rows.
    static int SettingOf(const QString& propertyName, bool& automatic);

    void Attach(OrvikVideo::IVideoRecorder* recorder);
    void TakeUse();
    void GiveUseBack();
    OrvikVideo::ZVideoRecorder* Recorder() const;
    OrvikVideo::IVideoExposure* Exposure() const;
    OrvikVideo::IAVDeviceEnumerator* Enumerator() const;
    // In the order construction and SetRecorder build them.
    void BuildAllLists();
    void BuildFrameRateList();
    void BuildFrameSizeList();
    void BuildCameraList() { BuildDeviceList(CameraList); }
    void BuildMicrophoneList() { BuildDeviceList(MicrophoneList); }
    void BuildCompressionList() { BuildDeviceList(CompressorList); }
    void BuildDeviceList(ListKind kind);
    void RefreshExposureSettings();
    void ReinitializeExposureUI();
    void SetDevice(ListKind kind, const ZListType& value);
    // Stores the written list; false when nothing more is to be done.
    bool StoreListWrite(ListKind kind, const ZListType& value);
    bool AutoOf(int setting) const;
    ZIntRangeSliderType ValueOf(int setting) const;
    void SetAuto(int setting, bool on);
    void SetValue(int setting, const ZIntRangeSliderType& value);
    void ConfigurationDialog(int kind);
    // The range the exposure controls report for the setting; unsupported without them.
    OrvikVideo::ExposureParameterInfo RangeOf(int setting) const;
    void SwitchConnections(bool on);

    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    // Whether the video services count a use of the recorder for this adapter.
    bool mHoldsUse = false;
    QPointer<VNVideoPlayer> mDisplay;
    bool mConnected = false;
    std::array<ZListType, ListCount> mLists;
    // The devices behind the camera, microphone and compressor texts, entry by entry.
    std::array<QList<QUuid>, 3> mDeviceIds;
    std::array<ExposureRecord, OrvikVideo::ExposureParameters::GroupCount> mExposure;
    bool mExposureOnly = false;
    bool mHideExposure = false;
    bool mShowAudio = true;
    // The exposure object whose completion notice is connected; it outlives a disconnection.
    QPointer<QObject> mInitConnected;
};
