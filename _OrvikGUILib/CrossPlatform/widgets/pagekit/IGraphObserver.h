#pragma once

class QObject;

// An object that follows what is added to and taken from a graph's plot areas (such as a curve fit).
// Not owned by the graph. Main thread only.
class IGraphObserver
{
public:
    virtual ~IGraphObserver() = default;
    virtual void ObserverAdded(QObject* object) = 0;
    virtual void ObserverRemoved(QObject* object) = 0;
};
