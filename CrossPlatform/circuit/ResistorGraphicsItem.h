#pragma once
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"

// A resistor: its resistance in ohms for the netlist. Main thread only.
class ResistorGraphicsItem : public EditableComponentGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 22;
    static constexpr int OhmUnit = 4352;
    static constexpr double DefaultOhms = 100;

    ResistorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    QString GetValueName() const override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return true; }
    bool HasNarrowBody() const override { return true; }
    void Setup() override;
    void Save(QDomElement& element) override;
    // A file without the resistor's own value keeps the editable value.
    void Load(const QDomElement& element) override;
    int type() const override { return Type; }

    double GetResistance() const { return mValue; }
};
