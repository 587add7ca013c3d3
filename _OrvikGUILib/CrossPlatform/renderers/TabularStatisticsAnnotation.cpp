/*
 * Runs the floating buttons and the statistics menu of the table shown on a plot. The constructor
 * subscribes to the annotation's box, so moving it clears the buttons and releasing the mouse
 * shows them again. Remove and switch clicks are passed to the owner, while the third button opens
 * a checkable menu whose clicks send a changed statistics list to the plot area. That list is not
 * kept here: it is copied from the plot area's owner when the menu opens and again on each click.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/TabularStatisticsAnnotation.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaUndoableControls.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITabularStatisticsOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QCursor>
#include <QPointer>

TabularStatisticsAnnotation::TabularStatisticsAnnotation(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZAnnotationToolBase(parent, plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), nullptr)
{
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    // Both delegates point at this object, so the destructor has to remove equal ones; otherwise
    // the box could call into an annotation that no longer exists.
    box->Moved.AddHandler(ZTwoArgDelegate(this, &TabularStatisticsAnnotation::OnBoxMoved));
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &TabularStatisticsAnnotation::OnBoxReleased));
    box->setFocus(Qt::OtherFocusReason);
    box->SetFocused(true);
}

TabularStatisticsAnnotation::~TabularStatisticsAnnotation()
{
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        if (ZSmartToolBox* box = annotation->GetBox()) {
            box->Moved.RemoveHandler(ZTwoArgDelegate(this, &TabularStatisticsAnnotation::OnBoxMoved));
            box->MouseReleased.RemoveHandler(
                ZTwoArgDelegate(this, &TabularStatisticsAnnotation::OnBoxReleased));
        }
        annotation->ForgetObjectOwner();
    }
}

void TabularStatisticsAnnotation::OnBoxMoved(QGraphicsWidget&, const QPointF&)
{
    // The buttons are placed from the box's geometry at the time they are made, so their positions
    // go stale once it moves.
    GetFloatingButtons()->Clear();
}

void TabularStatisticsAnnotation::OnBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    GetFloatingButtons()->ShowButtons();
}

// Puts remove at the box's right edge, switch to its left and the statistics chooser above its
// middle. Without a container, plot area or box no button is made.
void TabularStatisticsAnnotation::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZPlotArea* plotArea = GetPlotArea();
    ZSmartToolBox* box = GetAnnotation() ? GetAnnotation()->GetBox() : nullptr;
    if (!container || !plotArea || !box)
        return;
    const QRectF geometry = box->geometry();
    const double x = mapToItem(plotArea, geometry.topLeft()).x();
    const auto add = [&](const char* image, const QPointF& position, const QString& tip,
                         void (TabularStatisticsAnnotation::*slot)()) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), plotArea, position, true);
        button->setZValue(100);
        button->setToolTip(tip);
        connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, slot);
    };
    add("deleteTool.svg", QPointF(x + geometry.width(), geometry.top()),
        ZResourceManager::GetString(RemoveText),
        &TabularStatisticsAnnotation::SlotRemoveTabularStatisticsTriggered);
    // With x = 200 this button starts at 156.
    add("statsSwitchVisualTabular.svg", QPointF(x - 44, geometry.top()),
        ZResourceManager::GetString(SwitchText), &TabularStatisticsAnnotation::SlotToggleVisualStatistics);
    // The tip uses the first text only if the resources hold it, and the fallback text otherwise.
    const QString choose = ZResourceManager::HasString(ChooseText)
        ? ZResourceManager::GetString(ChooseText)
        : ZResourceManager::GetString(ChooseFallbackText);
    // Taking off 22, half of 44, centres a button 44 wide: x = 200, width 100 and top 60 give the
    // position (228, 16).
    add("statistics.svg", QPointF(x + geometry.width() / 2 - 22, geometry.top() - 44), choose,
        &TabularStatisticsAnnotation::SlotSelectStatistics);
}

void TabularStatisticsAnnotation::SlotRemoveTabularStatisticsTriggered()
{
    // The owner is null until SetTabularStatisticsOwner is called, and a click before that does
    // nothing.
    if (mOwner)
        mOwner->RemoveTabularStatistics();
}

void TabularStatisticsAnnotation::SlotToggleVisualStatistics()
{
    if (mOwner)
        mOwner->ToggleVisualStatistics();
}

void TabularStatisticsAnnotation::SlotSelectStatistics()
{
    ZPlotArea* plotArea = GetPlotArea();
    IPlotAreaOwner* display = plotArea ? plotArea->GetOwner() : nullptr;
    if (!mOwner || !display)
        return;
    ZCheckListWithStateType statistics;
    display->StatisticsListCopy(statistics);
    // Parentless: deleted when it hides, or after it ran, whatever became of this annotation.
    QPointer<ZMenu> menu = new ZMenu();
    menu->setObjectName(QStringLiteral("TabularStatisticsMenu"));
    menu->SetKeepOpen(true);
    // Stops one short of the end: five names give the actions 0 to 3, and an empty list or a
    // single name gives none.
    for (int i = 0; i + 1 < statistics.mNames.size(); ++i) {
        QAction* action = menu->addAction(statistics.mNames.at(i));
        action->setCheckable(true);
        // A name without a matching check entry is shown unchecked.
        action->setChecked(statistics.mChecks.value(i, false));
        // The list index travels with the action and tells SlotStatisticsMenuItemTriggered which
        // check to change.
        action->setData(i);
    }
    connect(
        menu.data(), &QMenu::triggered, this, &TabularStatisticsAnnotation::SlotStatisticsMenuItemTriggered);
    connect(menu.data(), &QMenu::aboutToHide, this, &TabularStatisticsAnnotation::SlotMenuAboutToHide);
    IUserAsker::Instance().ExecMenu(menu.data(), QCursor::pos());
    // Hiding the menu already schedules its deletion, so it may be gone by now, which the QPointer
    // shows as null. If it still exists, a second deleteLater adds nothing.
    if (menu)
        menu->deleteLater();
}

void TabularStatisticsAnnotation::SlotStatisticsMenuItemTriggered(QAction* action)
{
    ZPlotArea* plotArea = GetPlotArea();
    IPlotAreaOwner* display = plotArea ? plotArea->GetOwner() : nullptr;
    if (!action || !display)
        return;
    // The menu stays open over several clicks, so each click starts from a fresh copy that
    // includes what earlier clicks changed.
    ZCheckListWithStateType statistics;
    display->StatisticsListCopy(statistics);
    statistics.mChecks[action->data().toInt()] = action->isChecked();
    statistics.mState = true;
    // May take this annotation down.
    static_cast<IPlotAreaUndoableControls*>(plotArea)->SetStatistics(statistics);
}

void TabularStatisticsAnnotation::SlotMenuAboutToHide()
{
    GetFloatingButtons()->Clear();
    // When this slot is called directly and not by a signal, sender() is null and only the buttons
    // are cleared.
    if (auto* menu = qobject_cast<QMenu*>(sender())) {
        // QWidget::actions returns a copy of the list, so removing actions inside the loop does
        // not disturb it.
        for (QAction* action : menu->actions()) {
            menu->removeAction(action);
            action->deleteLater();
        }
        // Deletion is deferred because the menu is still emitting aboutToHide at this point.
        menu->deleteLater();
    }
}
