#pragma once

class QUuid;
namespace Korvel {
class IInterface;
}

// What an accessory tool asks of the widget of one of its sections.
class IAccessoryToolWidget
{
public:
    virtual ~IAccessoryToolWidget() = default;

    virtual QUuid GetInterfaceID() const = 0;
    // True after the user changed the accessory's settings.
    virtual bool HasUserChanges() const = 0;
    virtual void ShowWidget(bool show) = 0;
    virtual void SetInterface(Korvel::IInterface* hardware, bool apply) = 0;
    virtual void OnActivateToolWidget() = 0;
    virtual void OnDeActivateToolWidget() = 0;
    virtual void OnControlStateChanged(int oldState, int newState) = 0;
};
