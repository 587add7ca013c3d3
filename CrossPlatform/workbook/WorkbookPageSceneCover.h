#pragma once
#include <QGraphicsItem>

// An item that covers its scene's whole rectangle: the base of the page's companion layers, which
// follow the scene rectangle as the page format changes.
class WorkbookPageSceneCover : public QGraphicsItem
{
public:
    QRectF boundingRect() const override { return mRect; }
    // Called when the scene's rectangle changed.
    void FollowSceneRect(const QRectF& rect);

protected:
    explicit WorkbookPageSceneCover(const QRectF& rect)
        : mRect(rect)
    {
    }

private:
    QRectF mRect;
};
