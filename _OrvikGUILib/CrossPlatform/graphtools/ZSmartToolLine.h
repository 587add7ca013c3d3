#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBase.h"

#include <QGraphicsWidget>
#include <QPointF>

class QDomNode;
class ZSmartToolBaseObjectOwner;

// The leader line of a smart tool, from its anchor point to its box point (parent coordinates), drawn
// only where it lies inside the parent, in the focused or unfocused style. Its owner sets the points
// and calls UpdateGeometry; it takes no mouse input. Main thread only.
class ZSmartToolLine : public QGraphicsWidget, public ZSmartToolBase
{
    Q_OBJECT

public:
    ZSmartToolLine(QGraphicsObject* parent, ZSmartToolBaseObjectOwner* objectOwner);
    ~ZSmartToolLine() override;

    // An owner that deletes the line itself needs no notice.
    void ForgetObjectOwner() { mObjectOwner = nullptr; }

    void SetShow(bool show) override;
    // The drawn part from the two points and the parent's rectangle; hides the line when both points
    // lie outside it.
    void UpdateGeometry();

    // Writes "SmartToolLineElement" even while suspended, then without its base element.
    void Save(QDomNode& parent);
    void Load(const QDomNode& parent);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPointF mDrawnStart;
    QPointF mDrawnEnd;
    QPointF mAnchorPoint;
    QPointF mBoxPoint;
    int mFocusedWidth = 3;
    int mNotFocusedWidth = 1;
    bool mOverrideStyle = false;
    int mStyle = Qt::SolidLine;

private:
    ZSmartToolBaseObjectOwner* mObjectOwner;
};
