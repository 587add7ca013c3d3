#pragma once
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QAction;
class QtProperty;

// A choice list with a switch, shown as a split tool button: the arrow opens the exclusive list, the
// rest of the button toggles the switch. The menu has no Qt parent: the button deletes it when it
// rebuilds it and when it goes. Made by the editor factories for one property item; main thread.
class ZListWithStateButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZListWithStateButton(QWidget* parent = nullptr);
    ~ZListWithStateButton() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZListWithStateType GetValue() const { return mValue; }
    // Replaces the menu by one of the value's names; a value without names keeps the menu there is.
    void RebuildMenu(const ZListWithStateType& value);

signals:
    void ValueChanged();

private slots:
    void SlotClicked(bool checked);
    void SlotTriggered(QAction* action);

private:
    ZListWithStateType mValue;
};
