#pragma once
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// Maps a class name (case-sensitive) to a function that makes a new object of that class. Display
// and page-element classes register themselves before main, from an initialiser in their own
// source file:
//     const bool registered = NamedCreatorRegistry::Instance().Register("VNBarMeter", &VNBarMeter::Create);
// Registrations run before main on one thread; afterwards the registry is only read, on the main
// thread. It takes no lock.
class NamedCreatorRegistry
{
public:
    // Makes a new object with no parent, owned by the caller.
    using Creator = std::function<QObject*()>;

    static NamedCreatorRegistry& Instance();

    // Records the creator unless the name is taken (the first creator stays). True when recorded.
    bool Register(const QString& className, const Creator& creator);
    // A new object of the class, or null when the name is not registered.
    QObject* Create(const QString& className) const;
    bool IsRegistered(const QString& className) const;

private:
    NamedCreatorRegistry() = default;
    QMap<QString, Creator> mCreators;
};
