#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QAction;
class QMenu;
class QWidgetAction;
class QtProperty;
class ZMenu;

// A list of tick entries shown as a tool button whose pop-up embeds a menu of check entries that stays
// open while the user ticks. The entries are rebuilt from every value the button is given. The menus
// have no Qt parent and end with the button. Made by the editor factories; main thread.
class ZCheckListButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZCheckListButton(QWidget* parent = nullptr);
    ~ZCheckListButton() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZCheckListType GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void SlotTriggered(QAction* action);
    // Rebuilds the entries from the held value; called by the button itself, not by the menu.
    void SlotMenuAboutToShow();

private:
    ZCheckListType mValue;
    QWidgetAction* mWidgetAction;
    ZMenu* mCheckMenu;
    QMenu* mPopupMenu;
};
