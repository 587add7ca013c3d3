#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(InputDefinitionTest, FollowsTheRenderersBundleUntilTheBundleGoes)
{
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* measurement = new TestDataMeasurement(1007);
    repository->AddDataSource(measurement);
    const ZDataToken run = measurement->Add(1)->GetToken();
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetInput(1, run);
    QGraphicsRectItem area(0, 0, 100, 100);
    auto renderer = std::make_unique<ZTwoDimensionDataRender>(
        &area, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);

    ZTwoDimensionDataRendererInputDefinition definition;
    definition.SetOwner(renderer.get());
    definition.SetValue(7);
    EXPECT_EQ(definition.GetDataBundle(), bundle);
    EXPECT_EQ(definition.GetDependentToken().GetDataSetID(), run.GetDataSetID());
    EXPECT_EQ(definition.GetIndependentToken(), bundle->GetInputToken(0));

    ZTwoDimensionDataRendererInputDefinition copy(definition);
    EXPECT_EQ(copy.GetOwner(), renderer.get());
    EXPECT_EQ(copy.GetDataBundle(), bundle);
    EXPECT_EQ(copy.GetValue(), 7);

    ZDataRepository::DestroyInstance();
    EXPECT_EQ(definition.GetDataBundle(), nullptr);
    EXPECT_EQ(copy.GetDataBundle(), nullptr);
    LogCapture log;
    ZTwoDimensionDataRendererInputDefinition empty(definition);
    EXPECT_EQ(empty.GetOwner(), nullptr);
    EXPECT_EQ(empty.GetValue(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("ZTwoDimensionDataRendererInputDefinition Bundle is Empty")));

    definition.SetOwner(nullptr);
    EXPECT_TRUE(definition.GetDependentToken().GetEUID().isNull());
    renderer.reset();
}

} // namespace
