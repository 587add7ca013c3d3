#pragma once
#include "framework/constants/TextLookup.h"

#include <QString>

// Keys of the recorders' settings group, whose defaults AVDefaults holds.
namespace VideoRecorderSettingsKeys {
extern const QString VideoRecorderGroup;
extern const QString CaptureMutingKey;
extern const QString CaptureCCKey;
extern const QString WantPreviewKey;
extern const QString UseFastTransitionKey;
extern const QString FrameSizeHeightKey;
extern const QString FrameSizeWidthKey;
extern const QString CaptureVolumeKey;
extern const QString VideoCompressionQualityKey;
extern const QString IsMutedAttribute;
extern const QString VolumeAttribute;
}

// Default settings and localised names that the recorders, device enumerators and video dialogs
// read. One instance per process, created by Initialize at start-up (or on first use by Instance)
// and deleted at exit. Created and filled on the main thread; read-only afterwards.
class AVDefaults
{
public:
    static constexpr int CaptureFileKindCount = 11;
    static constexpr int DeviceKindCount = 5;
    static constexpr int BackEndNameCount = 7;

    // Creates the instance; false when it exists already.
    static bool Initialize();
    // The instance, created with a debug message when Initialize was not called first.
    static AVDefaults* Instance();

    // Kinds 0 to 10; another kind reads as empty and is ignored when set.
    QString GetCaptureFileExtension(int kind) const;
    void SetCaptureFileExtension(int kind, const QString& extension);

    // Fills the texts from the text table (start-up routine).
    void FillTexts(const TextLookup& lookup);

    bool mCaptureMuted = false;
    bool mCaptureClosedCaptions = false;
    bool mWantPreview = true;
    bool mUseFastTransition = true;
    quint32 mFrameHeight = 240;
    quint32 mFrameWidth = 320;
    quint32 mCaptureVolume = 100;
    double mVideoCompressionQuality = 0.8;
    QString mSavedImageText;
    QString mDuplicateNameFormat; // %1 the name, %2 the duplicate number
    QString mLeadingEntryNames[DeviceKindCount];
    QString mSecondDeviceNames[DeviceKindCount];
    QString mBackEndNames[BackEndNameCount];

private:
    QString mCaptureFileExtensions[CaptureFileKindCount];
};
