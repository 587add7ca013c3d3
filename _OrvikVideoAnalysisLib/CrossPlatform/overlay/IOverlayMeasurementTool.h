#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>

class ZDataToken;
class ZDataValue;

// How the rest of the program drives a measurement tool on the overlay: its points, appearance,
// visibility and the data source its results go to. Main thread.
class IOverlayMeasurementTool : public virtual IOverlayObject
{
public:
    // With the handle positions before a move of the points, and after it.
    ZEvent<IOverlayMeasurementTool*, const QVector<QPointF>&> PointsChanging;
    ZEvent<IOverlayMeasurementTool*, const QVector<QPointF>&> PointsChanged;
    ZEvent<IOverlayMeasurementTool*> VisibilityChanged;

    virtual bool IsVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual QColor GetColor() = 0;
    virtual void SetColor(QColor color) = 0;
    virtual void SetPrecision(int precision) = 0;
    virtual int GetPrecision() = 0;
    virtual int GetLineThickness() = 0;
    virtual void SetLineThickness(int thickness) = 0;
    virtual bool GetApplyOpacity() = 0;
    virtual void SetApplyOpacity(bool apply) = 0;
    virtual int GetOpacity() = 0;
    virtual void SetOpacity(int opacity) = 0;
    virtual ZDataValue GetValue() = 0;
    virtual QVector<QPointF> GetPoints() = 0;
    virtual QVector<QPointF> GetHandlePositions() = 0;
    // At most one point per handle.
    virtual void SetHandlePositions(const QVector<QPointF>& points) = 0;
    virtual ZDataToken GetDataToken() = 0;
    virtual void SetDataToken(const ZDataToken& token) = 0;
    virtual bool HasDataStorage() = 0;
    virtual bool HasMeasurement() = 0;
    virtual void CreateDataStorage() = 0;
    virtual void StoreValue() = 0;
    virtual QString GetDataDescription() = 0;
    virtual void SetDataDescription(QString description) = 0;
};
