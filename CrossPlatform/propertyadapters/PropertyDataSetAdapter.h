#pragma once
#include "CrossPlatform/properties/ZPixmapListType.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace ZData {
class IDataInfo;
class ISingleValueDataSource;
} // namespace ZData

// One data set, or one single-value source (a constant, an immediate calculation), on the property
// panel: its start and stop time, its name, and its symbol's shape and colour. Made and deleted by the
// data tree, the data legend and the calculator window, always without a parent; the data object is not
// owned and must outlive it. The setters write straight into the data object; the property framework
// records them as undo steps. Main thread.
class PropertyDataSetAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString StartTime READ GetStartTime CONSTANT)
    Q_PROPERTY(QString StopTime READ GetStopTime CONSTANT)
    Q_PROPERTY(QString DataSetName READ GetDataSetName WRITE SetDataSetName)
    Q_PROPERTY(ZPixmapListType SymbolShape READ GetSymbolShape WRITE SetSymbolShape)
    Q_PROPERTY(QColor SymbolColor READ GetSymbolColor WRITE SetSymbolColor)

public:
    static constexpr int PictureSymbolSize = 13;
    static constexpr int SingleValueCategoryText = 11017;

    // The parent is not taken: the creator deletes the adapter.
    PropertyDataSetAdapter(ZData::IDataInfo* dataSet, QObject* parent = nullptr);
    PropertyDataSetAdapter(ZData::ISingleValueDataSource* source, QObject* parent = nullptr);

    void SetNameEditable(bool editable) { mNameEditable = editable; }

    // Empty while the run is being recorded, and for a single-value source.
    QString GetStartTime() const;
    QString GetStopTime() const;
    QString GetDataSetName() const;
    // A single value's name is its long name and follows the naming rule of every data source.
    void SetDataSetName(const QString& name);
    ZPixmapListType GetSymbolShape() const { return mSymbolShapes; }
    void SetSymbolShape(const ZPixmapListType& shape);
    QColor GetSymbolColor() const;
    // Every write rebuilds the shape pictures in the new colour.
    void SetSymbolColor(const QColor& color);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void VisibleChanged(ZData::IDataInfo* dataSet, bool visible);
    void VisibleChanged(ZData::ISingleValueDataSource* source, bool visible);
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);

private:
    void BuildSymbolShapes();
    bool IsRecordedNow() const;
    QString TimeText(bool start) const;

    ZData::IDataInfo* mDataSet = nullptr;
    ZData::ISingleValueDataSource* mSource = nullptr;
    ZPixmapListType mSymbolShapes;
    bool mNameEditable = true;
};
