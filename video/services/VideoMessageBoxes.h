#pragma once
#include <QString>

// The two message boxes of the video user interface, with one title and look, put through the user
// asker. The message is shown as plain text. Main thread.

// An error with one OK button (asked as "VideoError").
void ShowVideoErrorBox(const QString& message);
// A question with OK and Close (asked as "VideoQuestion"): 0x400 (Ok) for the first button, else
// 0x400000 (Cancel), also when the box is closed without a choice.
int AskVideoQuestion(const QString& message);
