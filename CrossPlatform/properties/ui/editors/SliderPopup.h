#pragma once
class QEvent;
class QFrame;
class QLabel;
class QMenu;
class QObject;
class QPropertyAnimation;
class QToolButton;
class ZSlider;

// The pop-up of the slider tool buttons: a menu holding a frame with a name label, a horizontal slider
// and a value text, opened centred below its button and grown from height 0 by an animation of its
// geometry. Main thread.
namespace SliderPopup {

struct Parts
{
    QFrame* mFrame = nullptr;
    QLabel* mNameLabel = nullptr;
    QLabel* mValueLabel = nullptr;
    ZSlider* mSlider = nullptr;
    // Owns the frame through its one widget action; has no Qt parent.
    QMenu* mMenu = nullptr;
};

// The menu, frame, labels (hidden, plain text) and slider (tracking off, no focus).
Parts Build();
// Starts the animation and runs the menu through the user asker while a view-scene transformer
// exists; the filter then squeezes the menu's first resize to height 0. False when nothing ran. The
// button may be gone when it returns.
bool Open(QToolButton* button, QMenu* menu, QPropertyAnimation* animation, QObject* filter);
// Takes the menu's first resize (the filter is removed): height 0, the width as the event has it.
bool FilterResize(QObject* filter, QMenu* menu, QObject* watched, QEvent* event);

} // namespace SliderPopup
