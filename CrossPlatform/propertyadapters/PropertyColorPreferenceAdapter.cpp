/*
 * Shows a source's preferred colour and the flag for using it, and turns writes into undo commands
 * instead of calling the source's setters. Commands are pushed just for source types in the
 * measurement range; the use count is taken on the way. Colours pass to and from the source as
 * 32-bit ARGB numbers.
 */
#include "CrossPlatform/propertyadapters/PropertyColorPreferenceAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetPreferredColor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetUsePreferredColor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

PropertyColorPreferenceAdapter::PropertyColorPreferenceAdapter(ZData::IDataSource* source, bool countUse)
    : mSource(source)
    , mUseCount(source, countUse)
{
}

bool PropertyColorPreferenceAdapter::IsMeasurementType(int sourceType)
{
    // Both ends belong to the range: 1000 and 1017 pass, 999 and 1018 do not.
    return sourceType >= 1000 && sourceType <= 1017;
}

bool PropertyColorPreferenceAdapter::GetUsePreferredColor() const
{
    return mSource && mSource->GetUsePreferredColor();
}

void PropertyColorPreferenceAdapter::SetUsePreferredColor(bool use)
{
    if (!mSource)
        return;
    // Taken before the type check, so a source outside the measurement range is counted although
    // no command follows. SetPreferredColor checks the type first.
    mUseCount.Take();
    if (!IsMeasurementType(mSource->GetSourceType()))
        return;
    ZUndoStack::Instance()->Push(new ZDataUndoSetUsePreferredColor(
        ZResourceManager::GetString(13254), dynamic_cast<ZData::IDataMeasurement*>(mSource), use));
}

QColor PropertyColorPreferenceAdapter::GetPreferredColor() const
{
    if (!mSource)
        return QColor();
    // The cast keeps the bits of a signed number: -65536 becomes 0xFFFF0000, opaque red. fromRgba
    // keeps the alpha byte, which the plain QColor(QRgb) constructor would ignore.
    return QColor::fromRgba(QRgb(mSource->GetPreferredColor()));
}

void PropertyColorPreferenceAdapter::SetPreferredColor(const QColor& color)
{
    if (!mSource || !IsMeasurementType(mSource->GetSourceType()))
        return;
    // rgba() of an invalid colour is opaque black, which would be stored as if it had been chosen.
    // The refusal comes before the use count is taken.
    if (!color.isValid()) {
        RefuseWrite("PreferredColor", color.name());
        return;
    }
    mUseCount.Take();
    ZUndoStack::Instance()->Push(new ZDataUndoSetPreferredColor(ZResourceManager::GetString(13310),
        dynamic_cast<ZData::IDataMeasurement*>(mSource), true, int32_t(color.rgba())));
    emit UpdateProperty(this, "UsePreferredColor", true);
}

QString PropertyColorPreferenceAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, ZResourceManager::GetString(13245));
    int displayName = 0;
    int whatsThis = 0;
    if (propertyName == QLatin1String("UsePreferredColor")) {
        displayName = 13252;
        whatsThis = 13253;
    } else if (propertyName == QLatin1String("PreferredColor")) {
        displayName = 13255;
        whatsThis = 13256;
    }
    // A text number of 0 marks a name that is neither row; it leaves with the common attributes
    // alone.
    if (displayName) {
        data.SetDisplayName(ZResourceManager::GetString(displayName));
        data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(true);
    }
    return data.ToXml();
}
