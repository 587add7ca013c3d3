#pragma once
#include <QRect>
#include <QWindow>

namespace OrvikVideo {

class ZVideoWidget;

// The native child window into which a back end draws video in window mode, kept aligned with its
// video widget. This platform has no such child windows: the record keeps its parent and the
// geometry asked for, Create fails, and Show and Hide do nothing. Owned by the back end that makes
// it. Main thread.
class ZWinWindow
{
public:
    explicit ZWinWindow(WId parentWindow);
    ~ZWinWindow();
    ZWinWindow(const ZWinWindow&) = delete;
    ZWinWindow& operator=(const ZWinWindow&) = delete;

    // False, logged: no native child window can be made here.
    bool Create(const QRect& rect);
    // Kept for a window that exists later; nothing moves here.
    void SetGeometry(const QRect& rect);
    void Show();
    void Hide();
    // 0: none.
    WId GetWindowHandle() const { return mWindow; }
    WId GetParentWindow() const { return mParentWindow; }
    QRect GetGeometry() const { return mGeometry; }

private:
    WId mWindow = 0;
    WId mParentWindow = 0;
    QRect mGeometry;
};

// A native window over the widget for window-mode back ends; null here (no native child windows),
// so they paint into the widget instead.
ZWinWindow* CreateNativeVideoWindow(WId parentWindow, ZVideoWidget* widget);

} // namespace OrvikVideo
