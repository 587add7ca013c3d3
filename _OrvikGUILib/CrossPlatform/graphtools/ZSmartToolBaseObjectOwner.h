#pragma once

class QObject;

// Hears that a part of a graph tool (a box, a leader line) is going, so that it stops pointing at it.
class ZSmartToolBaseObjectOwner
{
public:
    virtual ~ZSmartToolBaseObjectOwner() = default;

    virtual void ObjectDestroyed(QObject* object) = 0;
};
