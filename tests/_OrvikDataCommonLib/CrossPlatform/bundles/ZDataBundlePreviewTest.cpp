#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <memory>
#include <vector>

namespace {
constexpr int32_t Entered = 1001;
constexpr int32_t Sensor = 1000;
constexpr uint32_t FixedValue = ZDataAdapter::TypePreviewFixedValue;
constexpr uint32_t Window = ZDataAdapter::TypePreviewSlidingWindow;
constexpr uint32_t FixedText = ZDataAdapter::TypePreviewFixedStringValue;

// A measurement whose own data sets are runs, as a sensor's are.
class RunMeasurement : public TestDataMeasurement
{
public:
    explicit RunMeasurement(int32_t type)
        : TestDataMeasurement(type)
    {
        SetDataGroup(ZDataSet::DataGroupRun);
    }
};

// Entries of text.
class TextMeasurement : public TestDataMeasurement
{
public:
    explicit TextMeasurement(int32_t type)
        : TestDataMeasurement(type)
    {
    }
    int32_t GetKindCodeB() const override { return 2; }
};

// Inputs on runs of one run id, recorded by hand or before the start.
class ZDataBundlePreviewTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mBundle = std::make_unique<AlignmentTestBundle>();
        mRunId = QUuid::createUuid();
    }
    void TearDown() override
    {
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // An input on the run of a new source of the type, sampled at the period; live while recorded.
    ZDataInput& Add(int32_t type, bool recorded, double period = 0.1, int rows = 10, bool text = false)
    {
        auto* source = text ? new TextMeasurement(type) : new TestDataMeasurement(type);
        mRepository->AddDataSource(source);
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        source->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, period, true);
        source->CreateDataSet(id, ZDataSet::DataGroupRun, 1, mRunId, QStringLiteral("Run 1"),
            ZDataSet::IndVarTime, false, independent, dependent, period);
        ZDataSet* run = source->LookupDataSet(id);
        for (int i = 0; i < rows; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * period), ZDataValue::MakeSet(i));
        if (recorded)
            source->ResumeCollection(run->GetID(), 2);
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(run->GetID());
        return *mBundle->GetInputAt(mBundle->AddInput(token));
    }
    void Track(int32_t mode, double window = 0.0)
    {
        mBundle->mCollectionState.mRecordingMode = mode;
        mBundle->mCollectionState.mCurrentRunId = mRunId;
        mBundle->mCollectionState.mStartOffset = window;
        for (int i = 0; i < mBundle->GetInputCount(); ++i)
            mBundle->UpdateInputTracking(*mBundle->GetInputAt(i));
    }
    std::vector<uint32_t> PreviewTypes() const
    {
        std::vector<uint32_t> types;
        for (int i = 0; i < mBundle->GetInputCount(); ++i)
            types.push_back(mBundle->GetInputAt(i)->GetTemporaryAdapterType());
        return types;
    }

    QUuid mRunId;
    std::unique_ptr<AlignmentTestBundle> mBundle;
};
} // namespace

TEST_F(ZDataBundlePreviewTest, EachRecordingModePlacesItsPreviews)
{
    struct InputCase
    {
        int32_t type;
        bool recorded;
        bool text = false;
    };
    struct Case
    {
        const char* name;
        int32_t mode;
        std::vector<InputCase> inputs;
        std::vector<uint32_t> previews;
        int previewRow;
    };
    const Case cases[] = {
        { "manual: a fixed value on the entered input, a window on the sensor", 2,
            { { Entered, true }, { Sensor, true } }, { FixedValue, Window }, 0 },
        { "manual: a fixed text on entered texts", 2, { { Entered, true, true }, { Sensor, true } },
            { FixedText, Window }, 0 },
        { "manual, nothing recorded into the run", 2, { { Entered, false }, { Sensor, false } }, { 0, 0 },
            -1 },
        { "pre-start on the run", 4, { { Sensor, true }, { Sensor, true } }, { Window, Window }, -1 },
        { "continuous mode places none", 1, { { Entered, true }, { Sensor, true } }, { 0, 0 }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const InputCase& input : c.inputs)
            Add(input.type, input.recorded, 0.1, 10, input.text);
        Track(c.mode);
        EXPECT_EQ(PreviewTypes(), c.previews);
        EXPECT_EQ(mBundle->mPreviewRow, c.previewRow);
    }
}

TEST_F(ZDataBundlePreviewTest, APreviewIsKeptWhileWantedAndGoesWithATimeInput)
{
    Add(Entered, true);
    ZDataInput& sensor = Add(Sensor, true);
    Track(2);
    ZDataAdapter* window = sensor.FindInChain(Window, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<ZPreviewDataSlidingWindowAdapter*>(window)->GetWindowSize(), 25u);
    Track(2);
    EXPECT_EQ(sensor.FindInChain(Window, true), window) << "the same adapter, not a new one";

    // A column of times recorded with the run.
    ASSERT_TRUE(Add(1002, true).IsConnected());
    Track(2);
    EXPECT_EQ(PreviewTypes(), (std::vector<uint32_t> { 0, 0, 0 }));
    EXPECT_EQ(sensor.FindInChain(Window, true), nullptr);
}

TEST_F(ZDataBundlePreviewTest, BeforeTheStartASensorShowsTheTimeWindowsRows)
{
    ZDataInput& sensor = Add(Sensor, true, 0.1);
    Add(Sensor, true, 0.1);
    Track(4, 10.0);
    auto* window = dynamic_cast<ZPreviewDataSlidingWindowAdapter*>(sensor.FindInChain(Window, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowSize(), 101u) << "10 s at 0.1 s, both ends";
}

TEST_F(ZDataBundlePreviewTest, ATokenWithoutADataSetTakesOneByTheGenericTokenMode)
{
    const QList<QUuid> runs { QUuid::createUuid(), QUuid::createUuid() };
    // A source with the two runs, numbered 1 and 2.
    const auto source = [this, &runs](int32_t type) {
        auto* made = new RunMeasurement(type);
        mRepository->AddDataSource(made);
        for (int i = 0; i < runs.size(); ++i)
            made->Add(i + 1, ZDataSet::DataGroupRun, runs.at(i));
        return made;
    };
    const auto token = [](TestDataMeasurement* of, const QUuid& dataSet = QUuid()) {
        ZDataToken made = of->GetDataToken();
        made.SetDataSetID(dataSet);
        return made;
    };
    struct Case
    {
        const char* name;
        int32_t mode;
        bool firstOnRun1;
        QUuid expected;
    };
    const Case cases[] = {
        { "the latest run", 1, false, runs.at(1) },
        { "the run that pairs with the other input's", 2, true, runs.at(0) },
        { "no mode, no run", 0, false, QUuid() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        mBundle->SetGenericTokenMode(c.mode);
        TestDataMeasurement* first = source(Sensor);
        mBundle->AddInput(token(first, c.firstOnRun1 ? runs.at(0) : runs.at(1)));
        const int index = mBundle->AddInput(token(source(Sensor)));
        EXPECT_EQ(mBundle->GetInputAt(index)->GetDataSetID(), c.expected);
    }

    // The index measurement reads its one fixed data set.
    mBundle->SetGenericTokenMode(1);
    auto* index = new TestDataMeasurement(1006);
    mRepository->AddDataSource(index);
    index->Add(1, ZDataSet::DataGroupRun, IndexMeasurementId);
    EXPECT_EQ(mBundle->GetInputAt(mBundle->AddInput(token(index)))->GetDataSetID(), IndexMeasurementId);
}

TEST_F(ZDataBundlePreviewTest, TheManualPreviewShowsTheEnteredValueAtThePreviewRow)
{
    ZDataInput& entered = Add(Entered, true);
    Add(Sensor, true);
    mBundle->mPreviewRow = 3;
    Track(2);
    auto* fixed = dynamic_cast<ZPreviewDataFixedValueAdapter*>(entered.FindInChain(FixedValue, true));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetFixedValue().GetValue(), 3.0) << "the value entered at row 3";
    EXPECT_EQ(fixed->GetStart(), 0u) << "the start is back where it was";
}
