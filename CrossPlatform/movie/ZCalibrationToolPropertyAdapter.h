#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

struct CalibrationChangeRequestEventArgs;
class IOverlayCalibrationTool;

// The calibration in the property surfaces: its appearance, its length unit and real-world length.
// A change of unit or length, from a surface or asked for on the picture, is one undo step.
class ZCalibrationToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT
    Q_PROPERTY(ZListType DataUnits READ GetDataUnits WRITE SetDataUnits)
    Q_PROPERTY(double RealWorldLength READ GetRealWorldLength WRITE SetRealWorldLength)

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
    void DetachTool() override;
    void SetTool(IOverlayMeasurementTool* tool) override;

    // The overlay's units, localised, at the tool's current one.
    ZListType GetDataUnits();
    void SetDataUnits(ZListType units);
    double GetRealWorldLength();
    void SetRealWorldLength(double length);

private:
    IOverlayCalibrationTool* CalibrationTool() const;
    void OnChangeRequest(IOverlayCalibrationTool* tool, const CalibrationChangeRequestEventArgs& arguments);
    void PushUnits(IOverlayCalibrationTool* tool, int units);
    void PushLength(IOverlayCalibrationTool* tool, double length);
};
