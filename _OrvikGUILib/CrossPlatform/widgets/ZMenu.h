#pragma once
#include <QMenu>

// The program's menu. Kept open, a triggered entry leaves the menu on the screen, so that the user can
// toggle several check entries in one go; presses, releases and double clicks that hit no entry are
// swallowed instead of closing it.
class ZMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ZMenu(QWidget* parent = nullptr);

    void SetKeepOpen(bool keepOpen) { mKeepOpen = keepOpen; }
    bool GetKeepOpen() const { return mKeepOpen; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool mKeepOpen = false;
};
