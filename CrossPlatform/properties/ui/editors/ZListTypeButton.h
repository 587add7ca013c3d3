#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QAction;
class QtProperty;

// A choice list shown as a tool button whose menu holds one exclusive entry per name, with the item's
// enumeration icons and enabled flags. The menu has no Qt parent: the button deletes it when it
// rebuilds it and when it goes. Made by the editor factories for one property item; main thread.
class ZListTypeButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZListTypeButton(QWidget* parent = nullptr);
    ~ZListTypeButton() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZListType GetValue() const { return mValue; }
    // Replaces the menu by one built from the held names and the item's icons.
    void RebuildMenu(QtProperty* property);

signals:
    void ValueChanged();

private slots:
    void SlotTriggered(QAction* action);

private:
    ZListType mValue;
};
