#pragma once

class QRect;

class QWidget;

// One item of a list that draws its own selected state. Main thread only.
class ISelectableItem
{
public:
    virtual ~ISelectableItem() = default;
    virtual bool IsSelected() const = 0;
    // Shows the item selected or not; true when the flag changed.
    virtual bool SetSelected(bool selected) = 0;
    // In the owner's coordinates.
    virtual QRect GetGeometry() const = 0;
    virtual QWidget* GetWidget() const = 0;
};
