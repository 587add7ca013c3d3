#pragma once

// Told by a data panel row that the row is going away, so that an editor sitting on it lets go of it.
class INotification
{
public:
    virtual ~INotification() = default;
    virtual void Notify() = 0;
};
