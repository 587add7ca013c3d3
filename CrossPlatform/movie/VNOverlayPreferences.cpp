/*
 * Hands the parent to QObject and answers each metadata request with an empty string.
 */
#include "CrossPlatform/movie/VNOverlayPreferences.h"

VNOverlayPreferences::VNOverlayPreferences(QObject* parent)
    : QObject(parent)
{
}

QString VNOverlayPreferences::GetMetaData(QString)
{
    return QString();
}
