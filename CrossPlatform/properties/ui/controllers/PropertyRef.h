#pragma once
#include <QHashFunctions>
#include <QMetaProperty>

class QObject;

// One object's property as an object controller remembers it. Two references are the same when they
// name the same property of the same object; a reference hashes as its object. A plain value; the
// object is not owned.
struct PropertyRef
{
    QMetaProperty metaProperty;
    // The absolute index in the object's meta-object.
    int propertyIndex = -1;
    QObject* object = nullptr;
    // Copied from the object's entry; a reference made only to look an item up carries true.
    bool recordUndo = true;
    // The value type, looked up by name once: a whole refresh asks for it for every item.
    mutable int cachedUserType = -1;

    int UserType() const
    {
        if (cachedUserType < 0)
            cachedUserType = metaProperty.userType();
        return cachedUserType;
    }

    bool operator==(const PropertyRef& other) const
    {
        return object == other.object && qstrcmp(metaProperty.name(), other.metaProperty.name()) == 0;
    }
};

inline uint qHash(const PropertyRef& ref, uint seed = 0)
{
    return qHash(ref.object, seed);
}
