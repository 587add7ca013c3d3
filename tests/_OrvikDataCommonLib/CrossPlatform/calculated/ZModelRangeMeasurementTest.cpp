#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDomDocument>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A formula stating a range; a test sets what it states.
class RangeExpression : public FixedCalculationExpression
{
public:
    RangeExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    bool states = true;
    bool boundsOnly = false;
    bool byIncrement = false;
    double begin = 0.0;
    double end = 1.0;
    double increment = 0.0;
    int steps = 4;

    bool GetModelRangeFlags(bool& bounds, bool& infinite) override
    {
        bounds = boundsOnly;
        infinite = false;
        return true;
    }
    bool GetModelRange(bool& increments, double& low, double& high, double& step, int& count) override
    {
        increments = byIncrement;
        low = begin;
        high = end;
        step = increment;
        count = steps;
        return states;
    }
    bool GetNumberFormat(ZNumberFormatter& formatter) override
    {
        formatter.SetFixedDecimals(4);
        return true;
    }
    void Change(int kind)
    {
        ZExpressionChangedEventArgs args(kind, false, true);
        ExpressionChanged.Raise(*this, args);
    }
};

// One line per notice a range raises: its data set's data changes, the binding notices and its own
// deletion.
class RangeNoticeLog : public DataSetNoticeLog
{
public:
    void ListenToRange(ZModelRangeMeasurement& range)
    {
        Listen(range);
        range.ExpressionSet.AddHandler(ZOneArgDelegate(this, &RangeNoticeLog::OnExpressionSet));
        range.ModelRangeExpressionSet.AddHandler(
            ZOneArgDelegate(this, &RangeNoticeLog::OnRangeExpressionSet));
        range.Deleted.AddHandler(ZTwoArgDelegate(this, &RangeNoticeLog::OnSourceDeleted));
        range.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &RangeNoticeLog::OnFormat));
    }
    void WatchData(ZDataSet& dataSet)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &RangeNoticeLog::OnDataChanged));
    }

private:
    void OnExpressionSet(ZData::ICommonCalculationSource&) { mLines << QStringLiteral("expression set"); }
    void OnRangeExpressionSet(ZData::IModelRangeMeasurement&)
    {
        mLines << QStringLiteral("range expression set");
    }
    void OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
    {
        mLines << QStringLiteral("source deleted");
    }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&)
    {
        mLines << QStringLiteral("format");
    }
    void OnDataChanged(ZDataSet&, ZData::ZDataChangedEventArgs&) { mLines << QStringLiteral("data changed"); }
};

class ZModelRangeMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    static std::unique_ptr<ZModelRangeMeasurement> NewRange(double begin, double end, int32_t steps)
    {
        return std::unique_ptr<ZModelRangeMeasurement>(dynamic_cast<ZModelRangeMeasurement*>(
            ZDataRepository::Instance()->NewModelRange(QStringLiteral("x"), begin, end, steps)));
    }
    static ZDataSet* RangeOf(ZModelRangeMeasurement& range)
    {
        return range.GetDataSet(range.GetRangeDataSetId());
    }
    static QVector<double> Values(ZDataSet& dataSet)
    {
        uint32_t count = dataSet.GetCount();
        QVector<ZDataValue> values;
        dataSet.GetValues(0, count, values);
        QVector<double> doubles;
        for (const ZDataValue& value : values)
            doubles << value.GetValue();
        return doubles;
    }
};
} // namespace

TEST_F(ZModelRangeMeasurementTest, AMadeRangeHoldsItsPointsUnderTheRangeNameAndNoStepsMakeNoDataSet)
{
    std::unique_ptr<ZModelRangeMeasurement> range = NewRange(0.0, 10.0, 100);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetLongName(), QStringLiteral("x"));
    EXPECT_EQ(range->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* dataSet = RangeOf(*range);
    ASSERT_NE(dataSet, nullptr);
    const QVector<double> values = Values(*dataSet);
    ASSERT_EQ(values.size(), 101);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], i * 0.1, 1e-12) << i;
    EXPECT_EQ(dataSet->GetName(), ZModelRangeMeasurement::GetRangeDataSetName());
    EXPECT_EQ(dataSet->GetDataGroup(), 7);
    EXPECT_EQ(dataSet->GetDataGroupNumber(), 1u);
    EXPECT_EQ(range->GetDataGroup(), 7);
    EXPECT_EQ(range->GetSourceType(), 1005);
    EXPECT_FALSE(range->IsSteppedByIncrement());
    EXPECT_EQ(range->GetNumberFormatter().GetFixedDecimals(), 2);

    EXPECT_EQ(NewRange(0.0, 10.0, 0)->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);

    // The repository names the ranges made after it.
    const QString before = ZModelRangeMeasurement::GetRangeDataSetName();
    ZDataRepository::Instance()->SetRangeText(QStringLiteral("Range"));
    EXPECT_EQ(RangeOf(*NewRange(0.0, 1.0, 2))->GetName(), QStringLiteral("Range"));
    ZModelRangeMeasurement::SetRangeDataSetName(before);
}

TEST_F(ZModelRangeMeasurementTest, ALaterRangeReplacesTheValuesOfItsOneDataSet)
{
    auto range = std::make_unique<ZModelRangeMeasurement>(QUuid::createUuid());
    RangeNoticeLog log;
    log.ListenToRange(*range);
    log.Name(range->GetRangeDataSetId(), QStringLiteral("range"));
    range->SetRangeBySteps(0.0, 10.0, 10);
    ASSERT_NE(RangeOf(*range), nullptr);
    ZDataSet* dataSet = RangeOf(*range);
    log.WatchData(*dataSet);
    EXPECT_EQ(log.Take(), QStringList({ "added range" }));

    // No steps: the one point is the end.
    range->SetRangeBySteps(0.0, 1.0, 0);
    EXPECT_EQ(Values(*dataSet), QVector<double>({ 1.0 }));
    range->SetRangeByIncrement(10.0, 0.0, -2.5);
    EXPECT_TRUE(range->IsSteppedByIncrement());
    EXPECT_EQ(Values(*dataSet), QVector<double>({ 10.0, 7.5, 5.0, 2.5, 0.0 }));
    range->SetRangeBounds(-1.0, 1.0);
    EXPECT_FALSE(range->IsSteppedByIncrement());
    EXPECT_EQ(Values(*dataSet), QVector<double>({ -1.0, 1.0 }));
    EXPECT_EQ(RangeOf(*range), dataSet);
    EXPECT_EQ(dataSet->GetDataGroupNumber(), 1u);
    EXPECT_EQ(log.Take(), QStringList({ "data changed", "data changed", "data changed" }));

    // Runs give it no data set, and a deletion is never kept.
    range->StartCollection(QUuid::createUuid(), 1, 1, 1, 0.0, false, 0.0, false);
    QUuid numbered;
    range->CreateNumberedDataSet(numbered, QStringLiteral("Run %1"), 2, 1);
    EXPECT_EQ(range->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    const QUuid id = range->GetRangeDataSetId();
    range->DeleteDataSet(id, true);
    EXPECT_EQ(range->GetDataSet(id), nullptr);
    EXPECT_EQ(range->GetDeletedDataSet(id), nullptr);
    EXPECT_EQ(log.Take(), QStringList({ "deleted range gone" }));

    // Going, it announces itself only.
    range->SetRangeBySteps(0.0, 1.0, 1);
    log.Take();
    range.reset();
    EXPECT_EQ(log.Take(), QStringList({ "source deleted" }));
}

TEST_F(ZModelRangeMeasurementTest, RangesThatCouldNotBeWalkedAreRefusedAndThePreviousRangeStays)
{
    struct Case
    {
        const char* mName;
        std::function<void(ZModelRangeMeasurement&)> mApply;
    };
    const Case refused[] = {
        { "steps from NaN", [](ZModelRangeMeasurement& r) { r.SetRangeBySteps(NaN, 1.0, 10); } },
        { "steps to infinity", [](ZModelRangeMeasurement& r) { r.SetRangeBySteps(0.0, Infinity, 10); } },
        { "a million steps", [](ZModelRangeMeasurement& r) { r.SetRangeBySteps(0.0, 1.0, 1000000); } },
        { "the most steps", [](ZModelRangeMeasurement& r) { r.SetRangeBySteps(0.0, 1.0, 0xffffffffu); } },
        { "increment 0", [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1.0, 0.0); } },
        { "increment NaN", [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1.0, NaN); } },
        { "increment infinite",
            [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1.0, Infinity); } },
        { "increment of the wrong sign",
            [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1.0, -0.1); } },
        { "increment too small", [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1.0, 1e-7); } },
        { "increment 1e-300", [](ZModelRangeMeasurement& r) { r.SetRangeByIncrement(0.0, 1e300, 1e-300); } },
        { "bounds to NaN", [](ZModelRangeMeasurement& r) { r.SetRangeBounds(0.0, NaN); } },
        { "bounds from minus infinity", [](ZModelRangeMeasurement& r) { r.SetRangeBounds(-Infinity, 0.0); } },
    };
    ZModelRangeMeasurement range(QUuid::createUuid());
    range.SetRangeBySteps(0.0, 10.0, 10);
    ZDataSet* dataSet = RangeOf(range);
    ASSERT_NE(dataSet, nullptr);
    for (const Case& c : refused) {
        LogCapture log;
        c.mApply(range);
        EXPECT_EQ(dataSet->GetCount(), 11u) << c.mName;
        EXPECT_FALSE(range.IsSteppedByIncrement()) << c.mName;
        EXPECT_EQ(log.Count(QStringLiteral("is refused")), 1) << c.mName;
    }
    // A refused first range makes no data set.
    ZModelRangeMeasurement fresh(QUuid::createUuid());
    fresh.SetRangeBySteps(0.0, NaN, 3);
    EXPECT_EQ(fresh.CountDataSets(ZData::IDataMeasurement::SelectAll), 0);

    // A million points is the most.
    range.SetRangeBySteps(0.0, 1.0, 999999);
    EXPECT_EQ(dataSet->GetCount(), 1000000u);
}

TEST_F(ZModelRangeMeasurementTest, TheBoundExpressionStatesTheRange)
{
    ZModelRangeMeasurement range(QUuid::createUuid());
    RangeNoticeLog log;
    log.ListenToRange(range);
    RangeExpression expression;
    range.SetExpression(&expression, true, true);
    ASSERT_NE(RangeOf(range), nullptr);
    ZDataSet* dataSet = RangeOf(range);
    log.WatchData(*dataSet);
    EXPECT_EQ(Values(*dataSet), QVector<double>({ 0.0, 0.25, 0.5, 0.75, 1.0 }));
    // The suggested format goes in silently.
    EXPECT_EQ(range.GetNumberFormatter().GetFixedDecimals(), 4);
    EXPECT_EQ(log.Take(), QStringList({ "added ?", "expression set", "range expression set" }));
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 1);

    // Only a settings change that switches between steps and increment applies the range here.
    expression.end = 2.0;
    expression.Change(4);
    expression.Change(2);
    EXPECT_EQ(dataSet->GetCount(), 5u);
    expression.byIncrement = true;
    expression.increment = 0.5;
    expression.Change(4);
    EXPECT_TRUE(range.IsSteppedByIncrement());
    EXPECT_EQ(Values(*dataSet), QVector<double>({ 0.0, 0.5, 1.0, 1.5, 2.0 }));
    EXPECT_EQ(log.Take(), QStringList({ "data changed" }));

    // Bounds alone make the range invalid; an expression without a range leaves it.
    EXPECT_TRUE(range.IsValid());
    expression.boundsOnly = true;
    range.UpdateRangeFromExpression();
    EXPECT_FALSE(range.IsValid());
    EXPECT_EQ(Values(*dataSet), QVector<double>({ 0.0, 2.0 }));
    expression.states = false;
    range.SetExpression(&expression, false, false);
    EXPECT_EQ(dataSet->GetCount(), 2u);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 1);

    range.SetExpression(nullptr, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 0);
    EXPECT_TRUE(range.IsValid());

    // A format set from outside is announced.
    log.Take();
    ZNumberFormatter three = range.GetNumberFormatter();
    three.SetFixedDecimals(3);
    range.SetNumberFormatter(three);
    range.SetNumberFormatter(three);
    EXPECT_EQ(log.Take(), QStringList({ "format" }));
}

TEST_F(ZModelRangeMeasurementTest, TheSavedRangeLoadsWithItsIdsAndOnePastTheCapLoadsProvisionally)
{
    ZModelRangeMeasurement range(QUuid::createUuid());
    range.SetLongName(QStringLiteral("x"));
    range.SetRangeByIncrement(1.0, 2.0, 0.25);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    range.SaveSourceSettings(element);

    ZModelRangeMeasurement loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetEUID(), range.GetEUID());
    EXPECT_EQ(loaded.GetRangeDataSetId(), range.GetRangeDataSetId());
    EXPECT_FALSE(loaded.IsSteppedByIncrement());
    EXPECT_EQ(loaded.GetDataGroup(), 7);
    ASSERT_NE(RangeOf(loaded), nullptr);
    EXPECT_EQ(Values(*RangeOf(loaded)), QVector<double>({ 1.0, 1.25, 1.5, 1.75, 2.0 }));

    // The saved storage claims ten million steps.
    int rewritten = 0;
    const std::function<void(QDomElement)> claim = [&](QDomElement parent) {
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.hasAttribute(ZStorageAttributeNames::ModelRangeCacheSteps)) {
                child.setAttribute(ZStorageAttributeNames::ModelRangeCacheSteps, QStringLiteral("10000000"));
                ++rewritten;
            }
            claim(child);
        }
    };
    claim(element);
    ASSERT_EQ(rewritten, 1);
    LogCapture log;
    ZModelRangeMeasurement huge;
    huge.LoadSourceSettings(element);
    ASSERT_NE(RangeOf(huge), nullptr);
    EXPECT_EQ(Values(*RangeOf(huge)), QVector<double>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ(log.Count(QStringLiteral("it loads as 0 to 10 by 1")), 1);
    EXPECT_EQ(RangeOf(huge)->GetID(), range.GetRangeDataSetId());

    // Without its data set, and without a data group.
    QDomElement bare = document.createElement(QStringLiteral("DataSource"));
    ZModelRangeMeasurement empty;
    empty.LoadSourceSettings(bare);
    EXPECT_EQ(empty.CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(empty.GetDataGroup(), 0);
}

namespace {
// Notes the type-changing notices of a source.
class TypeChangingLog : public ZEventHandlerHost
{
public:
    explicit TypeChangingLog(ZData::IDataSource& source)
    {
        source.TypeChanging.AddHandler(ZTwoArgDelegate(this, &TypeChangingLog::OnTypeChanging));
    }

    QStringList mLines;

private:
    void OnTypeChanging(ZData::IDataSource&, ZData::ZDataSourceTypeChangingArgs& args)
    {
        mLines << QStringLiteral("%1 %2 %3")
                      .arg(args.mSourceType)
                      .arg(args.mToken.GetEUID().toString())
                      .arg(args.mNewType);
    }
};
} // namespace

// Whatever shows a calculated source hears which source takes its place, if the repository knows it.
TEST_F(ZModelRangeMeasurementTest, ASuccessorTheRepositoryKnowsIsAnnounced)
{
    auto* successor = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(successor);
    ZModelRangeMeasurement range(QUuid::createUuid());
    TypeChangingLog log(range);
    range.NotifySourceTypeChanging(QUuid::createUuid(), true);
    EXPECT_TRUE(log.mLines.isEmpty());
    range.NotifySourceTypeChanging(successor->GetEUID(), true);
    EXPECT_EQ(log.mLines, QStringList({ QStringLiteral("1007 %1 1").arg(successor->GetEUID().toString()) }));
}
