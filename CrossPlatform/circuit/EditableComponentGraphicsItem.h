#pragma once
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

class CircuitComponentLabelItem;

// A circuit component whose value the user edits: a resistance, a voltage, a capacitance. It keeps the
// value in its base unit for the netlist and in the unit the user chose for the screen, shows it in a
// label beside itself and opens the value dialog from its edit button, a double click or its menu.
// Owns its label. Main thread only.
class EditableComponentGraphicsItem : public CircuitGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(ZCommand ComponentValue READ GetCommand NOTIFY NotifyEditComponentValue)

public:
    // Values the value dialog accepts, and a loaded value must lie within.
    static constexpr double MinimumValue = 0.001;
    static constexpr double MaximumValue = 1e7;
    // The most buttons an editable component shows in its row.
    static constexpr int MaxFloatingButtons = 4;

    EditableComponentGraphicsItem(int unit, double value, const QString& symbolPath, QGraphicsItem* parent);
    ~EditableComponentGraphicsItem() override;

    // The localised name of the edited quantity.
    virtual QString GetValueName() const = 0;
    // value is in unit; the netlist value follows in the base unit.
    virtual void SetComponentValue(double value, int unit);
    virtual void ShowLabel();
    virtual void HideLabel();

    void AddToDiagram() override;
    void RemoveFromDiagram() override;
    void Save(QDomElement& element) override;
    void Load(const QDomElement& element) override;
    QGraphicsItem* GetLabelItem() const override;
    // Where the base puts the buttons, unless their row would cover the value: then on the body's
    // other side.
    QPointF GetFloatingButtonPosition(int index) const override;
    void UpdateLabelRotation() override;
    void RefreshLabel() override;
    void ForgetLabel() override { mLabel = nullptr; }
    void DeleteLabel() override;
    void MoveLabelBy(double dx, double dy) override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // Made by the diagram; an item without one works all the same.
    void CreateLabel();
    // The value and unit as the user sees them.
    void GetComponentValue(double& value, int& unit) const;
    double GetValue() const override { return mValue; }
    double GetDisplayValue() const { return mDisplayValue; }
    int GetBaseUnit() const { return mBaseUnit; }
    int GetUnit() const { return mUnit; }
    CircuitComponentLabelItem* GetLabel() const { return mLabel; }
    // NaN when the units do not convert.
    static double ConvertUnits(double value, int fromUnit, int toUnit);
    // Whether the unit is one of the base unit's group.
    bool IsUnitOfGroup(int unit) const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;

signals:
    void NotifyEditComponentValue();

public slots:
    virtual void SlotEditComponentValue();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void UpdateLabelText();

    double mValue;
    double mDisplayValue;
    int mBaseUnit;
    int mUnit;
    CircuitComponentLabelItem* mLabel = nullptr;
};
