#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The render-set tests' fixture: a repository, a test plot area and a render set over it. Not in an
// anonymous namespace: its tests may fall into several unity batches, and a test suite needs one
// fixture class.

class RenderSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    }
    void TearDown() override
    {
        mRenderSet.reset();
        ZDataRepository::DestroyInstance();
    }

    TestDataMeasurement* Register(const std::vector<int32_t>& groups = {})
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        int number = 0;
        for (int32_t group : groups)
            measurement->Add(++number, group);
        return measurement;
    }

    static ZDataToken WideToken(TestDataMeasurement* measurement)
    {
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    }

    // The names ("group/number") of the runs that have a renderer, shown ones marked "*".
    QStringList Shown(TestDataMeasurement* measurement) const
    {
        QStringList names;
        for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers()) {
            ZDataSet* run = measurement->GetDataSet(renderer->GetDataToken().GetDataSetID());
            const QString name
                = run ? QStringLiteral("%1/%2").arg(run->GetDataGroup()).arg(run->GetDataGroupNumber()) : "?";
            names << (renderer->GetBasicProperties().mShowRenderer ? name + QLatin1Char('*') : name);
        }
        return names;
    }

    ZDataRepository* mRepository = nullptr;
    TestPlotArea mPlotArea;
    std::unique_ptr<ZRenderSet> mRenderSet;
};

// A trial data-parameter measurement that records the run-list entries it is given.
class TrialSource : public TestMeasurement
{
public:
    explicit TrialSource(int32_t type = 1015)
        : TestMeasurement(type)
    {
        mDefault.SetEUID(GetEUID());
        mDefault.SetDataSourceType(type);
        mDefault.SetDataSetID(AddDataSet(1)->GetID());
    }
    ZDataToken GetDefaultToken() override { return mDefault; }
    void RegisterRunListEntry(const QUuid&, const QString& name) override { mEntries << name; }

    ZDataToken mDefault;
    QStringList mEntries;
};
