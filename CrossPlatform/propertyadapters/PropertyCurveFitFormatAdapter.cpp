/*
 * Reads and writes one number format directly in the controls and keeps no copy; without controls
 * a read gives a default format and a write does nothing.
 */
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatAdapter.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"

PropertyCurveFitFormatAdapter::PropertyCurveFitFormatAdapter(ICurveFitControls* controls, int kind)
    : mControls(controls)
    , mKind(kind)
{
}

ZNumberFormatter PropertyCurveFitFormatAdapter::GetFormatter() const
{
    return mControls ? mControls->GetNumberFormatter(mKind) : ZNumberFormatter();
}

void PropertyCurveFitFormatAdapter::SetFormatter(const ZNumberFormatter& formatter)
{
    if (!mControls)
        return;
    mControls->SetNumberFormatter(mKind, formatter);
    // Raised after the setter, so handlers run once the controls have been given the new format.
    ZCurveFitNumberFormatterChangedEventArgs args(mControls, mKind, formatter);
    mControls->NumberFormatterChanged.Raise(args);
}
