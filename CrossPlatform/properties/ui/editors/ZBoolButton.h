#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QtProperty;

// A switch shown as a checkable tool button, for tool bars and menus. Every click is reported, also one
// that leaves the value as it was. Made by the editor factories for one property item; main thread.
class ZBoolButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZBoolButton(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    bool GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void SlotClicked(bool checked);

private:
    bool mValue = false;
};
