#pragma once
#include <QMap>
#include <QString>

class VNTextEntry;

// The process-wide register of the page's text entries by name, in the names' order. Entries add and
// remove themselves; the register owns none. Main thread only.
class TextEntryRegistry
{
public:
    static QMap<QString, VNTextEntry*>& Entries();
    static VNTextEntry* Find(const QString& name);
    static bool Contains(const QString& name) { return Entries().contains(name); }
    // Replaces whatever was registered under the name.
    static void Register(const QString& name, VNTextEntry* entry);
    // Removes the name only while it still names this entry.
    static void Unregister(const QString& name, const VNTextEntry* entry);
};
