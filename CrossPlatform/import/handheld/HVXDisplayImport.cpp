/*
 * Keeps the display class name; the base class reads and writes nothing.
 */
#include "CrossPlatform/import/handheld/HVXDisplayImport.h"

HVXDisplayImport::HVXDisplayImport(const QString& contentClassName)
    : mContentClassName(contentClassName)
{
}
