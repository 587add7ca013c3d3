/*
 * Checks that ProcessUniqueId returns the same non-null object on repeated calls, and that its
 * value differs from the fixed data model identifiers listed.
 */
#include "framework/core/identifiers/ProcessUniqueId.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <gtest/gtest.h>

TEST(ProcessUniqueId, OneNonNullIdentifierPerRun)
{
    const QUuid& id = ProcessUniqueId();
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(&ProcessUniqueId(), &id);
    EXPECT_EQ(ProcessUniqueId(), id);
    for (const QUuid& fixed :
        { FrequencyMeasurementId, IndexMeasurementId, AutoRunDataSetId, ParameterTokenSourceId })
        EXPECT_NE(id, fixed);
}
