/*
 * Builds input definitions in several ways and checks what each one carries. One test starts from
 * a renderer over a bundle with two inputs and expects the definition, and a copy of it, to answer
 * with the renderer, the bundle, both tokens and the kind. The other starts from a definition
 * without an owner, deletes its bundle and expects a copy to come out in the default state. Each
 * test gets its own repository, created in SetUp and destroyed in TearDown.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

class InputDefinitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // The measurement is handed to the repository and not deleted here; the token is that of the
    // run just added under number 1.
    ZDataToken RunToken()
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        return measurement->Add(1)->GetToken();
    }

    ZDataRepository* mRepository = nullptr;
    QGraphicsRectItem mDataArea { 0, 0, 100, 100 };
};

TEST_F(InputDefinitionTest, MadeFromARendererItNamesItsBundleAndBothInputs)
{
    auto* bundle = new ScriptedBundle2D;
    mRepository->AddBundle(bundle);
    const ZDataToken x = RunToken();
    const ZDataToken y = RunToken();
    bundle->SetInput(0, x);
    bundle->SetInput(1, y);
    ZTwoDimensionDataRender renderer(
        &mDataArea, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);

    ZTwoDimensionDataRendererInputDefinition definition(&renderer);
    definition.SetKind(7);
    const ZTwoDimensionDataRendererInputDefinition copy(definition);

    // std::as_const gives both pointers the same const type, without which the braced list could
    // not be deduced.
    for (const ZTwoDimensionDataRendererInputDefinition* made : { &std::as_const(definition), &copy }) {
        EXPECT_EQ(made->GetOwner(), &renderer);
        EXPECT_EQ(made->GetDataBundle(), bundle);
        EXPECT_EQ(made->GetXToken().GetDataSetID(), x.GetDataSetID());
        EXPECT_EQ(made->GetYToken().GetDataSetID(), y.GetDataSetID());
        EXPECT_EQ(made->GetKind(), 7);
    }
}

TEST_F(InputDefinitionTest, ADeletedBundleIsForgottenAndCopiesAsAnEmptyDefinition)
{
    // Held outside the repository, so the test itself picks the moment of deletion.
    auto bundle = std::make_unique<ScriptedBundle2D>();
    ZTwoDimensionDataRendererInputDefinition definition;
    definition.SetDataBundle(bundle.get());
    ZTwoDimensionDataRendererInputDefinition assigned;
    assigned = definition;
    EXPECT_EQ(assigned.GetDataBundle(), nullptr) << "no owner, so no bundle";

    bundle.reset();
    EXPECT_EQ(definition.GetDataBundle(), nullptr);

    LogCapture log;
    definition.SetKind(3);
    const ZTwoDimensionDataRendererInputDefinition copy(definition);
    // The kind set above, 3, is dropped as well: a source without a bundle yields the default 0.
    EXPECT_EQ(copy.GetKind(), 0);
    EXPECT_EQ(copy.GetDataBundle(), nullptr);
    EXPECT_TRUE(log.Contains("ZTwoDimensionDataRendererInputDefinition Bundle is Empty"));
}

} // namespace
