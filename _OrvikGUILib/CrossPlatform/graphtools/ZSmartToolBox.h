#pragma once
#include <QGraphicsWidget>

class ZSmartToolBaseObjectOwner;

// The focusable box of a graph tool, a child item of its plot area or tool. So far it takes the focus
// and the mouse as a box does and tells its object owner when it goes; its text, painting, dragging and
// resize handles come with the tool framework. Main thread only.
class ZSmartToolBox : public QGraphicsWidget
{
    Q_OBJECT

public:
    ZSmartToolBox(
        QGraphicsObject* parent, bool hideControlPointsOnFocusOut, ZSmartToolBaseObjectOwner* objectOwner);
    ~ZSmartToolBox() override;

    bool HidesControlPointsOnFocusOut() const { return mHideControlPointsOnFocusOut; }

private:
    bool mHideControlPointsOnFocusOut;
    ZSmartToolBaseObjectOwner* mObjectOwner;
};
