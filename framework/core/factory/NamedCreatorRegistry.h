#pragma once
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// Maps a class name (case-sensitive) to a function that makes a new object of that class. Page-element
// classes register themselves before main, from an initialiser in their own source file:
//     const bool registered = NamedCreatorRegistry::Instance().Register("VNEmptyElement", &MakeElement);
// the displays are registered by the application's start-up (RegisterDisplays). Registrations run
// before main or on the main thread before the first page is made; afterwards the registry is only
// read, on the main thread. It takes no lock.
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
