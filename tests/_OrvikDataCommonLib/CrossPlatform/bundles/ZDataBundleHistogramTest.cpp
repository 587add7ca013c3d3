/*
 * Checks how a histogram bundle turns the values of one measurement run into bins, statistics, bar
 * positions and saved properties. Run() stores the values as a new data set of mSource and returns
 * a token for it; Show() sets the width and hands that token to mHistogram, which bins on
 * SetInput. Statistic() and Edge() read the result back. Setting the width or the minimum leaves
 * the bins alone until UpdateBins() or the next SetInput, and the binned range is kept from one
 * input to the next, so the order of calls inside a test matters.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// A histogram bundle over a measurement whose run a test fills.
class ZDataBundleHistogramTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "length");
        mHistogram = dynamic_cast<ZDataBundleHistogram*>(mRepository->CreateBundleHistogram(nullptr));
        ASSERT_NE(mHistogram, nullptr);
    }
    void TearDown() override
    {
        // Goes before the base TearDown, because the bundle is given back through mRepository.
        mRepository->DeleteBundle(mHistogram);
        RepositoryTest::TearDown();
    }
    // Each call adds a further data set, so earlier runs stay in mSource and the token's data set
    // ID picks the one to bin. The values are the second coordinate, over a first one that rises
    // in steps of 0.1. An empty vector gives a run without values.
    ZDataToken Run(const std::vector<double>& values)
    {
        ZDataSet* run = mSource->Add(1);
        for (size_t i = 0; i < values.size(); ++i)
            run->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(values[i]));
        ZDataToken token = mSource->GetDataToken();
        token.SetDataSetID(run->GetID());
        return token;
    }
    void Show(const std::vector<double>& values, double width = 1.0)
    {
        // The width comes first so that SetInput bins with it; the other way round the bins would
        // keep the old width until UpdateBins().
        mHistogram->SetBinWidth(width);
        mHistogram->SetInput(0, Run(values));
    }
    // Keeps a copy of the record in mRecord so that the returned reference stays valid after the
    // call. The next call overwrites it, so two references must not be held side by side. at()
    // checks that the entry exists.
    const ZPhysicalQuantity& Statistic(int entry) const
    {
        mRecord = mHistogram->GetStatistics();
        return mRecord.mStatistics.at(entry);
    }
    // Left edge of a bin of input 0. EXPECT is used since a gtest ASSERT cannot stand in a
    // function that returns a value, so after a failure the test goes on with whatever the edge
    // holds.
    double Edge(int bin)
    {
        ZDataValue edge;
        EXPECT_EQ(mHistogram->GetInputRawValueAtIndex(0, bin, edge), int(ZData::NoError));
        return edge.GetValue();
    }

    WatchedMeasurement* mSource = nullptr;
    ZDataBundleHistogram* mHistogram = nullptr;
    mutable ZStatisticsRecord mRecord;
};
} // namespace

// Zero is the centre of a bin, so with width 1 the edges lie at -0.5, 0.5, 1.5 and so on. The
// lowest edge is (floor(v / width + 0.5) - 0.5) * width: for -1.2 that is floor(-0.7) = -1, giving
// -1.5. A value on an edge belongs to the bin above it, hence 0.5 gives 0.5 and not -0.5.
TEST_F(ZDataBundleHistogramTest, BinsAreAlignedToZeroWhateverTheSmallestValue)
{
    const struct
    {
        double smallest;
        double lowestEdge;
    } cases[] = { { 0.3, -0.5 }, { -0.3, -0.5 }, { 0.5, 0.5 }, { -0.5, -0.5 }, { -1.2, -1.5 }, { 3.2, 2.5 } };
    for (const auto& c : cases) {
        // A new histogram for each case, since a kept range only widens and the lowest edge of one
        // case would hide that of the next. It has the default width of 1.
        auto* histogram = dynamic_cast<ZDataBundleHistogram*>(mRepository->CreateBundleHistogram(nullptr));
        histogram->SetInput(0, Run({ c.smallest, 4.0 }));
        EXPECT_DOUBLE_EQ(histogram->GetDataLowestEdge(), c.lowestEdge) << c.smallest;
        EXPECT_DOUBLE_EQ(histogram->GetMinimumBinValue(), c.lowestEdge) << c.smallest;
        mRepository->DeleteBundle(histogram);
    }
}

TEST_F(ZDataBundleHistogramTest, AValueOnTheTopEdgeFallsOutsideEveryBinButCountsInTheMean)
{
    // The range runs from the edge -0.5 to the largest value 2.5, which is exactly three bins.
    // Bins are open at the top, so 2.5 lands in none and Count is 1, while the mean is taken over
    // both values: (0.2 + 2.5) / 2 = 1.35.
    Show({ 0.2, 2.5 });
    EXPECT_EQ(mHistogram->GetNumberOfBins(), 3u);
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), -0.5);
    EXPECT_DOUBLE_EQ(mHistogram->GetMaximumBinValue(), 2.5);
    EXPECT_DOUBLE_EQ(Statistic(ZDataStatistics::Count).GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(Statistic(ZDataStatistics::Mean).GetValue(), 1.35);
    EXPECT_DOUBLE_EQ(Edge(1), 0.5);
}

// Here the smallest value lies on its own lower edge, so the range 0.5 to 0.5 has no length; one
// bin must still come out and hold all four values.
TEST_F(ZDataBundleHistogramTest, FourEqualValuesMakeOneBinWithOneModeAndNoDeviation)
{
    Show({ 0.5, 0.5, 0.5, 0.5 });
    ASSERT_EQ(mHistogram->GetNumberOfBins(), 1u);
    EXPECT_DOUBLE_EQ(Edge(0), 0.5);
    ZDataValue x;
    ZDataValue count;
    ASSERT_EQ(mHistogram->GetBinCountAtIndex(0, x, count), int(ZData::NoError));
    EXPECT_EQ(count.GetValue(), 4.0);
    // The mode is the centre of the fullest bin, 0.5 + 1.0 / 2 = 1.0, not the value 0.5 itself.
    EXPECT_EQ(mHistogram->GetStatistics().mValues, QList<double>({ 1.0 }));
    EXPECT_DOUBLE_EQ(Statistic(ZDataStatistics::Mean).GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(Statistic(ZDataStatistics::Reserved7).GetValue(), 0.5) << "root mean square";
    EXPECT_FALSE(Statistic(ZDataStatistics::StandardDeviation).GetValidFlag());

    // One value: the bar centre and height, no deviation.
    Show({ 3.2 }, 2.0);
    // The detour through width 2 makes this a new width, which drops the range kept from the 0.5
    // values. The lowest edge then becomes 2.5 and the centre 3.0; with the old range bin 0 would
    // still start at 0.5.
    Show({ 3.2 }, 1.0);
    ZDataValue centre;
    ZDataValue height;
    ASSERT_EQ(mHistogram->GetRawDataAtIndex2D(0, centre, height), int(ZData::NoError));
    EXPECT_DOUBLE_EQ(centre.GetValue(), 3.0);
    EXPECT_EQ(height.GetValue(), 1.0);
    EXPECT_EQ(mHistogram->GetRawDataAtIndex2D(5, centre, height), int(ZData::InvalidIndex));
}

TEST_F(ZDataBundleHistogramTest, NoValuesOrOnlyValuesThatAreNoNumbersGiveNoBins)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A run without values and a run of NaN only must look the same: no bins, no rows, a count of
    // 0, no modes and a mean flagged as not valid.
    for (const std::vector<double>& values : { std::vector<double>(), std::vector<double>({ nan, nan }) }) {
        Show(values);
        EXPECT_EQ(mHistogram->GetNumberOfBins(), 0u) << values.size();
        EXPECT_EQ(mHistogram->GetNumberOfRows(), 0);
        EXPECT_EQ(Statistic(ZDataStatistics::Count).GetValue(), 0.0);
        EXPECT_TRUE(mHistogram->GetStatistics().mValues.isEmpty());
        EXPECT_FALSE(Statistic(ZDataStatistics::Mean).GetValidFlag());
    }
    // A value that is no number among others is left out of bins and statistics.
    Show({ 1.0, nan, 2.0 });
    EXPECT_EQ(Statistic(ZDataStatistics::Count).GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(Statistic(ZDataStatistics::Mean).GetValue(), 1.5);
}

// Two separate guards are at work. The setter refuses a width that is not a finite number above 0
// and keeps the old one, with a log line for each refusal. A width that is valid but asks for too
// many bins is accepted by the setter and only stopped when the bins are made.
TEST_F(ZDataBundleHistogramTest, WidthsThatAreNoWidthOrTooFineAreRefused)
{
    Show({ 0.0, 1000.0 });
    // From -0.5 to 1000 is 1000.5 widths, rounded up to 1001 bins.
    EXPECT_EQ(mHistogram->GetNumberOfBins(), 1001u);
    LogCapture log;
    for (double width :
        { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        mHistogram->SetBinWidth(width);
        EXPECT_EQ(mHistogram->GetBinWidth(), 1.0) << width;
    }
    EXPECT_EQ(log.Count(QStringLiteral("is no width above 0")), 4);
    // A range of about 1000 over 1e-12 asks for 10^15 bins. The bins made before are dropped as
    // well, and GetBinWidth() still gives 1e-12, which the Load below relies on.
    mHistogram->SetBinWidth(1e-12);
    mHistogram->UpdateBins();
    EXPECT_EQ(mHistogram->GetNumberOfBins(), 0u) << "10^15 bins asked";
    EXPECT_EQ(mHistogram->GetNumberOfRows(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("no bins")), 1);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Bundle><BundleHistogramProperties BundleHistogramBinWidth=\"-3\" "
                       "BundleHistogramBinMode=\"7\"/></Bundle>")));
    QDomElement element = document.documentElement();
    // Attributes pass through the same checks: -3 is no width, so 1e-12 stays, and after the
    // unknown mode 7 the histogram stands at SideBySide.
    mHistogram->Load(element);
    EXPECT_EQ(mHistogram->GetBinWidth(), 1e-12) << "the previous width";
    EXPECT_EQ(mHistogram->GetBinMode(), int(ZData::IDataBundleHistogram::SideBySide));
}

// Squares of values near 101325 are about 1.03e10, where neighbouring doubles lie some 1.9e-6
// apart, more than the variance of 1e-6. Taking the squared mean from the mean of squares would
// therefore lose the result; the tolerance of 1 percent catches that.
TEST_F(ZDataBundleHistogramTest, TheDeviationOfValuesFarFromZeroKeepsItsPrecision)
{
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i)
        values.push_back(101325.0 + (i % 2 == 0 ? 0.001 : -0.001));
    Show(values, 0.01);
    EXPECT_NEAR(Statistic(ZDataStatistics::StandardDeviation).GetValue(), 0.001, 0.001 * 0.01);
}

// The calls build on each other: each expectation depends on the range left by the steps before
// it, so steps cannot be moved or removed on their own.
TEST_F(ZDataBundleHistogramTest, TheRangeOnlyWidensUntilANewWidth)
{
    Show({ 2.0, 3.0 });
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), 1.5);
    mHistogram->SetInput(0, Run({ 4.0, 8.0 }));
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), 1.5) << "never moves up";
    EXPECT_DOUBLE_EQ(mHistogram->GetMaximumBinValue(), 8.0);
    mHistogram->SetInput(0, Run({ 4.0, 5.0 }));
    EXPECT_DOUBLE_EQ(mHistogram->GetMaximumBinValue(), 8.0) << "never moves down";
    mHistogram->SetBinWidth(1.0);
    mHistogram->UpdateBins();
    EXPECT_DOUBLE_EQ(mHistogram->GetMaximumBinValue(), 8.0) << "the same width changes nothing";
    // From 1.5 to 8.0 is 6.5 widths, rounded up to 7 bins.
    EXPECT_EQ(mHistogram->GetNumberOfBins(), 7u) << "setters do not rebin";
    mHistogram->SetBinWidth(2.0);
    EXPECT_EQ(mHistogram->GetNumberOfBins(), 7u);
    mHistogram->UpdateBins();
    // The new width dropped the old range, so only 4.0 and 5.0 count: floor(4.0 / 2 + 0.5) = 2,
    // and (2 - 0.5) * 2 = 3.0. The upper bound is the largest value itself, not a bin edge.
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), 3.0);
    EXPECT_DOUBLE_EQ(mHistogram->GetMaximumBinValue(), 5.0);
    // A minimum at or below the data's lowest edge stays; one above it is replaced.
    mHistogram->SetMinimumBinValue(-2.0);
    mHistogram->UpdateBins();
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), -2.0);
    // Bins are counted from the minimum that was set, so with width 2 bin 1 starts at -2 + 2 = 0.
    EXPECT_DOUBLE_EQ(Edge(1), 0.0);
    mHistogram->SetMinimumBinValue(4.5);
    mHistogram->UpdateBins();
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), 3.0);
    // Frozen: nothing changes.
    mHistogram->SetDoNotBinData(true);
    // The lowest edge for -10 with width 2 would be -11, so an unchanged 3.0 shows that the new
    // input was not binned.
    mHistogram->SetInput(0, Run({ -10.0 }));
    EXPECT_DOUBLE_EQ(mHistogram->GetMinimumBinValue(), 3.0);
}

TEST_F(ZDataBundleHistogramTest, StackedAndSideBySideBarsSitWhereTheirModeSays)
{
    // Gives bin 0 from -0.5 with two values and bin 1 from 0.5 with one; the positions and heights
    // below follow from these.
    Show({ 0.0, 0.0, 1.0 });
    ASSERT_EQ(mHistogram->GetNumberOfBins(), 2u);
    mHistogram->SetBinMode(ZData::IDataBundleHistogram::Stacked);
    mHistogram->SetStackOffsets({ ZDataValue::MakeSet(5.0), ZDataValue::MakeSet(1.0) });
    mHistogram->SetNormalization(true);
    mHistogram->SetStackTotalCount(10.0);
    struct Read
    {
        const char* name;
        std::function<int(int&, QVector<ZDataValue>&, QVector<ZDataValue>&)> read;
        double x0;
        double y0;
    };
    bool top = true;
    bool middle = false;
    // Bin 0 holds 2 on an offset of 5, so its bar spans 5 to 7. Divided by the stack total of 10,
    // the top is 0.7 and the middle 0.6. Raw data and stacked tops give the left edge -0.5, bar
    // points the centre 0.0, and the stacked tops stay unnormalised at 7.0.
    const Read stacked[] = {
        { "raw", [&](int& n, auto& x, auto& y) { return mHistogram->GetRawDataRange2D(0, n, x, y); }, -0.5,
            0.7 },
        { "top", [&](int& n, auto& x, auto& y) { return mHistogram->GetBarPoints(0, n, x, y, top); }, 0.0,
            0.7 },
        { "middle", [&](int& n, auto& x, auto& y) { return mHistogram->GetBarPoints(0, n, x, y, middle); },
            0.0, 0.6 },
        { "tops", [&](int& n, auto& x, auto& y) { return mHistogram->GetStackedTops(0, n, x, y); }, -0.5,
            7.0 },
    };
    for (const Read& r : stacked) {
        // The count goes in as the number of rows asked for and comes back as the number
        // delivered, here cut from 10 to the 2 bins there are.
        int count = 10;
        QVector<ZDataValue> x;
        QVector<ZDataValue> y;
        ASSERT_EQ(r.read(count, x, y), int(ZData::NoError)) << r.name;
        ASSERT_EQ(count, 2) << r.name;
        EXPECT_DOUBLE_EQ(x.at(0).GetValue(), r.x0) << r.name;
        EXPECT_DOUBLE_EQ(y.at(0).GetValue(), r.y0) << r.name;
    }
    // Side by side, the second of three series: its bar's left edge and centre.
    mHistogram->SetBinMode(ZData::IDataBundleHistogram::SideBySide);
    mHistogram->SetNormalization(false);
    // Three series share a bin of width 1, so each bar is 1/3 wide and the one at position 1
    // starts 1/3 into the bin. The height is the plain count 1: the stack offset of bin 1 no
    // longer applies.
    mHistogram->SetSideBySidePosition(3, 1);
    int count = 1;
    QVector<ZDataValue> x;
    QVector<ZDataValue> y;
    ASSERT_EQ(mHistogram->GetRawDataRange2D(1, count, x, y), int(ZData::NoError));
    EXPECT_DOUBLE_EQ(x.at(0).GetValue(), 0.5 + 1.0 / 3);
    EXPECT_EQ(y.at(0).GetValue(), 1.0);
    ASSERT_EQ(mHistogram->GetBarPoints(1, count, x, y, top), int(ZData::NoError));
    EXPECT_DOUBLE_EQ(x.at(0).GetValue(), 0.5 + 1.0 / 3 + 1.0 / 6);
    EXPECT_EQ(mHistogram->GetBarPoints(2, count, x, y, top), int(ZData::InvalidIndex));
    // Overlay normalised: the heights add up to 1.
    mHistogram->SetBinMode(ZData::IDataBundleHistogram::Overlay);
    mHistogram->SetNormalization(true);
    count = 2;
    // The heights are shares of this histogram's own three values; dividing by the stack total of
    // 10 would give a sum of 0.3.
    ASSERT_EQ(mHistogram->GetRawDataRange2D(0, count, x, y), int(ZData::NoError));
    EXPECT_DOUBLE_EQ(y.at(0).GetValue() + y.at(1).GetValue(), 1.0);
}

TEST_F(ZDataBundleHistogramTest, SaveWritesTheSixAttributesAndLoadRestoresWhatItReads)
{
    Show({ 1.0, 2.0, 2.5 }, 0.5);
    mHistogram->SetBinMode(ZData::IDataBundleHistogram::Stacked);
    mHistogram->SetNormalization(true);
    mHistogram->SetDoNotBinData(true);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    document.appendChild(element);
    mHistogram->Save(element);
    const QDomElement properties = element.firstChildElement(QStringLiteral("BundleHistogramProperties"));
    for (const char* key :
        { "BundleHistogramBinWidth", "BundleHistogramMinimumBinValue", "BundleHistogramMaximumBinValue",
            "BundleHistogramBinMode", "BundleHistogramNormalization", "BundleHistogramDoNOTBinData" })
        EXPECT_TRUE(properties.hasAttribute(QLatin1String(key))) << key;
    EXPECT_EQ(mHistogram->GetOwnerName(), QStringLiteral("ZDataBundleHistorgram"));

    auto* reopened = dynamic_cast<ZDataBundleHistogram*>(mRepository->CreateBundleHistogram(nullptr));
    reopened->Load(element);
    EXPECT_EQ(reopened->GetBinWidth(), 0.5);
    EXPECT_EQ(reopened->GetBinMode(), int(ZData::IDataBundleHistogram::Stacked));
    EXPECT_TRUE(reopened->GetNormalization());
    EXPECT_TRUE(reopened->GetDoNotBinData());
    // The restored flag would keep UpdateBins() from binning, so it is cleared first. Matching bin
    // counts then show that Load also brought back the input, not just the properties.
    reopened->SetDoNotBinData(false);
    reopened->UpdateBins();
    EXPECT_EQ(reopened->GetNumberOfBins(), mHistogram->GetNumberOfBins()) << "the values came back";
    mRepository->DeleteBundle(reopened);

    // Without the two flags: not normalised, and the do-not-bin flag as it was.
    QDomDocument bare;
    ASSERT_TRUE(bare.setContent(QStringLiteral("<Bundle><BundleHistogramProperties/></Bundle>")));
    QDomElement bareElement = bare.documentElement();
    // Both flags are on at this point, so a missing attribute can be seen to reset one and leave
    // the other.
    mHistogram->Load(bareElement);
    EXPECT_FALSE(mHistogram->GetNormalization());
    EXPECT_TRUE(mHistogram->GetDoNotBinData());
}

// The measurement is set through input 0, yet its unit, source type and token are asked of input
// 1; input 0 has no data reader to offer.
TEST_F(ZDataBundleHistogramTest, TheInputsAnswerForTheMeasuredQuantity)
{
    Show({ 1.0 });
    EXPECT_EQ(mHistogram->GetInputUnit(1), 256);
    EXPECT_EQ(mHistogram->GetInputDataRead(0), nullptr);
    EXPECT_NE(mHistogram->GetInputDataRead(1), nullptr);
    EXPECT_EQ(mHistogram->GetInputDataSourceType(1), 1003);
    EXPECT_EQ(mHistogram->GetInputToken(1).GetEUID(), mSource->GetEUID());
    EXPECT_EQ(mHistogram->ExcludeSelectedData(), int(ZData::InvalidOperation));
}

TEST_F(ZDataBundleHistogramTest, ABinningTellsOfItsBoundsAndStatisticsAndAStackedBlockTakesItsOwnOffsets)
{
    struct Heard : ZEventHandlerHost
    {
        QList<double> lower;
        QList<double> upper;
        int stats = 0;
        void OnLower(ZData::IDataBundle&, double& value) { lower << value; }
        void OnUpper(ZData::IDataBundle&, double& value) { upper << value; }
        void OnStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&) { ++stats; }
    } heard;
    // The handlers are added before Show() so that the first binning is heard as well.
    mHistogram->LowerBoundChanged.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnLower));
    mHistogram->UpperBoundChanged.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnUpper));
    mHistogram->DataStatsChanged.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnStats));
    std::vector<double> values;
    for (int i = 0; i < 10010; ++i)
        values.push_back(i);
    Show(values);
    EXPECT_EQ(heard.lower, QList<double>({ -0.5 }));
    EXPECT_EQ(heard.upper, QList<double>({ 10009.0 }));
    EXPECT_EQ(heard.stats, 1);
    // Each binning reports its statistics, even over unchanged data, but a bound is reported only
    // when it moves.
    mHistogram->UpdateBins();
    EXPECT_EQ(heard.lower.size(), 1) << "the bounds did not move";
    EXPECT_EQ(heard.stats, 2);

    mHistogram->SetBinMode(ZData::IDataBundleHistogram::Stacked);
    QVector<ZDataValue> offsets;
    for (int bin = 0; bin < 10010; ++bin)
        offsets << ZDataValue::MakeSet(bin);
    // Each bin holds one value and its offset equals its index, so a block that starts at row
    // 10000 shows whether offsets are read by bin. Read by position in the block, the first top
    // would be 1 instead of 10001.
    mHistogram->SetStackOffsets(offsets);
    int count = 3;
    QVector<ZDataValue> x;
    QVector<ZDataValue> y;
    ASSERT_EQ(mHistogram->GetStackedTops(10000, count, x, y), int(ZData::NoError));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(y.at(0).GetValue(), 10001.0) << "count 1 on offset 10000";
    EXPECT_EQ(y.at(2).GetValue(), 10003.0);
}
