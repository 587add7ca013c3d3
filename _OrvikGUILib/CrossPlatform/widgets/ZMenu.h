#pragma once
#include <QMenu>

class Triangle;

// The program's menu. Kept open, it is its own event filter: presses and releases that hit no entry,
// inside it or outside, and every double click are swallowed instead of closing it, and a triggered
// entry leaves the menu on the screen, so that the user can toggle several check entries in one go;
// an entry is triggered by a release only after a press on the menu, never by the release of the
// click that opened it.
// With the show-pointer flag a small triangle points from the menu to the widget it opened for (its
// parent, or the widget under the mouse). Main thread only.
class ZMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ZMenu(QWidget* parent = nullptr);

    void SetKeepOpen(bool keepOpen);
    bool GetKeepOpen() const { return mKeepOpen; }
    void SetShowPointer(bool showPointer) { mShowPointer = showPointer; }
    bool GetShowPointer() const { return mShowPointer; }
    Triangle* GetPointer() const { return mPointer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlacePointer();

    Triangle* mPointer;
    bool mShowPointer = false;
    bool mKeepOpen = false;
    // A press reached the menu since it showed: the next release belongs to it.
    bool mPressed = false;
};
