/*
 * Turns the menu's property reads and writes into signals, and describes each row to the property
 * framework by name. The three origin commands carry no data, so only their notify signals matter,
 * while the alignment delta is a real bool kept here.
 */
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "framework/core/language/ZResourceManager.h"

PropertyOffsetInputDataAdapter::PropertyOffsetInputDataAdapter()
{
    ZCommand::RegisterMetaType();
}

void PropertyOffsetInputDataAdapter::SetShowAlignmentDelta(bool show)
{
    // Stored before the signal goes out, so a slot that calls GetShowAlignmentDelta already reads
    // the new value.
    mShowAlignmentDelta = show;
    emit SignalShowAlignmentDeltaTool(show);
}

QString PropertyOffsetInputDataAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, QString());
    int text = 0;
    if (propertyName == QLatin1String("OffsetInputDataOriginX"))
        text = 13066;
    else if (propertyName == QLatin1String("OffsetInputDataOriginY"))
        text = 13067;
    else if (propertyName == QLatin1String("OffsetInputDataOrigin"))
        text = 13068;
    else if (propertyName == QLatin1String("ShowAlignmentDelta"))
        text = 13063;
    // A name other than the four above keeps text at 0 and goes out with the common metadata
    // alone.
    if (text != 0) {
        data.SetDisplayName(ZResourceManager::GetString(text));
        data.SetToolTip(ZResourceManager::GetString(text));
        data.SetCheckable(true);
        // Menu rows only: the browsers show facing 1.
        data.SetFacing(4);
        data.SetUserControlledUndoCommand(true);
        if (text == 13063)
            data.SetMenuSeparatorBefore(true);
    }
    return data.ToXml();
}
