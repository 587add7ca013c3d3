#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>

class ZPropertyMetaData;
namespace ZData {
class IDataMeasurement;
class IDataSource;
class ZUnitChangedEventArgs;
} // namespace ZData

// The identity of one data source on the property panel: its measurement name, generic type, long and
// short name, symbol, the tracked object's name of a video-analysis measurement, and its unit. The
// data panel and the calculator make one and delete it; the source is not owned and outlives it.
// The static helpers serve the bundle adapter's rows of the same names. Main thread.
class PropertyDataMeasurementAdapter : public PropertyAdapter, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QString MeasurementName READ GetMeasurementName WRITE SetMeasurementName)
    Q_PROPERTY(ZListType GenericType READ GetGenericType WRITE SetGenericType)
    Q_PROPERTY(QString GenericName READ GetGenericName WRITE SetGenericName)
    Q_PROPERTY(QString ObjectName READ GetObjectName WRITE SetObjectName)
    Q_PROPERTY(QString LongName READ GetLongName WRITE SetLongName)
    Q_PROPERTY(QString ShortName READ GetShortName WRITE SetShortName)
    Q_PROPERTY(QString SymbolName READ GetSymbolName WRITE SetSymbolName)
    Q_PROPERTY(ZListType DefaultUnit READ GetDefaultUnit WRITE SetDefaultUnit)
    Q_PROPERTY(QString CustomUnit READ GetCustomUnit WRITE SetCustomUnit)

public:
    static constexpr int CustomGenericType = 1000;
    static constexpr int CustomUnitCode = 0x8000;
    static constexpr int SingleValueSourceType = 100;
    static constexpr int CategoryText = 11006;
    static constexpr int CustomGenericTypeText = 10587;
    static constexpr int CustomUnitText = 10588;
    static constexpr int GenericTypeUndoText = 11954;

    PropertyDataMeasurementAdapter(ZData::IDataSource* source, bool trackUse);
    ~PropertyDataMeasurementAdapter() override;

    // Fills the rows that the bundle adapter shares; false for any other property.
    static bool SetNameMetaData(
        ZData::IDataSource* source, const QString& propertyName, ZPropertyMetaData& data);
    static bool BuildGenericTypeList(ZData::IDataSource* source, ZListType& genericType);
    static bool BuildUnitList(
        ZData::IDataSource* source, const QString& unitText, ZListType& units, QMap<int, int>& unitCodes);
    // One undo step (text 11954) that gives the source the chosen generic type and its unit.
    static bool ApplyGenericTypeChoice(ZData::IDataSource* source, const ZListType& genericType);
    // A generic-type name typed by a person, as one undo step: a known type's name switches to that
    // type, any other text renames a custom type. False when nothing could change.
    static bool ApplyGenericName(ZData::IDataSource* source, const QString& text);
    // The position of the source's current generic type among the texts (step 4 of the list).
    static int GenericTypeIndex(ZData::IDataSource* source, const QStringList& texts);

    QString GetMeasurementName() const;
    void SetMeasurementName(const QString& name);
    ZListType GetGenericType() const { return mGenericType; }
    void SetGenericType(const ZListType& type);
    QString GetGenericName() const;
    void SetGenericName(const QString& name);
    QString GetObjectName() const;
    void SetObjectName(const QString& name);
    QString GetLongName() const;
    void SetLongName(const QString& name);
    QString GetShortName() const;
    void SetShortName(const QString& name);
    QString GetSymbolName() const;
    void SetSymbolName(const QString& name);
    ZListType GetDefaultUnit() const { return mDefaultUnit; }
    // An index without a unit code changes nothing; the row shows the stored unit again.
    void SetDefaultUnit(const ZListType& unit);
    QString GetCustomUnit() const;
    void SetCustomUnit(const QString& text);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalDefaultUnitChanged();
    void VisibleChanged(ZData::IDataMeasurement* measurement, bool visible);

private:
    void OnBaseUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnDefaultUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void WriteName(int kind, const QString& name);

    ZData::IDataSource* mSource;
    ZListType mGenericType;
    ZListType mDefaultUnit;
    QMap<int, int> mUnitCodes;
    PropertyAdapterUseCount mUseCount;
};
