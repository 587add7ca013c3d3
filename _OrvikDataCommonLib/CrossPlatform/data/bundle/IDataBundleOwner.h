#pragma once

#include <QString>
#include <QUuid>

namespace ZData {
// What a display, tool or export that asks the repository for data bundles answers about itself.
// Bundles hold their owner without owning it; nobody deletes an owner through this face.
class IDataBundleOwner
{
public:
    // A fixed name of the owner's class; no bundle operation reads it.
    virtual QString GetOwnerName() const = 0;
    // Whether a two-column bundle applies its automatic time offset for this owner.
    virtual bool WantsSnapshotTimeOffset() const = 0;
    // Whether the owner's bundles move their inputs on that source to a source that replaces it.
    virtual bool AcceptsSourceReplacement(const QUuid& sourceId) const = 0;

protected:
    ~IDataBundleOwner() = default;
};
} // namespace ZData
