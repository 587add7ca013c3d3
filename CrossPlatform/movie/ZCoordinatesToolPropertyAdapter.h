#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

class IOverlayAxesTool;

// The coordinate axes in the property surfaces: their appearance, their labels and an undoable reset
// to the default place. The labels read "*" for a tool that is no axes tool.
class ZCoordinatesToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT
    Q_PROPERTY(QString AxesXLabel READ GetAxesXLabel WRITE SetAxesXLabel)
    Q_PROPERTY(QString AxesYLabel READ GetAxesYLabel WRITE SetAxesYLabel)
    Q_PROPERTY(ZCommand Reset READ GetCommand NOTIFY signalReset)

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
    // Null detaches.
    virtual void SetAxesTool(IOverlayAxesTool* tool);

    QString GetAxesXLabel();
    void SetAxesXLabel(const QString& label);
    QString GetAxesYLabel();
    void SetAxesYLabel(const QString& label);

signals:
    void signalReset();

public slots:
    void slotReset();

private:
    IOverlayAxesTool* AxesTool() const;
};
