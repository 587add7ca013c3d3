/*
 * Joins a switch, whose check state is the list's mState, with a pop-up of tick entries.
 * Initialize takes the item's flags and turns on the two-part button; SetValue stores a list and
 * rebuilds the entries. Input returns by two paths, SlotTriggered for ticks and SlotClicked for
 * the switch, and both write to mValue before they emit ValueChanged. Presses on the arrow part
 * are handled in mousePressEvent, which opens the menu itself.
 */
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/CheckListEntries.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QWidgetAction>

ZCheckListWithStateButton::ZCheckListWithStateButton(QWidget* parent)
    : ZToolButton(parent)
    , mWidgetAction(new QWidgetAction(nullptr))
    , mCheckMenu(new QMenu)
    , mPopupMenu(new QMenu)
    , mMenuStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("ZCheckListWithStateButton"));
    setAutoRaise(true);
    // QWidget::setStyle() takes no ownership, so the button becomes the style's parent. Children
    // are deleted after the destructor's body, so the style outlives the menus that use it.
    if (mMenuStyle)
        mMenuStyle->setParent(this);
    mCheckMenu->setStyle(mMenuStyle);
    mCheckMenu->setContentsMargins(0, 0, 0, 0);
    mCheckMenu->setObjectName(QStringLiteral("CheckListWithStateButtonMenu"));
    mPopupMenu->setStyle(mMenuStyle);
    mPopupMenu->setContentsMargins(0, 0, 0, 0);
    mWidgetAction->setDefaultWidget(mCheckMenu);
    mPopupMenu->addAction(mWidgetAction);
    setMenu(mPopupMenu);
    connect(mCheckMenu, &QMenu::triggered, this, &ZCheckListWithStateButton::SlotTriggered);
    connect(this, &QToolButton::clicked, this, &ZCheckListWithStateButton::SlotClicked);
}

ZCheckListWithStateButton::~ZCheckListWithStateButton()
{
    // Deletes mCheckMenu as well, which the action owns as its default widget.
    delete mWidgetAction;
    delete mPopupMenu;
}

void ZCheckListWithStateButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    // Initialize raises this flag but does not lower it, while mListClosesOnTick follows the item
    // each time.
    if (item->GetStateButtonTriggersMenu())
        mStateButtonTriggersMenu = true;
    mListClosesOnTick = item->GetListClosesOnTick();
    if (!value.canConvert<ZCheckListWithStateType>())
        return;
    setPopupMode(QToolButton::MenuButtonPopup);
    // Must precede SetValue, which passes mState to the button only when it is checkable.
    setCheckable(true);
    setIcon(item->mIcon);
    SetValue(value);
}

void ZCheckListWithStateButton::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZCheckListWithStateType>())
        return;
    const ZCheckListWithStateType list = value.value<ZCheckListWithStateType>();
    if (list != mValue) {
        if (isCheckable()) {
            // Keeps toggled from being emitted for a state set by code.
            const QSignalBlocker blocker(this);
            setChecked(list.mState);
        }
        mValue = list;
    }
    // Runs for an equal list too, which brings the shown ticks back to the held ones.
    SlotMenuAboutToShow();
}

void ZCheckListWithStateButton::SlotMenuAboutToShow()
{
    CheckListEntries::Rebuild(
        mCheckMenu, mPopupMenu, mValue.mNames, mValue.mChecks, QStringLiteral("CheckListWithStateAction"));
}

void ZCheckListWithStateButton::SlotTriggered(QAction* action)
{
    if (!action)
        return;
    const QVariant data = action->data();
    const int index = data.canConvert<int>() ? data.toInt() : 0;
    // A missing key is entered as unticked.
    bool& checked = mValue.mChecks[index];
    if (action->isChecked() == checked)
        return;
    // Set only after the test above, so mIndex names the last entry whose tick really changed, on
    // or off.
    mValue.mIndex = index;
    checked = action->isChecked();
    // Put away before the change is told: its handling may rebuild the bar and this button with it.
    if (checked && mListClosesOnTick && mPopupMenu->isVisible())
        mPopupMenu->hide();
    emit ValueChanged();
}

void ZCheckListWithStateButton::SlotClicked(bool checked)
{
    mValue.mState = checked;
    if (!mStateButtonTriggersMenu) {
        emit ValueChanged();
        return;
    }
    // The switch part opens the list instead of switching.
    mValue.mState = false;
    // The click has already checked the button, so this takes it back. setChecked() does not emit
    // clicked, so the slot is not entered again, and in this mode only ticks are reported.
    setChecked(false);
    ZViewSceneTransformer::ExecMenuAt(mPopupMenu, mapToGlobal(QPoint(rect().left(), rect().bottom())));
}

void ZCheckListWithStateButton::mousePressEvent(QMouseEvent* event)
{
    const bool menuMode
        = popupMode() == QToolButton::MenuButtonPopup || popupMode() == QToolButton::InstantPopup;
    if (event->button() == Qt::LeftButton && menuMode && menu()) {
        // The style computes the arrow's rectangle from the button's current option, so the area
        // tested follows the style and the pop-up mode.
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect menuRect
            = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
        if (menuRect.isValid() && menuRect.contains(event->pos())) {
            // Asks the entry menu, since the pop-up always holds the widget action and is never
            // empty itself. With no entries the press ends here.
            if (mCheckMenu->actions().isEmpty())
                return;
            QPointer<ZCheckListWithStateButton> self(this);
            // Embedded in a page item or docked on the page view, the list opens through the program's
            // menu seam, never with the tool button's own loop.
            if (!ZViewSceneTransformer::ExecContextMenu(this, menu(), rect().bottomLeft()))
                ZViewSceneTransformer::ExecMenuAt(menu(), mapToGlobal(rect().bottomLeft()));
            // The menu ran a loop of its own, in which the button may have gone.
            if (self)
                update();
            // Touches the event and no member, so it needs no guard.
            event->accept();
            return;
        }
    }
    // A left press on the switch part goes this way, and its release leads to clicked and
    // SlotClicked.
    QToolButton::mousePressEvent(event);
}
