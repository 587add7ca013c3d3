#pragma once
#include <QMetaType>

class QDomNode;

// The entry buttons of an empty page's start screen, as the index file numbers them.
namespace EntryButtonID {
enum ENUM : int {
    None = 0,
    ManualEntry = 1,
    LinearEquation = 2,
    SineEquation = 3,
    ExponentEquation = 4,
    CustomEquation = 5,
    ContinuousSensor = 6,
    ManualSampling = 7,
    Scope = 8,
    Fft = 9,
    RemoteLogging = 10,
    ClassicTemplates = 11,
    MovieFile = 12,
    CameraCapture = 13,
    VideoWithData = 14,
    OpenFile = 15,
    HelpContents = 16
};
} // namespace EntryButtonID
// Clicks reach the main window queued.
Q_DECLARE_METATYPE(EntryButtonID::ENUM)

// The entry buttons of an empty page whose experiments show live sensor data: their displays take the
// first sensor that arrives.
inline bool IsDisplayEntryButtonId(int id)
{
    return (id >= 6 && id <= 9) || id == 14;
}

// The entry buttons whose displays take the first two video-analysis measurements.
inline bool IsVideoEntryButtonId(int id)
{
    return id == 12 || id == 13;
}

// The entry buttons that film with a camera.
inline bool IsCaptureEntryButtonId(int id)
{
    return id == 13 || id == 14;
}

// Values read from files: anything outside the table is no button.
inline EntryButtonID::ENUM ToEntryButtonId(int value)
{
    return value >= 0 && value <= 16 ? EntryButtonID::ENUM(value) : EntryButtonID::None;
}

inline int ToEntryButtonMode(int value)
{
    return value == 1 || value == 2 ? value : 0;
}

// From the experiment root above the node (the node itself is not looked at): its "QuickStart" flag
// and its "EntryButtonID". Both outputs are reset first; false when no "KTProExperiment" lies above.
bool ReadEntryButtonAttributes(const QDomNode& node, bool& quickStart, int& entryButtonId);
