#pragma once
#include <QString>

class QColor;
class QEvent;
class QFont;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;
class ZProperty;

// What the property editors share: the display-name rule of the tool buttons, menu texts, the colour
// and font choices through the user asker, and the value texts of the sliders. The choices run a
// nested event loop in which the editor that asked may be deleted: a caller checks a guard on itself
// before it touches its members again. Main thread.
namespace EditorSupport {

// With the item's "showDisplayName" the text goes beside the icon; the text is the item's display name
// then, and also when textAlways is set. Never switches back what it switched on.
void ApplyDisplayName(QToolButton* button, const ZProperty& item, bool textAlways);
// A name shown as a menu entry: "&" stays a character instead of marking a shortcut.
QString MenuEntryText(const QString& name);

// The colour dialog, run through the asker; true (colour set) when a valid colour was confirmed.
bool ChooseColor(QWidget* parent, const QString& title, QColor& color);
// The font dialog, run through the asker; the confirmed font, or the initial one when cancelled.
QFont ChooseFont(QWidget* parent, const QString& title, const QFont& initial);

// A key press or release of Return, Enter or Escape, which a button of a panel cell leaves to the
// panel's cell editing.
bool IsCellEditingKey(const QEvent* event);

// Milliseconds as hours, minutes, seconds and milliseconds in the system locale's separators.
QString TimeText(qint64 milliseconds);
// The parts of an integer slider editor that show its value.
struct SliderParts
{
    QLabel* mNameLabel;
    QLabel* mValueLabel;
    QSlider* mSlider;
    bool mShowValue;
    bool mShowName;
    bool mValuesAreTime;
};
// Shows the value: its text when asked for, the name once asked for, the range only when it changed
// (setting it moves the handle).
void ShowSliderValue(const SliderParts& parts, int minimum, int maximum, int value);

// The value text of the integer sliders: the number, or with valuesAreTime that many milliseconds.
QString SliderValueText(bool valuesAreTime, int value);

} // namespace EditorSupport
