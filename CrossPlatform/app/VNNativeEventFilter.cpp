/*
 * Declines every native event by returning false, so Qt handles it.
 */
#include "CrossPlatform/app/VNNativeEventFilter.h"

bool VNNativeEventFilter::nativeEventFilter(const QByteArray&, void*, long*)
{
    return false;
}
