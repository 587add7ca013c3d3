#pragma once
#include <QString>

namespace OrvikVideo {

// The video user interface's error box: the message with one OK button, asked through the user
// asker as "VideoError". Main thread.
void ShowVideoErrorBox(const QString& message);

} // namespace OrvikVideo
