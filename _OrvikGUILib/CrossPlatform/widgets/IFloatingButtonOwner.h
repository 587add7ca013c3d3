#pragma once

class ZFloatingButtonContainer;

// An item that offers floating buttons: it makes them when they are shown and hears when they are gone.
class IFloatingButtonOwner
{
public:
    virtual ~IFloatingButtonOwner() = default;
    // Adds the buttons through the container's AddButton, sets their tool tips and z value and connects
    // their click signals. Called at the start of every ShowButtons.
    virtual void CreateFloatingButtons(ZFloatingButtonContainer* container) = 0;
    // After the container removed all its buttons.
    virtual void OnFloatingButtonsRemoved() = 0;
};
