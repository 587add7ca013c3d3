#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterRowAccessor.h"

#include <QMap>

#include <memory>

// Read access to one row's values for the listeners of the manager's row events, also when the row is
// already removed; the manager makes it over a row of a group and deletes it right after the event.
// When it owns the values (a row removed for good) it frees them with itself. Main thread only.
class ZDataParameterRowAccessor : public ZData::IDataParameterRowAccessor
{
public:
    using ValueMap = QMap<QUuid, QVariant>;

    // values may be null; not owned.
    explicit ZDataParameterRowAccessor(const ValueMap* values);
    ~ZDataParameterRowAccessor() override;

    int32_t GetValue(const QUuid& parameterId, QVariant& value) const override;
    // Keeps values alive until the accessor goes.
    void TakeOwnership(std::unique_ptr<ValueMap> values);

private:
    const ValueMap* mValues;
    std::unique_ptr<ValueMap> mOwned;
};
