#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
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
    RemoveAll(false);
}

ZToolFloatingButtonItem* ZFloatingButtonContainer::AddButton(
    const QString& svgPath, QGraphicsObject* parent, const QPointF& position, bool circleBackground)
{
    auto* button = new ZToolFloatingButtonItem(svgPath, position, parent);
    button->setObjectName(svgPath);
    button->SetCircleBackground(circleBackground);
    if (QGraphicsScene* scene = button->scene()) {
        connect(scene, &QGraphicsScene::focusItemChanged, this, &ZFloatingButtonContainer::OnFocusItemChanged,
            Qt::UniqueConnection);
        if (!mListenedScenes.contains(scene))
            mListenedScenes.append(scene);
    }
    mButtons.append(button);
    return button;
}

void ZFloatingButtonContainer::ShowButtons()
{
    if (!mOwner) {
        qWarning() << "ZFloatingButtonContainer::ShowButtons: no owner to make the buttons";
        return;
    }
    mOwner->CreateFloatingButtons(this);
    for (ZToolFloatingButtonItem* button : qAsConst(mButtons)) {
        button->mKeepVisible = false;
        button->setVisible(true);
        button->SetAlpha(1.0);
    }
}

void ZFloatingButtonContainer::Clear()
{
    RemoveAll(true);
}

bool ZFloatingButtonContainer::IsAnyButtonHovered() const
{
    return std::any_of(
        mButtons.begin(), mButtons.end(), [](const ZToolFloatingButtonItem* b) { return b->IsHovered(); });
}

bool ZFloatingButtonContainer::IsAnyButtonKept() const
{
    return std::any_of(
        mButtons.begin(), mButtons.end(), [](const ZToolFloatingButtonItem* b) { return b->mKeepVisible; });
}

int ZFloatingButtonContainer::ArrangeButtonsInColumn(const QPointF& top)
{
    for (int i = 0; i < mButtons.size(); ++i)
        mButtons[i]->setPos(top.x(), top.y() + ZToolFloatingButtonItem::ButtonSize * i);
    return mButtons.size();
}

int ZFloatingButtonContainer::PositionButtons()
{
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
    RemoveAll(true);
}

void ZFloatingButtonContainer::StopFocusListening()
{
    for (const QPointer<QGraphicsScene>& scene : qAsConst(mListenedScenes)) {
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
    const QList<ZToolFloatingButtonItem*> buttons = std::exchange(mButtons, {});
    if (tellOwner && mOwner)
        mOwner->OnFloatingButtonsRemoved();
    for (ZToolFloatingButtonItem* button : buttons) {
        emit button->AboutToBeDeleted();
        button->deleteLater();
    }
}
