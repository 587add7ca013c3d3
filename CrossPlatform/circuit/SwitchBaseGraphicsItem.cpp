/*
 * Keeps a switch's buttons on screen while the pointer is over it and lets them fade once it
 * leaves. Enter and move events show the buttons and stop their fade timers; the leave event
 * starts the timers again. Both walk two containers, the toggle buttons a subclass supplies and
 * the general ones, and either may be null. Subclasses also use this code to swap their picture
 * and to ask the diagram for a run after a change of state.
 */
#include "CrossPlatform/circuit/SwitchBaseGraphicsItem.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <algorithm>

SwitchBaseGraphicsItem::SwitchBaseGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
{
    mSymbol = new ComponentImageSymbol(this);
    mSymbol->SetSymbol(symbolPath);
}

QString SwitchBaseGraphicsItem::GetMetaData(const QString& propertyName)
{
    return CircuitGraphicsItem::GetMetaData(propertyName);
}

void SwitchBaseGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    CircuitGraphicsItem::hoverEnterEvent(event);
    ShowFloatingButtons(true);
    // Comes after the show, so that the timers of buttons just made are stopped too.
    PauseButtonFades();
}

void SwitchBaseGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    CircuitGraphicsItem::hoverMoveEvent(event);
    ZFloatingButtonContainer* buttons = InstantButtons();
    if (!buttons)
        return;
    const QList<ZToolFloatingButtonItem*>& shown = buttons->GetButtons();
    // A button is fading out when its running animation ends below its present alpha: at 0.4 on
    // the way to 0 counts, at 0.4 on the way to 1 does not. Without the comparison, every move
    // during a fade-in would show the buttons anew.
    const bool fading = std::any_of(shown.begin(), shown.end(), [](const ZToolFloatingButtonItem* button) {
        const ZClockedPropertyAnimation* animation = button->GetAlphaAnimation();
        return animation && animation->state() == QAbstractAnimation::Running
            && animation->endValue().toDouble() < button->GetAlpha();
    });
    if (shown.isEmpty() || fading)
        ShowFloatingButtons(true);
    PauseButtonFades();
}

void SwitchBaseGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    CircuitGraphicsItem::hoverLeaveEvent(event);
    for (ZFloatingButtonContainer* buttons : { InstantButtons(), GetFloatingButtons() }) {
        if (!buttons)
            continue;
        for (ZToolFloatingButtonItem* button : buttons->GetButtons()) {
            // A button under the pointer is left alone, since the pointer may have left the switch
            // just to reach it.
            if (!button->IsHovered() && button->mFadeDelay > 0)
                button->StartFadeTimer();
        }
    }
}

void SwitchBaseGraphicsItem::PauseButtonFades()
{
    for (ZFloatingButtonContainer* buttons : { InstantButtons(), GetFloatingButtons() }) {
        if (!buttons)
            continue;
        for (ZToolFloatingButtonItem* button : buttons->GetButtons())
            button->StopFadeTimer();
    }
}

void SwitchBaseGraphicsItem::ShowPicture(const QString& fileName)
{
    if (mSymbol)
        mSymbol->ReloadSymbol(ZResourceManager::GetImagePath(fileName));
    update();
}

void SwitchBaseGraphicsItem::RequestSimulation()
{
    // A switch outside a diagram still changes its state, but asks for no run.
    if (mDiagram)
        mDiagram->Simulate();
}
