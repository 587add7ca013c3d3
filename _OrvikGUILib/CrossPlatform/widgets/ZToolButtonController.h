#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QPointer>

// A checkable tool button with an arrow that expands and collapses a companion widget, as in the
// collapsible sections of the page tools. The companion is not owned and may be missing; without it
// the button still toggles but nothing expands.
class ZToolButtonController : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZToolButtonController(QWidget* controlledWidget, QWidget* parent = nullptr);
    ZToolButtonController(QWidget* controlledWidget, bool expanded, QWidget* parent = nullptr);

    bool IsExpanded() const { return mExpanded; }
    QWidget* GetControlledWidget() const { return mControlledWidget; }
    // The arrow's image file name; the icon itself is null where the image is missing.
    QString GetArrowImage() const { return mArrowImage; }
    void SetExpanded(bool expanded);
    // Undoable sections cut the button's own connection and push a command that calls SetExpanded.
    void SetToggleConnection(bool connectToggled);
    // Takes the button (and on request the controlled widget, deleted then) out of the parent's layout.
    void RemoveFromLayout(bool deleteControlled);

public slots:
    void SlotToggled(bool toggled);

private:
    void Setup(bool expanded);
    void UpdateArrowIcon(bool expanded);

    bool mExpanded = true;
    QPointer<QWidget> mControlledWidget;
    QString mArrowImage;
};
