#pragma once

class QDomElement;

// Implemented by every object saved in an experiment document. The caller creates and names the
// element (to save) or finds it (to load); the object writes and reads only inside it. Loaders set
// their defaults first: a missing attribute or child leaves the default in place.
// Called on the thread that owns the object, in practice the main thread.
class ISavable
{
public:
    virtual ~ISavable() = default;
    virtual void Save(QDomElement& element) = 0;
    virtual void Load(QDomElement& element) = 0;
};
