#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QMap>

namespace ZData {
class IDataBundle;
class IDataInfo;
class IDataSource;
class ZInputDataSetChangedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputUnitChangedEventArgs;
} // namespace ZData

// One input of a data bundle on the property dialog: the names, generic type and units of the
// input's data source, the unit the display shows it in, and the name, symbol shape and colour of the
// input's run. Meters, digits and table columns make one and delete it in their destructors; the
// bundle is not owned. Main thread.
class PropertyDataBundleAdapter : public PropertyAdapter, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QString MeasurementName READ GetMeasurementName WRITE SetMeasurementName)
    Q_PROPERTY(ZListType GenericType READ GetGenericType WRITE SetGenericType)
    Q_PROPERTY(QString GenericName READ GetGenericName WRITE SetGenericName)
    Q_PROPERTY(QString ObjectName READ GetObjectName WRITE SetObjectName)
    Q_PROPERTY(QString LongName READ GetLongName WRITE SetLongName)
    Q_PROPERTY(QString ShortName READ GetShortName WRITE SetShortName)
    Q_PROPERTY(QString SymbolName READ GetSymbolName WRITE SetSymbolName)
    Q_PROPERTY(ZListType DisplayUnit READ GetDisplayUnit WRITE SetDisplayUnit)
    Q_PROPERTY(QString CustomUnit READ GetCustomUnit WRITE SetCustomUnit)
    Q_PROPERTY(QString DataSetName READ GetDataSetName WRITE SetDataSetName)
    Q_PROPERTY(ZPixmapListType SymbolShape READ GetSymbolShape WRITE SetSymbolShape)
    Q_PROPERTY(QColor SymbolColor READ GetSymbolColor WRITE SetSymbolColor)

public:
    static constexpr int ShapeCount = 9;
    static constexpr int PictureSymbolSize = 13;

    PropertyDataBundleAdapter(ZData::IDataBundle* bundle, int input);
    ~PropertyDataBundleAdapter() override;

    // Moves the adapter to another input, of this bundle or another, and rebuilds both lists.
    void SetDataBundleInput(ZData::IDataBundle* bundle, int input);
    void SetHideDataSetProperties(bool hide) { mHideDataSetProperties = hide; }
    // The nine shape pictures in the run's colour (black without a run).
    void UpdateSymbolPictures();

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
    ZListType GetDisplayUnit() const { return mDisplayUnit; }
    void SetDisplayUnit(const ZListType& unit);
    QString GetCustomUnit() const;
    void SetCustomUnit(const QString& text);
    QString GetDataSetName() const;
    void SetDataSetName(const QString& name);
    ZPixmapListType GetSymbolShape() const { return mSymbolShape; }
    void SetSymbolShape(const ZPixmapListType& shape);
    QColor GetSymbolColor() const;
    void SetSymbolColor(const QColor& color);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void RequestRepaint();

private:
    ZData::IDataSource* Source() const;
    ZData::IDataInfo* DataSet() const;
    bool IsRunData() const;
    void Subscribe(ZData::IDataBundle* bundle, bool subscribe);
    void RebuildUnitList();
    void WriteName(int kind, const QString& name);
    void OnInputDataSourceChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);

    ZData::IDataBundle* mBundle;
    int mInput;
    bool mHideDataSetProperties = false;
    ZPixmapListType mSymbolShape;
    ZListType mDisplayUnit;
    QMap<int, int> mUnitCodes;
    ZListType mGenericType;
};
