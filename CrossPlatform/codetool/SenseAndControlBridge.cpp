/*
 * Turns each of the page's calls into one signal; the text is passed on unchanged.
 */
#include "CrossPlatform/codetool/SenseAndControlBridge.h"

SenseAndControlBridge::SenseAndControlBridge(QObject* parent)
    : QObject(parent)
{
}

void SenseAndControlBridge::sendMessage(QString value)
{
    emit SignalSendMessage(value);
}

void SenseAndControlBridge::LanguageLoaded()
{
    emit SignalLanguageLoaded();
}
