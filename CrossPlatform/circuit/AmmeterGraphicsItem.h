/*
 * Declares the ammeter as a display item with its own unit, quantity and symbols. The reading and
 * the series behind its getters are inherited members, which UpdateFromSimulation and slottimeout
 * work on.
 */
#pragma once
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"

// An ammeter: the current through it after a run, or a real current measurement. Main thread only.
class AmmeterGraphicsItem : public DisplayGraphicsItem
{
    Q_OBJECT

public:
    // Returned by type(), so that qgraphicsitem_cast can recognise the class; it must differ from
    // other items' types.
    static constexpr int Type = UserType + 34;
    static constexpr int AmpereUnit = 3584;
    static constexpr int CurrentQuantity = 26;

    AmmeterGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~AmmeterGraphicsItem() override;

    void Setup() override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return false; }
    void UpdateFromSimulation(int startIndex) override;
    double GetReading() const { return mAmmeterValue; }
    const QVector<double>& GetCurrentSeries() const { return mCurrentSeries; }
    int type() const override { return Type; }

public slots:
    void slottimeout() override;
    void SlotMeasurementPickerButtonTriggered() override;

protected:
    void StartPlaybackTimer(QVector<double> values, QVector<double> times) override;
};
