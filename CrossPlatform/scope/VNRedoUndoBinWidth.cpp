/*
 * Passes the new or the old width to the display; both are fixed at construction, so repeated undo
 * and redo switch between the same two values.
 */
#include "CrossPlatform/scope/VNRedoUndoBinWidth.h"

#include "CrossPlatform/scope/VNHistogramDisplay.h"

VNRedoUndoBinWidth::VNRedoUndoBinWidth(VNHistogramDisplay* display, double newWidth, double oldWidth)
    : mDisplay(display)
    , mNewWidth(newWidth)
    , mOldWidth(oldWidth)
{
}

void VNRedoUndoBinWidth::redo()
{
    if (VNHistogramDisplay* display = mDisplay.data())
        display->SetBinWidthValue(mNewWidth);
}

void VNRedoUndoBinWidth::undo()
{
    if (VNHistogramDisplay* display = mDisplay.data())
        display->SetBinWidthValue(mOldWidth);
}
