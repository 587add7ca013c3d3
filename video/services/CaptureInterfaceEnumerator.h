#pragma once
#include "video/services/CaptureInterfaceInfo.h"

#include <QVector>

#include <functional>

namespace OrvikVideo {

// The capture interfaces present: cameras' video nodes and sound cards, each with the USB device it
// belongs to, so that a camera is paired with the microphone of the same device and a device change
// is tied to a listed device. Keeps its lists until the next Enumerate. Main thread.
class CaptureInterfaceEnumerator
{
public:
    using Walk
        = std::function<void(QVector<CaptureInterfaceInfo>& video, QVector<CaptureInterfaceInfo>& audio)>;

    // The system's interfaces, read through udev.
    CaptureInterfaceEnumerator();
    // Interfaces from the given walk (tests).
    explicit CaptureInterfaceEnumerator(Walk walk);

    void Enumerate();
    // Letter case ignored.
    bool HasVideoPath(const QString& path) const;
    bool HasAudioPath(const QString& path) const;
    // The path of the first sound card whose description occurs in the text, or, for a description
    // with more than one blank, whose description before its last blank does; empty when none.
    QString FindAudioPathByName(const QString& text) const;
    // The path of the first sound card of that USB device; empty when none.
    QString FindAudioPathByInstance(const QString& parent) const;
    // The USB device of the interface with exactly that path; empty when none.
    QString ParentOfVideoPath(const QString& path) const;
    QString ParentOfAudioPath(const QString& path) const;
    // The interface with that syspath, or the one whose device it lies below (a card's pcm and control
    // devices); null when none.
    const CaptureInterfaceInfo* FindBySysPath(const QString& sysPath) const;

    QVector<CaptureInterfaceInfo> mVideoInterfaces;
    QVector<CaptureInterfaceInfo> mAudioInterfaces;

private:
    Walk mWalk;
};

// The udev walk of the video4linux and sound subsystems.
void WalkUdevCaptureInterfaces(QVector<CaptureInterfaceInfo>& video, QVector<CaptureInterfaceInfo>& audio);

} // namespace OrvikVideo
