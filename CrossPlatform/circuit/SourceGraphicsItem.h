#pragma once
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"

class ZGraphicsSvgItem;

// A battery: its voltage for the netlist, a horizontal and a vertical picture, and the short-circuit
// mark while the run finds a short across it. Owns the mark. Main thread only.
class SourceGraphicsItem : public EditableComponentGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 25;
    static constexpr int VoltUnit = 1024;
    static constexpr double DefaultVolts = 1.5;

    SourceGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~SourceGraphicsItem() override;

    QString GetValueName() const override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return false; }
    bool HasNarrowBody() const override { return true; }
    void Setup() override;
    void ResetSimulationState() override;
    void SetShortCircuitMark(bool shown) override;
    int type() const override { return Type; }

    // Shows the mark upright over the battery, or takes it away (deferred).
    void SetShortCircuit(bool shorted);
    double GetVoltage() const { return mValue; }
    ZGraphicsSvgItem* GetShortCircuitMark() const { return mShortCircuitMark; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void TurnImages();

    ZGraphicsSvgItem* mShortCircuitMark = nullptr;
};
