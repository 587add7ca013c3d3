#pragma once

#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>

namespace ZData {
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
} // namespace ZData

// A group of selection sets that belong together (a data bundle's inputs, a page's displays): it
// repeats the selection events of its sets for listeners that follow the whole scope. The selection
// manager files it under its id, makes it and deletes it; it saves nothing of its own.
// Threading: main thread only.
class ZSelectionScope : public ISavable
{
public:
    explicit ZSelectionScope(const QUuid& scopeId)
        : mScopeID(scopeId)
    {
    }
    ZSelectionScope(const ZSelectionScope&) = delete;
    ZSelectionScope& operator=(const ZSelectionScope&) = delete;
    ~ZSelectionScope() override = default;

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }

    ZEvent<ZSelectionScope&, ZData::ZSelectionEventArgs&> SelectionAdded;
    ZEvent<ZSelectionScope&, ZData::ZSelectionUpdatedEventArgs&> SelectionUpdated;
    ZEvent<ZSelectionScope&, ZData::ZSelectionEventArgs&> ActivationChanged;
    ZEvent<ZSelectionScope&, ZData::ZSelectionEventArgs&> SelectionRemoved;

    const QUuid mScopeID;
};
