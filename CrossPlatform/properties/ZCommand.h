#pragma once
#include <QMetaType>

// The value of a command property: a read-only property of this type with a notify signal is shown as
// a command, and triggering it emits the signal. It carries nothing, so no two values are ever equal:
// every press counts as a change.
class ZCommand
{
public:
    bool operator==(const ZCommand&) const { return false; }
    bool operator!=(const ZCommand&) const { return true; }
    bool operator<(const ZCommand&) const { return false; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();
};

// It carries nothing: variants hold it without construction and move it freely.
Q_DECLARE_TYPEINFO(ZCommand, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(ZCommand)
