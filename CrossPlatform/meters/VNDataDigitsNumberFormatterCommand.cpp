/*
 * Changes the number format of one input of a digits display, and puts the former one back, by way
 * of the display's data bundle; without a display or a bundle nothing happens.
 */
#include "CrossPlatform/meters/VNDataDigitsNumberFormatterCommand.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

VNDataDigitsNumberFormatterCommand::VNDataDigitsNumberFormatterCommand(
    VNDataDigits* display, const ZNumberFormatter& newFormat, const ZNumberFormatter& oldFormat)
    : mDisplay(display)
    , mNewFormat(newFormat)
    , mOldFormat(oldFormat)
{
}

void VNDataDigitsNumberFormatterCommand::Apply(const ZNumberFormatter& format)
{
    // The bundle reports the change back to the display.
    if (mDisplay && mDisplay->GetDataBundle())
        mDisplay->GetDataBundle()->SetInputNumberFormatter(mDisplay->GetInputIndex(), format);
}

void VNDataDigitsNumberFormatterCommand::redo()
{
    Apply(mNewFormat);
}

void VNDataDigitsNumberFormatterCommand::undo()
{
    Apply(mOldFormat);
}

bool VNDataDigitsNumberFormatterCommand::mergeWith(const QUndoCommand* other)
{
    // The id goes first, since the cast below is valid only for this class.
    if (other->id() != CommandId)
        return false;
    const auto* next = static_cast<const VNDataDigitsNumberFormatterCommand*>(other);
    if (next->mDisplay != mDisplay)
        return false;
    // mOldFormat stays as it is, so A to B followed by B to C becomes A to C.
    mNewFormat = next->mNewFormat;
    setText(next->text());
    return true;
}
