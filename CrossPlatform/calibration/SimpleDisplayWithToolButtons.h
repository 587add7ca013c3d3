#pragma once
#include <QFrame>

class QBoxLayout;
class QGraphicsView;

// A frame that arranges a display view and a row or column of tool buttons on one side of it (Qt
// alignment flags: left, right, top, bottom); any other side leaves the frame without a layout.
class SimpleDisplayWithToolButtons : public QFrame
{
public:
    SimpleDisplayWithToolButtons(QWidget* parent, int buttonSide);

    int GetButtonSide() const { return mButtonSide; }
    QBoxLayout* GetDisplayLayout() const { return mDisplayLayout; }
    QBoxLayout* GetButtonLayout() const { return mButtonLayout; }
    QGraphicsView* GetView() const { return mView; }

protected:
    // Puts the view, owned by the frame, into the display layout.
    void SetView(QGraphicsView* view);

private:
    int mButtonSide;
    QBoxLayout* mDisplayLayout = nullptr;
    QBoxLayout* mButtonLayout = nullptr;
    QGraphicsView* mView = nullptr;
};
