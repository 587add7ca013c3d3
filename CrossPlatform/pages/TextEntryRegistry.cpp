/*
 * Keeps one name-to-entry map, built on first use and shared by registration, removal and lookup;
 * when a name has been taken over, the former holder's late Unregister leaves the newcomer in
 * place.
 */
#include "CrossPlatform/pages/TextEntryRegistry.h"

QMap<QString, VNTextEntry*>& TextEntryRegistry::Entries()
{
    static QMap<QString, VNTextEntry*> entries;
    return entries;
}

VNTextEntry* TextEntryRegistry::Find(const QString& name)
{
    return Entries().value(name, nullptr);
}

void TextEntryRegistry::Register(const QString& name, VNTextEntry* entry)
{
    Entries().insert(name, entry);
}

void TextEntryRegistry::Unregister(const QString& name, const VNTextEntry* entry)
{
    auto found = Entries().find(name);
    if (found != Entries().end() && found.value() == entry)
        Entries().erase(found);
}
