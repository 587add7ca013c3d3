/*
 * Puts the identity and unit of one data source on the property panel. The text rows read the
 * source directly, while the generic type and the unit are cached as lists that the static helpers
 * fill. Each unit position has its code in a map built together with the list, so the two must be
 * refreshed together. Edits go to the source or through the helpers, and the source's two unit
 * events bring the caches back in step when the unit changes elsewhere.
 */
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/DataSourceNaming.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

// The lists are filled before the handlers are added, so an event finds them built. A null source
// is accepted: the lists stay empty, nothing is subscribed and the text getters return empty
// strings.
PropertyDataMeasurementAdapter::PropertyDataMeasurementAdapter(ZData::IDataSource* source, bool trackUse)
    : mSource(source)
    , mUseCount(source, trackUse)
{
    ZListType::RegisterMetaType();
    BuildGenericTypeList(mSource, mGenericType);
    if (mSource)
        BuildUnitList(mSource, mSource->GetUnitName(), mDefaultUnit, mUnitCodes);
    if (mSource) {
        mSource->BaseUnitChanged.AddHandler(
            ZTwoArgDelegate(this, &PropertyDataMeasurementAdapter::OnBaseUnitChanged));
        mSource->DefaultUnitChanged.AddHandler(
            ZTwoArgDelegate(this, &PropertyDataMeasurementAdapter::OnDefaultUnitChanged));
    }
}

PropertyDataMeasurementAdapter::~PropertyDataMeasurementAdapter()
{
    // The delegates have to match the ones added in the constructor; one left behind would call
    // into a deleted adapter, because the source lives longer.
    if (mSource) {
        mSource->BaseUnitChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyDataMeasurementAdapter::OnBaseUnitChanged));
        mSource->DefaultUnitChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyDataMeasurementAdapter::OnDefaultUnitChanged));
    }
}

QString PropertyDataMeasurementAdapter::GetMeasurementName() const
{
    return mSource ? mSource->GetMeasurementName() : QString();
}

// The name is read-only, so the text is dropped and the write only takes a use.
void PropertyDataMeasurementAdapter::SetMeasurementName(const QString&)
{
    mUseCount.Take();
}

void PropertyDataMeasurementAdapter::SetGenericType(const ZListType& type)
{
    mUseCount.Take();
    // Cached before the source is changed: if the change raises OnDefaultUnitChanged, the index
    // set by that handler is the one that stays.
    mGenericType = type;
    ApplyGenericTypeChoice(mSource, type);
    emit UpdateProperties(true);
}

QString PropertyDataMeasurementAdapter::GetGenericName() const
{
    return mSource ? mSource->GetGenericTypeName() : QString();
}

void PropertyDataMeasurementAdapter::SetGenericName(const QString& name)
{
    mUseCount.Take();
    ApplyGenericName(mSource, name);
    emit UpdateProperties(false);
}

QString PropertyDataMeasurementAdapter::GetObjectName() const
{
    auto* video = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(mSource);
    return video ? video->GetObjectName() : QString();
}

void PropertyDataMeasurementAdapter::SetObjectName(const QString& name)
{
    // The cast also gives null for a null source, so one test covers both cases. Such a write
    // takes no use.
    auto* video = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(mSource);
    if (!video)
        return;
    video->SetObjectName(name.trimmed());
    mUseCount.Take();
}

QString PropertyDataMeasurementAdapter::GetLongName() const
{
    return mSource ? mSource->GetLongName() : QString();
}

void PropertyDataMeasurementAdapter::SetLongName(const QString& name)
{
    WriteName(DataSourceNaming::LongName, name);
}

QString PropertyDataMeasurementAdapter::GetShortName() const
{
    return mSource ? mSource->GetShortName() : QString();
}

void PropertyDataMeasurementAdapter::SetShortName(const QString& name)
{
    WriteName(DataSourceNaming::ShortName, name);
}

QString PropertyDataMeasurementAdapter::GetSymbolName() const
{
    return mSource ? mSource->GetSymbolName() : QString();
}

void PropertyDataMeasurementAdapter::SetSymbolName(const QString& name)
{
    WriteName(DataSourceNaming::SymbolName, name);
}

// The kind travels as an int so that the header does without DataSourceNaming; callers pass its
// enumerators. A use is taken only when the name was applied.
void PropertyDataMeasurementAdapter::WriteName(int kind, const QString& name)
{
    if (DataSourceNaming::Apply(mSource, static_cast<DataSourceNaming::Kind>(kind), name))
        mUseCount.Take();
    // Refused or not, the rows read the stored names again.
    emit UpdateProperties(false);
}

void PropertyDataMeasurementAdapter::SetDefaultUnit(const ZListType& unit)
{
    mUseCount.Take();
    if (!mSource || !mUnitCodes.contains(unit.GetIndex())) {
        // Unit 0 for an index without a code would silently make the source unitless.
        qDebug() << "PropertyDataMeasurementAdapter: no unit at" << unit.GetIndex();
        emit UpdateProperty(this, "DefaultUnit", false);
        return;
    }
    mDefaultUnit = unit;
    // A copy: the source's unit events rebuild the codes.
    const int code = mUnitCodes.value(unit.GetIndex());
    // The custom entry is entered through an empty custom text, which the CustomUnit row can then
    // fill. With three units at positions 0 to 2 and custom at 3, choosing 3 comes here, while
    // choosing 1 passes the code of the second unit.
    if (code == CustomUnitCode)
        mSource->SetCustomUnitString(QString(), 0);
    else
        mSource->SetDefaultUnit(code);
    emit SignalDefaultUnitChanged();
    emit UpdateProperties(true);
}

QString PropertyDataMeasurementAdapter::GetCustomUnit() const
{
    return mSource ? mSource->GetUnitName() : QString();
}

void PropertyDataMeasurementAdapter::SetCustomUnit(const QString& text)
{
    mUseCount.Take();
    if (!mSource)
        return;
    // A typed text that equals a listed unit selects that unit instead of becoming a custom text.
    const int position = mDefaultUnit.GetNames().indexOf(text);
    if (position >= 0) {
        mDefaultUnit.SetIndex(position);
        mSource->SetDefaultUnit(mUnitCodes.value(position, 0));
    } else {
        mSource->SetCustomUnitString(text, 0);
    }
    emit SignalDefaultUnitChanged();
}

QString PropertyDataMeasurementAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, ZResourceManager::GetString(CategoryText));
    // Set first, because SetNameMetaData may disable the row again.
    data.SetEnabled(true);
    if (!SetNameMetaData(mSource, propertyName, data) && propertyName == QLatin1String("DefaultUnit")) {
        data.SetDisplayName(ZResourceManager::GetString(10554));
        data.SetToolTip(ZResourceManager::GetString(10555));
        data.SetWhatsThis(ZResourceManager::GetString(10556));
    }
    return data.ToXml();
}

void PropertyDataMeasurementAdapter::OnBaseUnitChanged(
    ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    // The new base unit can bring other choices, not just another selection, so the list is
    // rebuilt and the row's editor set up anew.
    BuildUnitList(&source, source.GetUnitName(), mDefaultUnit, mUnitCodes);
    emit ReinitializePropertyUI(this, "DefaultUnit", false);
}

void PropertyDataMeasurementAdapter::OnDefaultUnitChanged(
    ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    const QStringList& units = mDefaultUnit.GetNames();
    if (source.GetDefaultUnit() == CustomUnitCode)
        mDefaultUnit.SetIndex(units.indexOf(ZResourceManager::GetString(CustomUnitText)));
    else
        mDefaultUnit.SetIndex(std::max(0, static_cast<int>(units.indexOf(source.GetUnitName()))));
    // One undo command can change type and unit together, so the type's position is looked up
    // again here.
    mGenericType.SetIndex(GenericTypeIndex(&source, mGenericType.GetNames()));
}
