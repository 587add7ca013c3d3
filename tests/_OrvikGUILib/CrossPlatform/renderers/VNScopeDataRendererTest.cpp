/*
 * Checks that appended data raises a scope renderer's points per paint to the bundle's row count
 * in burst mode, and that the raised value stays when the burst ends.
 */
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bundle holding as many rows as the test says.
class RowsBundle : public ScriptedBundle2D
{
public:
    // The count is simply claimed, so a case needs no real rows.
    uint32_t GetRowCount() override { return mRows; }
    uint32_t mRows = 0;
};

// With burst mode on, 5000 rows give 5000 points per paint, while 500 rows stay at 1200. With it
// off, 5000 rows stay at 1200 too.
struct BurstCase
{
    int mBurstMode;
    uint32_t mRows;
    int mPointsPerPaint;
};

class VNScopeDataRendererTest : public ::testing::TestWithParam<BurstCase>
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }
};

TEST_P(VNScopeDataRendererTest, ABurstIsPaintedAtOnce)
{
    const BurstCase& c = GetParam();
    auto* bundle = new RowsBundle;
    ZDataRepository::Instance()->AddBundle(bundle);
    VNScopeDataRenderer renderer(
        nullptr, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true);
    bundle->SetBurstMode(c.mBurstMode);
    bundle->mRows = c.mRows;

    // Row indices start at zero, so 5000 rows end at 4999.
    ZData::ZBundleDataChangedEventArgs change(0, int32_t(c.mRows) - 1, int32_t(c.mRows) - 1,
        ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
    ZData::IDataBundle& raiser = *bundle;
    bundle->BundleDataChanged.Raise(raiser, change);
    EXPECT_EQ(renderer.GetPointsPerPaint(), c.mPointsPerPaint);

    // Nothing lowers it again once the bursts end.
    bundle->SetBurstMode(0);
    bundle->mRows = 10;
    bundle->BundleDataChanged.Raise(raiser, change);
    EXPECT_EQ(renderer.GetPointsPerPaint(), c.mPointsPerPaint);
}

INSTANTIATE_TEST_SUITE_P(Bursts, VNScopeDataRendererTest,
    ::testing::Values(BurstCase { 1, 5000, 5000 }, BurstCase { 1, 500, 1200 }, BurstCase { 0, 5000, 1200 }));

} // namespace
