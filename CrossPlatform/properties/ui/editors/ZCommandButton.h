#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QtProperty;

// A command shown as a tool button: every click is reported, and the factory runs the command through
// its property. Enabled exactly when the item is. Made by the editor factories; main thread.
class ZCommandButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZCommandButton(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    // A command carries no value to show.
    void SetValue(const QVariant&) { }
    ZCommand GetValue() const { return ZCommand(); }

signals:
    void ValueChanged();

private slots:
    void SlotClicked();
};
