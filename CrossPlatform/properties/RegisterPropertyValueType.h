#pragma once
#include <QMetaType>

// Registers a property value type under its class name with its equality and ordering, so that
// variants of it compare as the values do; the type's id. Qt keeps the first pair of comparators of a
// type, so registering again changes nothing.
template <typename T> int RegisterPropertyValueType(const char* name)
{
    const int id = qRegisterMetaType<T>(name);
    static const bool comparators = QMetaType::registerComparators<T>();
    Q_UNUSED(comparators)
    return id;
}
