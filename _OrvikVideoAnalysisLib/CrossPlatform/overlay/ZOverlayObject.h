#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QGraphicsObject>

// The common base of the overlay's objects: kind, user data, loaded flag and the parent it was made
// on. Draws nothing itself; its bounds are its children's. Saves its kind as "Type". Main thread.
class ZOverlayObject : public QGraphicsObject,
                       public virtual IOverlayObject,
                       public ZEventHandlerHost,
                       public ISavable
{
public:
    explicit ZOverlayObject(QGraphicsObject* parent);
    ~ZOverlayObject() override;

    int GetObjectType() override { return mObjectType; }
    QGraphicsItem* GetGraphicsItem() override { return this; }
    IVideoOverlay* GetVideoOverlay() override;
    void* GetUserData() override { return mUserData; }
    void SetUserData(void* data) override { mUserData = data; }
    bool IsLoaded() override { return mLoaded; }
    void MarkLoaded() override { mLoaded = true; }

    // Called on the parent when a child overlay object is destroyed.
    virtual void OnChildObjectDeleted(ZOverlayObject* child);
    // Places a newly created object at its default position.
    virtual void SetInitialPosition();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void Save(QDomElement& element) override;
    // A "Type" outside the table, or empty, keeps the kind (and is logged); loading always marks the
    // object loaded.
    void Load(QDomElement& element) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    int mObjectType = 0;
    void* mUserData = nullptr;
    bool mLoaded = false;
    QGraphicsItem* mParentItem;
};
