/*
 * Creates the one AVDefaults object and fills its texts. Initialize or, failing that, the first
 * Instance call puts the object into Slot, and both test the slot first so that a second one is
 * not made. The numeric defaults hold from construction, but the names and extensions stay empty
 * until FillTexts has run with a text lookup.
 */
#include "framework/avdevices/AVDefaults.h"

#include "framework/constants/OwnerSlot.h"

#include <QDebug>

namespace VideoRecorderSettingsKeys {
// These are built during static initialisation, so static objects in other source files cannot
// count on them being ready.
const QString VideoRecorderGroup = QStringLiteral("VideoRecorder");
const QString CaptureMutingKey = QStringLiteral("CaptureMuting");
const QString CaptureCCKey = QStringLiteral("CaptureCC");
const QString WantPreviewKey = QStringLiteral("WantPreview");
const QString UseFastTransitionKey = QStringLiteral("UseFastTransition");
const QString FrameSizeHeightKey = QStringLiteral("FrameSizeHeight");
const QString FrameSizeWidthKey = QStringLiteral("FrameSizeWidth");
const QString CaptureVolumeKey = QStringLiteral("CaptureVolume");
const QString VideoCompressionQualityKey = QStringLiteral("VideoCompressionQuality");
const QString IsMutedAttribute = QStringLiteral("IsMuted");
const QString VolumeAttribute = QStringLiteral("Volume");
}

namespace {
OwnerSlot<AVDefaults> Slot;

// Text identifiers of the capture file extensions by kind; 0 where the extension stays empty.
constexpr int CaptureFileExtensionTextIds[AVDefaults::CaptureFileKindCount]
    = { 10384, 10384, 10386, 0, 12960, 10385, 12961, 12962, 12963, 12964, 0 };
constexpr int SavedImageTextId = 10387;
constexpr int DuplicateNameFormatTextId = 10388;
}

// Also returns false when an early Instance call has already made the object.
bool AVDefaults::Initialize()
{
    if (!Slot.IsEmpty())
        return false;
    Slot.Store(new AVDefaults);
    return true;
}

AVDefaults* AVDefaults::Instance()
{
    if (Slot.IsEmpty()) {
        qDebug()
            << "AVDefaults Instance() called before Initialize(), The borg has automatically initialized it "
               "for you";
        Slot.Store(new AVDefaults);
    }
    return Slot.Get();
}

QString AVDefaults::GetCaptureFileExtension(int kind) const
{
    return kind >= 0 && kind < CaptureFileKindCount ? mCaptureFileExtensions[kind] : QString();
}

void AVDefaults::SetCaptureFileExtension(int kind, const QString& extension)
{
    if (kind >= 0 && kind < CaptureFileKindCount)
        mCaptureFileExtensions[kind] = extension;
}

void AVDefaults::FillTexts(const TextLookup& lookup)
{
    for (int kind = 0; kind < CaptureFileKindCount; ++kind) {
        // A kind without a text is skipped, not cleared, so an extension set for kind 3 or 10
        // survives; those of the other kinds are overwritten.
        if (CaptureFileExtensionTextIds[kind] != 0)
            mCaptureFileExtensions[kind] = lookup(CaptureFileExtensionTextIds[kind]);
    }
    mSavedImageText = lookup(SavedImageTextId);
    mDuplicateNameFormat = lookup(DuplicateNameFormatTextId);
    // Both arrays are indexed by device kind. Kinds 2 and 3 share their texts, and kind 4 has
    // fixed English ones that bypass the lookup.
    const QString leading[DeviceKindCount]
        = { lookup(10391), lookup(10390), lookup(10389), lookup(10389), QStringLiteral("No Audio") };
    const QString second[DeviceKindCount]
        = { lookup(10393), lookup(10394), lookup(10395), lookup(10395), QStringLiteral("Speaker") };
    for (int kind = 0; kind < DeviceKindCount; ++kind) {
        mLeadingEntryNames[kind] = leading[kind];
        mSecondDeviceNames[kind] = second[kind];
    }
    // The position is the back end's index. Entries 0 and 3 are looked up, the others are fixed,
    // and the last stays empty.
    const QString backEnds[BackEndNameCount]
        = { lookup(10376), QStringLiteral("DirectShow"), QStringLiteral("Media Foundation"), lookup(12722),
              QStringLiteral("QT Multimedia"), QStringLiteral("Null Backend"), QString() };
    for (int i = 0; i < BackEndNameCount; ++i)
        mBackEndNames[i] = backEnds[i];
}
