/*
 * Answers lookups from the row map that mValues points at, while mOwned only prolongs the life of
 * a map the group has let go of.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterRowAccessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"

ZDataParameterRowAccessor::ZDataParameterRowAccessor(const ValueMap* values)
    : mValues(values)
{
}

ZDataParameterRowAccessor::~ZDataParameterRowAccessor() = default;

int32_t ZDataParameterRowAccessor::GetValue(const QUuid& parameterId, QVariant& value) const
{
    if (!mValues)
        return DataParameterCodes::NoSuchRow;
    const auto found = mValues->constFind(parameterId);
    if (found == mValues->constEnd())
        return DataParameterCodes::NoSuchParameter;
    value = found.value();
    return DataParameterCodes::Done;
}

void ZDataParameterRowAccessor::TakeOwnership(std::unique_ptr<ValueMap> values)
{
    // A null leaves an earlier owned map in place; mValues is not redirected either way.
    if (values)
        mOwned = std::move(values);
}
