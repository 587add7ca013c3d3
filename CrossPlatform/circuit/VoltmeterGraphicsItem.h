#pragma once
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"

// A voltmeter: the voltage between its terminals after a run, or a real voltage measurement. It
// carries no current. Main thread only.
class VoltmeterGraphicsItem : public DisplayGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 33;
    static constexpr int VoltUnit = 1024;
    static constexpr int VoltageQuantity = 4;

    VoltmeterGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~VoltmeterGraphicsItem() override;

    void Setup() override;
    int GetComponentType() const override;
    bool CarriesCurrent() const override { return false; }
    bool IsCurrentLimiting() const override { return true; }
    void UpdateFromSimulation(int startIndex) override;
    double GetReading() const { return mVoltmeterValue; }
    int type() const override { return Type; }

public slots:
    void slottimeout() override;
    void SlotMeasurementPickerButtonTriggered() override;

protected:
    void StartPlaybackTimer(QVector<double> values, QVector<double> times) override;
};
