/*
 * Checks a cache that stores no rows and answers only by running the expression it was built on,
 * which here squares its input. One test evaluates, tries the row operations that must be refused
 * and then evaluates on a clone; the other takes the epsilon through an XML element and back.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
// Squares its input; fails for negative inputs.
bool Square(double x, double& y)
{
    y = x * x;
    return x >= 0;
}
} // namespace

TEST(ZEvaluationCacheTest, ComputesThroughTheExpressionOnly)
{
    FixedCalculationExpression square(Square);
    ZEvaluationCache cache(&square);
    ZDataValue out = ZDataValue::MakeSet(99);

    EXPECT_EQ(cache.Evaluate(ZDataValue::MakeSet(3), out), ZData::NoError);
    EXPECT_DOUBLE_EQ(out.GetValue(), 9.0);
    // Square has already written 1 to y when it returns false, so this also checks that a failed
    // result does not reach out.
    EXPECT_EQ(cache.Evaluate(ZDataValue::MakeSet(-1), out), ZData::InvalidValue);
    EXPECT_TRUE(out.IsUnset());

    EXPECT_EQ(cache.GetStorageType(), IDataStorage::EvaluationCache);
    EXPECT_TRUE(cache.IsComputed());
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.GetValueAt(0, out), ZData::InvalidOperation);
    EXPECT_EQ(cache.AppendValue(ZDataValue::MakeSet(1)), ZData::InvalidOperation);
    EXPECT_EQ(cache.FindValue(ZDataValue::MakeSet(9)), ZData::NoIndex);

    std::unique_ptr<IDataStorage> clone = cache.Clone();
    // Set again, so that the unset state checked below must come from the clone's own call.
    out = ZDataValue::MakeSet(1);
    EXPECT_EQ(clone->Evaluate(ZDataValue::MakeSet(3), out), ZData::NoDataConnection)
        << "a clone has no expression";
    EXPECT_TRUE(out.IsUnset());
    EXPECT_DOUBLE_EQ(clone->GetEpsilon(), 1e-7);
}

TEST(ZEvaluationCacheTest, EpsilonSurvivesSaveAndDefaultsWhenAbsent)
{
    QDomDocument document;
    QDomElement saved = document.createElement("Storage");
    QDomElement bare = document.createElement("Storage");

    ZEvaluationCache cache(nullptr);
    EXPECT_DOUBLE_EQ(cache.GetEpsilon(), 1e-7);
    cache.SetEpsilon(2.5e-6);
    cache.Save(saved);

    ZEvaluationCache reloaded(nullptr);
    reloaded.Load(saved);
    EXPECT_DOUBLE_EQ(reloaded.GetEpsilon(), 2.5e-6);
    // Loading replaces the 2.5e-6 held so far even when the element has no epsilon, and the value
    // then is 1e-8, not the 1e-7 of a new cache.
    reloaded.Load(bare);
    EXPECT_DOUBLE_EQ(reloaded.GetEpsilon(), 1e-8);
}
