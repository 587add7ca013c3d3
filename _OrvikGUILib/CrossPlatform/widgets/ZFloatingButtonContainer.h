#pragma once
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class IFloatingButtonOwner;
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsScene;
class QGraphicsWidget;
class ZToolFloatingButtonItem;

// The floating buttons of one owner: it asks the owner to make them, fades them in, fades each out when
// its delay ran out without the mouse on a button (the mouse coming onto one while they fade brings them
// back), and deletes them all when the scene's focus moves to anything that is not one of them. Has no Qt
// parent; its owner deletes it. Main thread only.
class ZFloatingButtonContainer : public QObject
{
    Q_OBJECT

public:
    explicit ZFloatingButtonContainer(IFloatingButtonOwner* owner);
    ~ZFloatingButtonContainer() override;
    ZFloatingButtonContainer(const ZFloatingButtonContainer&) = delete;
    ZFloatingButtonContainer& operator=(const ZFloatingButtonContainer&) = delete;

    // A new button, a child item of parent at position (in the parent's coordinates).
    ZToolFloatingButtonItem* AddButton(
        const QString& svgPath, QGraphicsObject* parent, const QPointF& position, bool circleBackground);
    // The same for a checkable button; its object name is the checked picture's path.
    ZToolFloatingButtonItem* AddCheckableButton(const QString& checkedPath, const QString& uncheckedPath,
        QGraphicsObject* parent, const QPointF& position, bool circleBackground);
    // Asks the owner for its buttons, then fades every listed one in and starts its fade delay.
    void ShowButtons();
    // Deletes every button and tells the owner.
    void Clear();

    bool IsAnyButtonHovered() const;
    bool IsAnyButtonKept() const;
    bool IsAnyFadeTimerIdle() const;
    bool HasButtons() const { return !mButtons.isEmpty(); }
    const QList<ZToolFloatingButtonItem*>& GetButtons() const { return mButtons; }
    // Button i goes to top + (0, 44 i); returns the number of buttons.
    int ArrangeButtonsInColumn(const QPointF& top);
    // Places every button that may move around the anchor widget; returns the number of buttons.
    int PositionButtons();

    QGraphicsWidget* mAnchorWidget = nullptr;

public slots:
    // A fade delay ran out.
    void SlotFadeOutControls();
    // A fade ended: its button goes.
    void SlotAnimationFinished();
    void OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason reason);

private:
    ZToolFloatingButtonItem* Append(
        ZToolFloatingButtonItem* button, const QString& name, bool circleBackground);
    // A button reached by the pointer while the set fades brings the set back.
    void OnButtonHovered();
    void StopFocusListening();
    void RemoveAll(bool tellOwner);

    QList<ZToolFloatingButtonItem*> mButtons;
    IFloatingButtonOwner* mOwner;
    QList<QPointer<QGraphicsScene>> mListenedScenes;
};
