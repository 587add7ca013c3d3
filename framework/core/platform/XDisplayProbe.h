#pragma once
#include <QByteArray>

// Whether an X server answers at the display name (the form DISPLAY holds): the window system the
// program's windows need. False for an empty name. Any thread; it opens and closes a connection.
bool XServerAnswers(const QByteArray& displayName);
