#pragma once
#include "CrossPlatform/circuit/LightComponentGraphicsItem.h"

#include <QColor>
#include <QMap>

// An LED: its forward voltage for the netlist; it lights in the colour its forward voltage stands for
// while a current passes. Main thread only.
class LEDGraphicsItem : public LightComponentGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 28;
    static constexpr int VoltUnit = 1024;
    static constexpr double DefaultForwardVolts = 1.6;

    LEDGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    QString GetValueName() const override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return false; }
    void Load(const QDomElement& element) override;
    void SetComponentValue(double value, int unit) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    // The colour of the smallest limit not below the voltage; kept for NaN.
    void UpdateColor(double forwardVoltage);
    // The voltage across the LED over the last run; a series is played from its start.
    void UpdateVoltageFromSimulation();
    double GetForwardVoltage() const { return mValue; }
    QColor GetColor() const { return mColor; }
    // Item coordinates of the light's centre.
    static QPointF LightCentre();

private:
    QColor mColor { Qt::red };
    QMap<double, QColor> mColorMap;
};
