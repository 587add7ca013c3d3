/*
 * Keeps a group's list of sources and turns it into a check menu when the group's button is
 * pressed. AttachButton provides the outer menu and the button, AddEntry and RemoveEntry keep the
 * list, and VisibleCalcToolButtonHit fills the inner keep-open menu, which a widget action embeds
 * in the outer one. The sources are held as plain pointers and dereferenced at a press, so each
 * must be removed here before it is destroyed.
 */
#include "CrossPlatform/datapanel/CalculationVisibilityHelper.h"

#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QToolButton>
#include <QWidgetAction>

CalculationVisibilityHelper::CalculationVisibilityHelper(
    ExperimentDataCalculations* page, QTreeWidgetItem* groupRow)
    : QObject(page)
    , mPage(page)
    , mGroupRow(groupRow)
{
}

CalculationVisibilityHelper::~CalculationVisibilityHelper()
{
    delete mMenu;
    // The button belongs to its tree cell. The action shows the keep-open menu without keeping it.
    delete mKeepOpenMenu;
    delete mWidgetAction;
    mEntries.clear();
}

// The outer menu is made once and shared by later buttons. RemoveEntry deletes it with the last
// entry, so a group that fills again needs another AttachButton before a press shows anything.
void CalculationVisibilityHelper::AttachButton(ZData::IDataSource* source)
{
    if (!mMenu) {
        mMenu = new QMenu(mPage);
        mMenu->setObjectName(QStringLiteral("CalculationVisibilityMenu"));
    }
    const int userId = source ? int(source->GetEUID().data1) : 0;
    mButton = mPage->CreateGroupButton(mGroupRow, userId);
    if (!mButton)
        return;
    mButton->setMenu(mMenu);
    connect(mButton, &QToolButton::pressed, this, &CalculationVisibilityHelper::VisibleCalcToolButtonHit);
}

void CalculationVisibilityHelper::AddEntry(ZData::IDataSource* source, const QString& name)
{
    mEntries.append(qMakePair(source, name));
}

// Takes out one entry per call: with A, A, B, removing A leaves A, B and the menu stays.
void CalculationVisibilityHelper::RemoveEntry(ZData::IDataSource* source)
{
    for (int i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].first != source)
            continue;
        mEntries.removeAt(i);
        if (mEntries.isEmpty()) {
            if (mButton)
                mButton->setMenu(nullptr);
            delete mMenu;
            mMenu = nullptr;
        }
        return;
    }
}

void CalculationVisibilityHelper::VisibleCalcToolButtonHit()
{
    if (mEntries.isEmpty() || !mMenu)
        return;
    // Every listing and reset made the page anew, and a menu is wanted only when its button is pressed.
    if (!mKeepOpenMenu)
        mKeepOpenMenu = new ZMenu(mPage);
    if (!mWidgetAction)
        mWidgetAction = new QWidgetAction(nullptr);
    if (!mKeepOpenMenu->GetKeepOpen())
        mKeepOpenMenu->SetKeepOpen(true);
    // actions() returns a list of its own, so entries can be deleted during the walk.
    for (QAction* old : mKeepOpenMenu->actions()) {
        mKeepOpenMenu->removeAction(old);
        delete old;
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    for (const auto& entry : qAsConst(mEntries)) {
        ZData::IDataSource* source = entry.first;
        // Names come from users and files; a menu entry shows them as typed.
        auto* action
            = new QAction(repository ? repository->GetSourceNameByConvention(source) : source->GetLongName(),
                mKeepOpenMenu);
        action->setCheckable(true);
        action->setChecked(source->IsVisible());
        action->setData(source->GetEUID().toString());
        // setChecked does not emit triggered, so setting the mark above does not reach the page's
        // slot.
        connect(
            action, &QAction::triggered, mPage, &ExperimentDataCalculations::SlotVisibilityEntryTriggered);
        mKeepOpenMenu->addAction(action);
    }
    // The widget action has no parent, so clear() only detaches it and it can be added again.
    mMenu->clear();
    if (mWidgetAction->defaultWidget() != mKeepOpenMenu)
        mWidgetAction->setDefaultWidget(mKeepOpenMenu);
    mMenu->addAction(mWidgetAction);
    QToolButton* button = mButton;
    // Opens at the button's lower left corner: a button 24 high at global (300, 200) gives (300,
    // 224).
    IUserAsker::Instance().ExecMenu(
        mMenu, button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint());
}
