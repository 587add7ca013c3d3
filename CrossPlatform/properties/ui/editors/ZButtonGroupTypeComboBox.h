#pragma once
#include "CrossPlatform/properties/ZButtonGroupType.h"

#include "CrossPlatform/properties/ui/editors/ZChoiceComboBox.h"
#include <QVariant>

class QtProperty;

// A choice among exclusive buttons shown in the property panel as a combo box of the names; the wheel
// is the panel's, not the box's. While the objects shown differ, no entry is shown.
// Made by the editor factories of the property panel for one property item; main thread.
class ZButtonGroupTypeComboBox : public ZChoiceComboBox
{
    Q_OBJECT

public:
    explicit ZButtonGroupTypeComboBox(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    // The pop-up list is made on its first showing, not with every box of a panel.
    void showPopup() override;
    ZButtonGroupType GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void slotIndexChanged(int index);

protected:
    // Left to the enclosing panel, which scrolls: the wheel never changes the choice.
    void wheelEvent(QWheelEvent* event) override;

private:
    ZButtonGroupType mValue;
};
