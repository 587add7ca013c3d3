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

// The floating buttons of one owner: it asks the owner to make them, shows them, and deletes them all
// when the scene's focus moves to anything that is not one of them. Has no Qt parent; its owner deletes
// it. Main thread only.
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
    // Asks the owner for its buttons, then shows every listed one.
    void ShowButtons();
    // Deletes every button and tells the owner.
    void Clear();

    bool IsAnyButtonHovered() const;
    bool IsAnyButtonKept() const;
    bool HasButtons() const { return !mButtons.isEmpty(); }
    const QList<ZToolFloatingButtonItem*>& GetButtons() const { return mButtons; }
    // Button i goes to top + (0, 44 i); returns the number of buttons.
    int ArrangeButtonsInColumn(const QPointF& top);
    // Places every button that may move around the anchor widget; returns the number of buttons.
    int PositionButtons();

    QGraphicsWidget* mAnchorWidget = nullptr;

public slots:
    void OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason reason);

private:
    void StopFocusListening();
    void RemoveAll(bool tellOwner);

    QList<ZToolFloatingButtonItem*> mButtons;
    IFloatingButtonOwner* mOwner;
    QList<QPointer<QGraphicsScene>> mListenedScenes;
};
