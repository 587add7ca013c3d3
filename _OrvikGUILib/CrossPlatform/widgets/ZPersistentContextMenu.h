#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

// A context menu whose checkable entries toggle in place: releasing the mouse on an enabled checkable
// entry toggles it and fires its triggered signal while the menu stays open, so that the user can tick
// several entries in a row. Other entries, and clicks outside, behave as in QMenu. Its users make it
// without a parent and keep it as a member. Main thread only.
class ZPersistentContextMenu : public ZMenu
{
    Q_OBJECT

public:
    explicit ZPersistentContextMenu(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
