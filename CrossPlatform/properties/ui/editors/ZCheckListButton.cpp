/*
 * Holds a check list and mirrors it in a menu embedded in the pop-up. SetValue replaces the held
 * list and rebuilds the entries; a tick comes back through SlotTriggered, which writes it into the
 * held map and emits ValueChanged. Rebuilding sets ticks without triggering the actions, so a
 * value set by code is not reported.
 */
#include "CrossPlatform/properties/ui/editors/ZCheckListButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/CheckListEntries.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include <QWidgetAction>

ZCheckListButton::ZCheckListButton(QWidget* parent)
    : ZToolButton(parent)
    , mWidgetAction(new QWidgetAction(nullptr))
    , mCheckMenu(new ZMenu)
    , mPopupMenu(new QMenu)
{
    setObjectName(QStringLiteral("ZCheckListButton"));
    setAutoRaise(true);
    setCheckable(false);
    setPopupMode(QToolButton::InstantPopup);
    mCheckMenu->setContentsMargins(0, 0, 0, 0);
    mCheckMenu->setObjectName(QStringLiteral("CheckListButtonMenu"));
    mCheckMenu->SetKeepOpen(true);
    mPopupMenu->setContentsMargins(0, 0, 0, 0);
    mWidgetAction->setDefaultWidget(mCheckMenu);
    mPopupMenu->addAction(mWidgetAction);
    setMenu(mPopupMenu);
    // Connected to the menu and not to its actions, so it outlasts every rebuild.
    connect(mCheckMenu, &QMenu::triggered, this, &ZCheckListButton::SlotTriggered);
}

ZCheckListButton::~ZCheckListButton()
{
    // The widget action owns its default widget, so this deletes mCheckMenu too. setMenu() takes
    // no ownership, hence the second delete.
    delete mWidgetAction;
    delete mPopupMenu;
}

void ZCheckListButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    if (!value.canConvert<ZCheckListType>())
        return;
    setIcon(item->mIcon);
    SetValue(value);
}

void ZCheckListButton::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZCheckListType>())
        return;
    mValue = value.value<ZCheckListType>();
    SlotMenuAboutToShow();
}

void ZCheckListButton::SlotMenuAboutToShow()
{
    CheckListEntries::Rebuild(
        mCheckMenu, mPopupMenu, mValue.mNames, mValue.mChecks, QStringLiteral("CheckListAction"));
}

void ZCheckListButton::SlotTriggered(QAction* action)
{
    if (!action)
        return;
    const QVariant data = action->data();
    const int index = data.canConvert<int>() ? data.toInt() : 0;
    // A missing key is entered as unticked.
    bool& checked = mValue.mChecks[index];
    // Ticking entry 2 when the map has no key 2 compares true with the false just entered, so true
    // is stored and reported.
    if (action->isChecked() == checked)
        return;
    checked = action->isChecked();
    emit ValueChanged();
}
