#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QAction;
class QMenu;
class QStyle;
class QWidgetAction;
class QtProperty;

// A list of tick entries with a switch, shown as a split tool button: the arrow opens the pop-up of
// check entries, the rest of the button toggles the switch, or, with the item's
// "stateButtonTriggersMenu", opens the pop-up too; with "listClosesOnTick" a ticked entry puts the pop-up
// away. The entries are rebuilt from every value the button is given. The menus have no Qt parent and end
// with the button. Made by the editor factories; main thread.
class ZCheckListWithStateButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZCheckListWithStateButton(QWidget* parent = nullptr);
    ~ZCheckListWithStateButton() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZCheckListWithStateType GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void SlotClicked(bool checked);
    void SlotTriggered(QAction* action);
    // Rebuilds the entries from the held value; called by the button itself, not by the menu.
    void SlotMenuAboutToShow();

protected:
    // A press on the arrow of an empty list does nothing.
    void mousePressEvent(QMouseEvent* event) override;

private:
    ZCheckListWithStateType mValue;
    QWidgetAction* mWidgetAction;
    QMenu* mCheckMenu;
    QMenu* mPopupMenu;
    bool mStateButtonTriggersMenu = false;
    bool mListClosesOnTick = false;
    // The menus' style; a child of the button, so it outlives them.
    QStyle* mMenuStyle;
};
