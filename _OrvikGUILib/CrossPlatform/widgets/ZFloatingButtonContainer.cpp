/*
 * Runs the life of a group of floating buttons, from creation and fade-in to fade-out and
 * deletion. ShowButtons asks the owner to create them, then starts their animations and fade
 * timers. A timer running out starts the fade of the group, hovering reverses it, and a finished
 * fade removes its button. A focus change in a listened scene, or a call to Clear, removes them
 * all at once. The button list is the shared state: a button is taken out of it before its
 * deletion is scheduled, so that no path handles it twice.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QtDebug>

#include <algorithm>
#include <utility>

ZFloatingButtonContainer::ZFloatingButtonContainer(IFloatingButtonOwner* owner)
    : mOwner(owner)
{
}

ZFloatingButtonContainer::~ZFloatingButtonContainer()
{
    // The buttons belong to a graphics parent that may outlive this container, so they are removed
    // here. The owner is not called back.
    RemoveAll(false);
}

ZToolFloatingButtonItem* ZFloatingButtonContainer::AddButton(
    const QString& svgPath, QGraphicsObject* parent, const QPointF& position, bool circleBackground)
{
    return Append(new ZToolFloatingButtonItem(svgPath, position, parent), svgPath, circleBackground);
}

ZToolFloatingButtonItem* ZFloatingButtonContainer::AddCheckableButton(const QString& checkedPath,
    const QString& uncheckedPath, QGraphicsObject* parent, const QPointF& position, bool circleBackground)
{
    return Append(new ZToolFloatingButtonItem(checkedPath, uncheckedPath, position, parent), checkedPath,
        circleBackground);
}

ZToolFloatingButtonItem* ZFloatingButtonContainer::Append(
    ZToolFloatingButtonItem* button, const QString& name, bool circleBackground)
{
    button->setObjectName(name);
    button->SetCircleBackground(circleBackground);
    // The scene is known only if the parent was already in one; a button without a scene adds no
    // focus listening.
    if (QGraphicsScene* scene = button->scene()) {
        // Several buttons usually share a scene; the unique connection keeps one focus change from
        // calling the handler once per button.
        connect(scene, &QGraphicsScene::focusItemChanged, this, &ZFloatingButtonContainer::OnFocusItemChanged,
            Qt::UniqueConnection);
        if (!mListenedScenes.contains(scene))
            mListenedScenes.append(scene);
    }
    // A button lives under its owner's parent, which may delete it before the owner goes (a diagram
    // deleting its children): the list must not keep it then.
    connect(button, &QObject::destroyed, this, [this, button]() { mButtons.removeOne(button); });
    connect(
        button, &ZToolFloatingButtonItem::SignalHovered, this, &ZFloatingButtonContainer::OnButtonHovered);
    mButtons.append(button);
    return button;
}

void ZFloatingButtonContainer::ShowButtons()
{
    if (!mOwner) {
        qWarning() << "ZFloatingButtonContainer::ShowButtons: no owner to make the buttons";
        return;
    }
    // The owner gets this container to add its buttons to. They must be in mButtons when the call
    // returns, or the loop below does not show them.
    mOwner->CreateFloatingButtons(this);
    for (ZToolFloatingButtonItem* button : qAsConst(mButtons)) {
        button->mKeepVisible = false;
        button->setVisible(true);
        if (ZClockedPropertyAnimation* animation = button->GetAlphaAnimation()) {
            // A button shown again while it faded must not go when this animation ends.
            disconnect(animation, &QAbstractAnimation::finished, this,
                &ZFloatingButtonContainer::SlotAnimationFinished);
            animation->setDuration(ZToolFloatingButtonItem::ShowMs);
            animation->setStartValue(0.0);
            animation->setEndValue(1.0);
            animation->Start();
        }
        // A button with no positive delay starts no timer and is also passed over by the fade, so
        // it stays until a focus change or Clear.
        if (button->mFadeDelay > 0) {
            connect(button, &ZToolFloatingButtonItem::SignalTimerTimout, this,
                &ZFloatingButtonContainer::SlotFadeOutControls, Qt::UniqueConnection);
            button->StartFadeTimer();
        }
    }
}

void ZFloatingButtonContainer::SlotFadeOutControls()
{
    // The buttons stay while the mouse is on one, unless one is kept: then all the others go.
    if (IsAnyButtonHovered() && !IsAnyButtonKept())
        return;
    // One button's timer fades the whole group, not just that button. Kept buttons, those without
    // a delay and those already at or below the threshold are left out.
    for (ZToolFloatingButtonItem* button : qAsConst(mButtons)) {
        if (button->mKeepVisible || button->mFadeDelay <= 0
            || button->GetAlpha() <= ZToolFloatingButtonItem::FadeThreshold)
            continue;
        ZClockedPropertyAnimation* animation = button->GetAlphaAnimation();
        if (!animation)
            continue;
        animation->setDuration(ZToolFloatingButtonItem::FadeMs);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        // Unique, so that a fade started again before the last one ended does not run the finish
        // handler twice.
        connect(animation, &QAbstractAnimation::finished, this,
            &ZFloatingButtonContainer::SlotAnimationFinished, Qt::UniqueConnection);
        animation->Start();
    }
}

void ZFloatingButtonContainer::OnButtonHovered()
{
    // The same rule as for a pointer that came before the fade: a kept button lets the others go.
    if (IsAnyButtonKept())
        return;
    for (ZToolFloatingButtonItem* button : qAsConst(mButtons)) {
        ZClockedPropertyAnimation* animation = button->GetAlphaAnimation();
        // An end value above 0 marks a fade-in, which may run on; only running fade-outs are
        // turned round.
        if (!animation || !animation->IsRunning() || animation->endValue().toDouble() > 0.0)
            continue;
        // Without this the end of the new fade-in would count as the end of a fade-out and delete
        // the button.
        disconnect(
            animation, &QAbstractAnimation::finished, this, &ZFloatingButtonContainer::SlotAnimationFinished);
        animation->setDuration(ZToolFloatingButtonItem::ShowMs);
        // Starts from the current alpha to avoid a jump: a button caught at 0.4 goes from 0.4 to
        // 1.
        animation->setStartValue(button->GetAlpha());
        animation->setEndValue(1.0);
        animation->Start();
    }
}

// Runs once for each faded button, so three buttons fading out tell the owner three times, whereas
// RemoveAll tells it once.
void ZFloatingButtonContainer::SlotAnimationFinished()
{
    if (auto* animation = qobject_cast<QPropertyAnimation*>(sender())) {
        auto* button = qobject_cast<ZToolFloatingButtonItem*>(animation->targetObject());
        // removeOne fails for a button that RemoveAll has already taken, which keeps it from being
        // announced and deleted again.
        if (button && mButtons.removeOne(button)) {
            // Asked after the removal, so it concerns the buttons left. A kept one does not fade
            // and still needs the focus change to remove it.
            if (!IsAnyButtonKept())
                StopFocusListening();
            emit button->AboutToBeDeleted();
            button->hide();
            button->deleteLater();
            animation->deleteLater();
        }
    }
    if (mOwner)
        mOwner->OnFloatingButtonsRemoved();
}

void ZFloatingButtonContainer::Clear()
{
    RemoveAll(true);
}

bool ZFloatingButtonContainer::IsAnyButtonHovered() const
{
    // An empty list gives false, here and in the two queries below.
    return std::any_of(
        mButtons.begin(), mButtons.end(), [](const ZToolFloatingButtonItem* b) { return b->IsHovered(); });
}

bool ZFloatingButtonContainer::IsAnyButtonKept() const
{
    return std::any_of(
        mButtons.begin(), mButtons.end(), [](const ZToolFloatingButtonItem* b) { return b->mKeepVisible; });
}

bool ZFloatingButtonContainer::IsAnyFadeTimerIdle() const
{
    return std::any_of(mButtons.begin(), mButtons.end(),
        [](const ZToolFloatingButtonItem* b) { return b->IsFadeTimerIdle(); });
}

int ZFloatingButtonContainer::ArrangeButtonsInColumn(const QPointF& top)
{
    // Buttons stack downwards in the order they were added, touching each other: index 2 sits two
    // button sizes below the top.
    for (int i = 0; i < mButtons.size(); ++i)
        mButtons[i]->setPos(top.x(), top.y() + ZToolFloatingButtonItem::ButtonSize * i);
    return mButtons.size();
}

int ZFloatingButtonContainer::PositionButtons()
{
    // Without an anchor widget the buttons stay where they are; the count is returned either way.
    if (mAnchorWidget) {
        for (ZToolFloatingButtonItem* button : qAsConst(mButtons))
            button->PlaceAroundRect(mAnchorWidget->geometry());
    }
    return mButtons.size();
}

void ZFloatingButtonContainer::OnFocusItemChanged(
    QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason)
{
    // Clicking a button gives it the focus; that must not take the buttons away.
    auto* oldButton = dynamic_cast<ZToolFloatingButtonItem*>(oldFocusItem);
    if (oldButton && oldButton->IsHovered())
        return;
    if (dynamic_cast<ZToolFloatingButtonItem*>(newFocusItem))
        return;
    if (mButtons.isEmpty())
        return;
    // This takes kept buttons too, since mKeepVisible only holds off the fade.
    RemoveAll(true);
}

void ZFloatingButtonContainer::StopFocusListening()
{
    for (const QPointer<QGraphicsScene>& scene : qAsConst(mListenedScenes)) {
        // A scene may have been deleted since it was listed; its QPointer is then null and its
        // connections are already gone.
        if (scene)
            disconnect(scene, &QGraphicsScene::focusItemChanged, this,
                &ZFloatingButtonContainer::OnFocusItemChanged);
    }
    mListenedScenes.clear();
}

void ZFloatingButtonContainer::RemoveAll(bool tellOwner)
{
    if (mButtons.isEmpty())
        return;
    StopFocusListening();
    // The list is emptied before the owner is told, so a Clear called from its callback returns at
    // once, and the loop below runs on a copy that no handler can change.
    const QList<ZToolFloatingButtonItem*> buttons = std::exchange(mButtons, {});
    if (tellOwner && mOwner)
        mOwner->OnFloatingButtonsRemoved();
    for (ZToolFloatingButtonItem* button : buttons) {
        // Sent while the button is still whole, so listeners can drop their pointers before the
        // event loop deletes it.
        emit button->AboutToBeDeleted();
        // Hidden at once: until the deferred deletion a removed button would still take hits and keep
        // a mouse grab it got on hover.
        button->hide();
        button->deleteLater();
    }
}
