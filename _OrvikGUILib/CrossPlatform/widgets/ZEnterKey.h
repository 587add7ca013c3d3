#pragma once
#include <QKeyEvent>

// Whether a key press ends a line as Enter does: Return, the keypad's Enter, or a new line typed as a
// character, which the window system delivers as a key of its own (a typing tool's "\n" is a line feed,
// not Return).
inline bool IsEnterKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    const QString text = event.text();
    return (key == 0x0a || key == 0x0d || key == 0)
        && (text == QLatin1String("\n") || text == QLatin1String("\r"));
}
