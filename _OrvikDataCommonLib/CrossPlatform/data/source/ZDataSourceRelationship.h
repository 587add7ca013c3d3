#pragma once

#include <QUuid>
#include <cstdint>

// One relationship of a data source to another: both codes are the creator's, the id is the related
// source's EUID. A plain value.
struct ZDataSourceRelationship
{
    int32_t mRelationshipType = 0;
    int32_t mRelatedSourceType = 0;
    QUuid mRelatedSourceID;

    bool operator==(const ZDataSourceRelationship& other) const
    {
        return mRelationshipType == other.mRelationshipType && mRelatedSourceType == other.mRelatedSourceType
            && mRelatedSourceID == other.mRelatedSourceID;
    }
};
