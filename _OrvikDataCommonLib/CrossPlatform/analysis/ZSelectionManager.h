#pragma once

#include "framework/core/xml/ISavable.h"

#include <QDomDocument>

// The process-wide registry of the experiment's data selections. The repository makes it when it
// starts, empties it with the experiment and destroys it at shut-down; the selection element of an
// experiment is written back as it was read. Main thread only.
class ZSelectionManager : public ISavable
{
public:
    // Creates the manager on first use.
    static ZSelectionManager& Instance();
    // Creates the manager unless it exists.
    static void CreateInstance();
    static void DestroyInstance();
    // Whether a manager exists, without making one.
    static bool HasInstance();

    ZSelectionManager(const ZSelectionManager&) = delete;
    ZSelectionManager& operator=(const ZSelectionManager&) = delete;
    ~ZSelectionManager() override = default;

    // Forgets the experiment's selections.
    void Shutdown();
    // Writes the attributes and children last read back into the element.
    void Save(QDomElement& element) override;
    // A null element means the experiment has no selections.
    void Load(QDomElement& element) override;

private:
    ZSelectionManager() = default;

    QDomDocument mLoaded;
};
