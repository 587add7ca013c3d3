#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class ContextMenuRequestEventArgs;
class IOverlayMeasurementTool;
class IOverlayObject;
class ZDataValue;
class ZPropertyContextMenu;
class ZPropertyMetaData;

// One measurement tool of a movie's analysis overlay in the property surfaces: its appearance as Qt
// properties, a properties submenu in the tool's context menu, and a finished drag of its handles as
// one undo step. Made per tool by the video analysis services, which own it; the tool is not owned.
// Every read gives a neutral value and every write does nothing while no tool is attached. Main thread.
class ZMeasurementToolPropertyAdapterBase : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ IsVisible WRITE SetVisible)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(bool ApplyOpacity READ GetApplyOpacity WRITE SetApplyOpacity)
    Q_PROPERTY(ZIntRangeSliderType Opacity READ GetOpacity WRITE SetOpacity)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE SetLineThickness)
    Q_PROPERTY(int Precision READ GetPrecision WRITE SetPrecision)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY signalProperties)
    Q_PROPERTY(ZCommand CopyValue READ GetCommand NOTIFY signalCopyValue)

public:
    ZMeasurementToolPropertyAdapterBase();
    ~ZMeasurementToolPropertyAdapterBase() override;

    bool IsVisible();
    // Makes the surfaces read every value and its metadata again.
    void SetVisible(bool visible);
    ZCommand GetCommand() const { return ZCommand(); }
    IOverlayMeasurementTool* GetTool() const { return mTool; }
    // The submenu of the tool's context menu, or null before the first menu.
    ZPropertyContextMenu* GetContextMenu() const { return mContextMenu; }

    virtual QColor GetColor();
    virtual void SetColor(QColor color);
    virtual ZListType GetLineThickness();
    virtual void SetLineThickness(ZListType thickness);
    virtual bool GetApplyOpacity();
    virtual void SetApplyOpacity(bool apply);
    virtual int GetPrecision();
    virtual void SetPrecision(int precision);
    virtual ZIntRangeSliderType GetOpacity();
    virtual void SetOpacity(ZIntRangeSliderType opacity);
    // The tool's measured value; unset without a tool.
    virtual ZDataValue GetValue();
    virtual void DetachTool();
    // Null detaches.
    virtual void SetTool(IOverlayMeasurementTool* tool);
    // A finished drag: one undoable move from where the drag began to the points.
    virtual void OnToolPositionRequest(IOverlayMeasurementTool* tool, const QVector<QPointF>& points);
    // Empty: a property without metadata is shown nowhere. Invokable here as well, since the surfaces
    // ask the class that declares a property; the call reaches the adapter's override.
    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);

signals:
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool updateMeta);
    void signalProperties();
    void signalCopyValue();

public slots:
    void slotProperties();
    void slotContextMenuDestroyed();
    void slotCopyValue();

protected:
    // Display name, what's this and tool tip (0 for none), enabled.
    static void SetTexts(ZPropertyMetaData& data, int display, int whatsThis, int toolTip);
    // The rows the ruler, angle and circle tools share, under their category.
    static QString MeasuringToolMetaData(const QString& propertyName, int category);
    // The rows the location and coordinates tools share; false for another name.
    static bool SetPlacementToolRow(ZPropertyMetaData& data, const QString& propertyName);

    IOverlayMeasurementTool* mTool = nullptr;

private:
    void AttachDelegates();
    void DetachDelegates();
    void OnToolDestroyed(IOverlayObject* object);
    void OnContextMenuRequested(IOverlayObject* object, const ContextMenuRequestEventArgs& arguments);

    ZPropertyContextMenu* mContextMenu = nullptr;
};
