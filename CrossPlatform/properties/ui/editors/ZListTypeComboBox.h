#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include "CrossPlatform/properties/ui/editors/ZChoiceComboBox.h"
#include <QVariant>

class QtProperty;

// A choice list shown as a combo box of its names; the wheel is the panel's, not the box's. While the
// objects shown differ, no entry is shown.
// Made by the editor factories of the property panel for one property item; main thread.
class ZListTypeComboBox : public ZChoiceComboBox
{
    Q_OBJECT

public:
    explicit ZListTypeComboBox(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    // The pop-up list is made on its first showing, not with every box of a panel.
    void showPopup() override;
    ZListType GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void slotIndexChanged(int index);

protected:
    // Left to the enclosing panel, which scrolls: the wheel never changes the choice.
    void wheelEvent(QWheelEvent* event) override;

private:
    ZListType mValue;
};
