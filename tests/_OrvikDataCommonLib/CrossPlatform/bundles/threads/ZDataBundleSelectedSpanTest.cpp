#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {
const QUuid SpanScope(QStringLiteral("{a9000000-0000-4000-8000-0000000000a7}"));
constexpr uint32_t SpanRows = 35000;
constexpr uint32_t EveryRowLast = std::numeric_limits<uint32_t>::max();

// Counts the bundle's selection updates that carry points: the joint worker's answers.
class AnsweredLog : public ZEventHandlerHost
{
public:
    explicit AnsweredLog(ZData::IDataBundle& bundle)
    {
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &AnsweredLog::OnUpdated));
    }
    int mAnswers = 0;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        if (args.mSummary.mCount > 0)
            ++mAnswers;
    }
};

// One graph's two-column bundle over an x and a y run of SpanRows rows recorded together, aligned by index in
// the graph's scope (as a graph's bundle: every set of the scope for its runs marks), or with sets of
// its own. The rows the bundle marks selected are compared with what a plain reading of every row finds.
class ZDataBundleSelectedSpanTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
    }
    void TearDown() override
    {
        DropBundles();
        HandOutPostedEvents();
        RepositoryTest::TearDown();
    }
    // Runs x(i) and y(i); the named rows of both excluded.
    ZData::IDataBundle2D* MakeBundle(const std::function<double(uint32_t)>& x,
        const std::function<double(uint32_t)>& y, bool scoped,
        const std::vector<std::pair<uint32_t, uint32_t>>& excluded = {}, uint32_t rows = SpanRows)
    {
        ZDataSet* xRun = Register(1007, QStringLiteral("x"))->Add(1);
        ZDataSet* yRun = Register(1007, QStringLiteral("y"))->Add(1);
        mXRun = xRun;
        mYRun = yRun;
        AppendRuns(x, y, 0, rows);
        for (const auto& range : excluded) {
            QUuid id;
            xRun->ExcludeRange(id, range.first, range.second);
            yRun->ExcludeRange(id, range.first, range.second);
        }
        auto* face = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        EXPECT_NE(face, nullptr);
        if (!face)
            return nullptr;
        mBundles.push_back(face);
        face->SetInput(0, xRun->GetToken());
        face->SetInput(1, yRun->GetToken());
        face->SetAlignmentMode(ZDataBundle::AlignmentIndex);
        face->SetSelectionSetId(SpanScope);
        face->SetUseOwnSelectionSet(scoped);
        face->CompleteAlignment(int(SpanRows), false);
        auto* bundle = dynamic_cast<ZDataBundle2D*>(face);
        EXPECT_TRUE(WaitHandingOutEvents([bundle] { return bundle->IsAlignmentComplete(); }));
        return face;
    }
    // Rows from to to (not included) of both runs, as a recording appends them.
    void AppendRuns(const std::function<double(uint32_t)>& x, const std::function<double(uint32_t)>& y,
        uint32_t from, uint32_t to)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        for (uint32_t i = from; i < to; ++i) {
            times.append(ZDataValue::MakeSet(i * 0.01));
            xs.append(ZDataValue::MakeSet(x(i)));
            ys.append(ZDataValue::MakeSet(y(i)));
        }
        EXPECT_EQ(mXRun->AppendValues(times, xs), uint32_t(ZData::NoError));
        EXPECT_EQ(mYRun->AppendValues(times, ys), uint32_t(ZData::NoError));
    }
    void DropBundles()
    {
        for (ZData::IDataBundle2D* face : mBundles)
            mRepository->DeleteBundle(face);
        mBundles.clear();
    }
    // x in [lowX, highX] and y in [lowY, highY], as a box selects, once the joint worker answered.
    static bool SelectBox(ZData::IDataBundle2D& face, double lowX, double highX, double lowY, double highY)
    {
        AnsweredLog log(face);
        ZSelection x;
        ZSelection y;
        face.MakeValueSelections(0, ZDataValue::MakeSet(lowX), ZDataValue::MakeSet(highX), x, 1,
            ZDataValue::MakeSet(lowY), ZDataValue::MakeSet(highY), y);
        const bool answered = WaitHandingOutEvents([&] { return log.mAnswers > 0; });
        HandOutPostedEvents();
        return answered;
    }
    // The rows whose x or y value is read marked selected, by a read of every row.
    static std::vector<uint32_t> MarkedRows(ZData::IDataBundle2D& face)
    {
        std::vector<uint32_t> rows;
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        const int count = face.GetNumberOfRows();
        for (int first = 0; first < count;) {
            int block = std::min(4096, count - first);
            EXPECT_EQ(face.GetRawDataRange2D(first, block, xs, ys), 0);
            if (block < 1)
                break;
            for (int i = 0; i < block; ++i) {
                if (xs[i].HasFlags(ZData::AttributeSelection) || ys[i].HasFlags(ZData::AttributeSelection))
                    rows.push_back(uint32_t(first + i));
            }
            first += block;
        }
        return rows;
    }
    // The bundle's line fit, started once the selection settled.
    static QVector<ZCurveFitParameter> FitLine(ZData::IDataBundle2D& source, ZData::IDataBundleCurveFit& fit,
        ZData::IDataCurveFitFunction& line, double& correlation)
    {
        CurveFitEventLog log(fit);
        fit.SetSourceBundle(&source);
        fit.SetFitFunction(&line);
        fit.SetParameters(FitValues({ 0.0, 0.0 }));
        fit.StartFit();
        EXPECT_TRUE(log.WaitForCompletions(1));
        HandOutPostedEvents();
        EXPECT_TRUE(WaitHandingOutEvents([&] { return !fit.IsFitRunning(); }));
        correlation = fit.GetCorrelation();
        return fit.GetParameters();
    }
    // Both lines' parameters, uncertainties and correlations equal to the last bit.
    static void ExpectSameLine(const QVector<ZCurveFitParameter>& line, double correlation,
        const QVector<ZCurveFitParameter>& expected, double expectedCorrelation)
    {
        ASSERT_EQ(line.size(), 2);
        ASSERT_EQ(expected.size(), 2);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(line[p].mValue, expected[p].mValue) << "parameter " << p;
            EXPECT_EQ(line[p].mUncertainty, expected[p].mUncertainty) << "parameter " << p;
        }
        EXPECT_EQ(correlation, expectedCorrelation);
    }
    // The complete statistics of y once they are in.
    static QList<ZPhysicalQuantity> Statistics(ZData::IDataBundle2D& face)
    {
        EXPECT_TRUE(WaitHandingOutEvents([&] { return face.GetInputStatistics(1).mComplete; }));
        HandOutPostedEvents();
        EXPECT_TRUE(WaitHandingOutEvents([&] { return face.GetInputStatistics(1).mComplete; }));
        return face.GetInputStatistics(1).mStatistics;
    }

    WinThreadWithMessageQueue mMainQueue;
    std::vector<ZData::IDataBundle2D*> mBundles;
    // The runs of the last bundle made.
    ZDataSet* mXRun = nullptr;
    ZDataSet* mYRun = nullptr;
};

double RisingX(uint32_t i)
{
    return i * 0.5;
}
double WavyY(uint32_t i)
{
    return 3.0 * i + 7.0 + 40.0 * std::sin(i / 50.0);
}
// x that goes back and forth: a value range of x holds several stretches of rows.
double BackAndForthX(uint32_t i)
{
    return i * 0.5 + 900.0 * std::sin(i / 700.0);
}
} // namespace

TEST_F(ZDataBundleSelectedSpanTest, TheSpanHoldsEveryMarkedRowAndOnlyTheirStretch)
{
    struct Case
    {
        const char* mName;
        bool mScoped;
        double (*mX)(uint32_t);
        double mLowX;
        double mHighX;
    };
    const Case cases[] = {
        { "scoped, rising x", true, RisingX, 6000.0, 9000.0 },
        { "own sets, rising x", false, RisingX, 6000.0, 9000.0 },
        { "scoped, x back and forth", true, BackAndForthX, 5000.0, 5600.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZData::IDataBundle2D* face = MakeBundle(c.mX, WavyY, c.mScoped);
        ASSERT_NE(face, nullptr);
        uint32_t first = 0;
        uint32_t last = 0;
        face->GetSelectableRowSpan(first, last);
        EXPECT_EQ(first, 0u) << "before any selection every row may carry a mark";
        EXPECT_EQ(last, EveryRowLast);
        ASSERT_TRUE(SelectBox(*face, c.mLowX, c.mHighX, -1e9, 1e9));
        const std::vector<uint32_t> marked = MarkedRows(*face);
        ASSERT_FALSE(marked.empty());
        face->GetSelectableRowSpan(first, last);
        EXPECT_EQ(first, marked.front());
        EXPECT_EQ(last, marked.back());
        DropBundles();
    }
}

TEST_F(ZDataBundleSelectedSpanTest, AFitOfASelectionIsTheFitOfItsMarkedRowsToTheLastBit)
{
    struct Case
    {
        const char* mName;
        bool mScoped;
        double (*mX)(uint32_t);
        double mLowX;
        double mHighX;
        std::vector<std::pair<uint32_t, uint32_t>> mExcluded;
    };
    const Case cases[] = {
        { "scoped, rising x", true, RisingX, 6000.0, 9000.0, {} },
        { "own sets, rising x", false, RisingX, 6000.0, 9000.0, {} },
        { "excluded rows in the box", true, RisingX, 6000.0, 9000.0, { { 13000, 13999 }, { 17990, 18010 } } },
        { "x back and forth", true, BackAndForthX, 5000.0, 5600.0, {} },
    };
    std::unique_ptr<ZData::IDataCurveFitFunction> line
        = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZData::IDataBundle2D* face = MakeBundle(c.mX, WavyY, c.mScoped, c.mExcluded);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(SelectBox(*face, c.mLowX, c.mHighX, -1e9, 1e9));
        // The plain fit: every row read, the marked ones that are not excluded kept, in order.
        CurveFitSource plain;
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        for (uint32_t row : MarkedRows(*face)) {
            int one = 1;
            ASSERT_EQ(face->GetRawDataRange2D(int(row), one, xs, ys), 0);
            if (!xs[0].HasFlags(ZData::AttributeExclusion) && !ys[0].HasFlags(ZData::AttributeExclusion))
                plain.Append(xs[0].GetValue(), ys[0].GetValue());
        }
        ASSERT_GT(plain.GetNumberOfRows(), 100);

        auto* fit = dynamic_cast<ZData::IDataBundleCurveFit*>(mRepository->CreateBundleCurveFit(nullptr));
        ASSERT_NE(fit, nullptr);
        double correlation = 0.0;
        const QVector<ZCurveFitParameter> selected = FitLine(*face, *fit, *line, correlation);
        double plainCorrelation = 0.0;
        const QVector<ZCurveFitParameter> expected = FitLine(plain, *fit, *line, plainCorrelation);
        ExpectSameLine(selected, correlation, expected, plainCorrelation);
        // The plain source goes with this round: the fit lets go of it first.
        fit->SetSourceBundle(nullptr);
        mRepository->DeleteBundle(fit);
        HandOutPostedEvents();
        DropBundles();
    }
}

// The statistics of a selection against those of the same run with every row outside it excluded and
// no selection: the same values counted in the same blocks, so the same figures to the last bit.
TEST_F(ZDataBundleSelectedSpanTest, TheStatisticsOfASelectionAreThoseOfItsRowsAlone)
{
    struct Case
    {
        const char* mName;
        bool mScoped;
        double mLowX;
        double mHighX;
        std::vector<std::pair<uint32_t, uint32_t>> mExcluded;
    };
    const Case cases[] = {
        { "scoped, across blocks", true, 6000.0, 9000.0, {} },
        { "own sets, across blocks", false, 6000.0, 9000.0, {} },
        { "scoped, within one block", true, 10500.0, 11000.0, {} },
        { "excluded rows in the box", true, 6000.0, 9000.0, { { 13000, 13999 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZData::IDataBundle2D* face = MakeBundle(RisingX, WavyY, c.mScoped, c.mExcluded);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(SelectBox(*face, c.mLowX, c.mHighX, -1e9, 1e9));
        const std::vector<uint32_t> marked = MarkedRows(*face);
        ASSERT_FALSE(marked.empty());
        const QList<ZPhysicalQuantity> selected = Statistics(*face);

        std::vector<std::pair<uint32_t, uint32_t>> outside = c.mExcluded;
        if (marked.front() > 0)
            outside.push_back({ 0, marked.front() - 1 });
        if (marked.back() + 1 < SpanRows)
            outside.push_back({ marked.back() + 1, SpanRows - 1 });
        ZData::IDataBundle2D* alone = MakeBundle(RisingX, WavyY, c.mScoped, outside);
        ASSERT_NE(alone, nullptr);
        const QList<ZPhysicalQuantity> expected = Statistics(*alone);

        using namespace ZDataStatistics;
        EXPECT_EQ(selected[Count].GetRealValue(), expected[Count].GetRealValue());
        EXPECT_GT(selected[Count].GetRealValue(), 100.0);
        for (int entry : { Minimum, Maximum, Mean, StandardDeviation, Area, NumberOfPoints }) {
            EXPECT_TRUE(selected[entry].IsValid()) << "entry " << entry;
            EXPECT_EQ(selected[entry].GetRealValue(), expected[entry].GetRealValue()) << "entry " << entry;
        }
        DropBundles();
    }
}

// Rows appended after the box was drawn, beyond it: the figures of the selection are those of its rows
// alone in the longer run.
TEST_F(ZDataBundleSelectedSpanTest, AGrowingRunKeepsTheFiguresOfItsSelection)
{
    constexpr uint32_t Grown = SpanRows + 12000;
    ZData::IDataBundle2D* face = MakeBundle(RisingX, WavyY, true);
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(SelectBox(*face, 6000.0, 9000.0, -1e9, 1e9));
    Statistics(*face);
    AppendRuns(RisingX, WavyY, SpanRows, Grown);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return face->GetNumberOfRows() == int(Grown); }));
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        const ZStatisticsRecord record = face->GetInputStatistics(1);
        return record.mComplete
            && record.mStatistics[ZDataStatistics::NumberOfPoints].GetRealValue() == Grown;
    }));
    const std::vector<uint32_t> marked = MarkedRows(*face);
    ASSERT_FALSE(marked.empty());
    const QList<ZPhysicalQuantity> selected = Statistics(*face);

    std::unique_ptr<ZData::IDataCurveFitFunction> line
        = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    auto* fit = dynamic_cast<ZData::IDataBundleCurveFit*>(mRepository->CreateBundleCurveFit(nullptr));
    ASSERT_NE(fit, nullptr);
    double correlation = 0.0;
    const QVector<ZCurveFitParameter> fitted = FitLine(*face, *fit, *line, correlation);

    ZData::IDataBundle2D* alone = MakeBundle(
        RisingX, WavyY, true, { { 0, marked.front() - 1 }, { marked.back() + 1, Grown - 1 } }, Grown);
    ASSERT_NE(alone, nullptr);
    const QList<ZPhysicalQuantity> expected = Statistics(*alone);
    double aloneCorrelation = 0.0;
    const QVector<ZCurveFitParameter> aloneFitted = FitLine(*alone, *fit, *line, aloneCorrelation);

    using namespace ZDataStatistics;
    for (int entry : { Minimum, Maximum, Mean, StandardDeviation, Count, Area, NumberOfPoints })
        EXPECT_EQ(selected[entry].GetRealValue(), expected[entry].GetRealValue()) << "entry " << entry;
    EXPECT_EQ(selected[NumberOfPoints].GetRealValue(), double(Grown));
    ExpectSameLine(fitted, correlation, aloneFitted, aloneCorrelation);
    fit->SetSourceBundle(nullptr);
    mRepository->DeleteBundle(fit);
    HandOutPostedEvents();
}

namespace {
// Starts an idle fit on every selection update of its source, as a fit shown on a graph does.
class IdleFitStarter : public ZEventHandlerHost
{
public:
    IdleFitStarter(ZData::IDataBundle& source, ZData::IDataBundleCurveFit& fit)
        : mFit(fit)
    {
        source.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &IdleFitStarter::OnUpdated));
    }

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs&)
    {
        if (!mFit.IsFitRunning())
            mFit.StartFit();
    }
    ZData::IDataBundleCurveFit& mFit;
};
} // namespace

// A box moved is fitted once: not again for the request the fit posts itself when its owner has already
// started it on the same update, nor for the updates that follow it and mark the same rows (the pair's
// second selection, the same pair handed over again). Each fit ends with the line of the rows marked.
TEST_F(ZDataBundleSelectedSpanTest, AMovedBoxIsFittedOnceAndUpdatesMarkingTheSameRowsStartNoFit)
{
    ZData::IDataBundle2D* face = MakeBundle(RisingX, WavyY, true);
    ASSERT_NE(face, nullptr);
    ZSelection x;
    ZSelection y;
    AnsweredLog answers(*face);
    face->MakeValueSelections(0, ZDataValue::MakeSet(6000.0), ZDataValue::MakeSet(9000.0), x, 1,
        ZDataValue::MakeSet(-1e9), ZDataValue::MakeSet(1e9), y);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return answers.mAnswers > 0; }));
    std::unique_ptr<ZData::IDataCurveFitFunction> line
        = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    auto* fit = dynamic_cast<ZData::IDataBundleCurveFit*>(mRepository->CreateBundleCurveFit(nullptr));
    ASSERT_NE(fit, nullptr);
    double correlation = 0.0;
    FitLine(*face, *fit, *line, correlation);
    CurveFitEventLog log(*fit);
    // Handed over again as it is, the pair marks the same rows: once its answer is in, the fit has not
    // started itself again.
    const int answered = answers.mAnswers;
    face->SetSelections(0, x, 1, y, true);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return answers.mAnswers > answered; }));
    HandOutPostedEvents();
    EXPECT_EQ(log.mCompletions, 0) << "the same rows are not fitted again";
    EXPECT_FALSE(fit->IsFitRunning());

    // The box's right edge moved, with an owner that starts the idle fit on each update: one fit, of
    // the rows now marked.
    IdleFitStarter starter(*face, *fit);
    x.SetValueRange(ZDataValue::MakeSet(6000.0), ZDataValue::MakeSet(9500.0));
    face->SetSelections(0, x, 1, y, true);
    ASSERT_TRUE(log.WaitForCompletions(1));
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !fit->IsFitRunning(); }));
    HandOutPostedEvents();
    EXPECT_EQ(log.mCompletions, 1) << qPrintable(log.mLines.join(QLatin1Char(',')));
    const std::vector<uint32_t> marked = MarkedRows(*face);
    ASSERT_FALSE(marked.empty());
    EXPECT_NEAR(marked.back() * 0.5, 9500.0, 0.5);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (uint32_t row : marked) {
        sx += RisingX(row);
        sy += WavyY(row);
        sxx += RisingX(row) * RisingX(row);
        sxy += RisingX(row) * WavyY(row);
    }
    const double n = double(marked.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const QVector<ZCurveFitParameter> parameters = fit->GetParameters();
    ASSERT_EQ(parameters.size(), 2);
    EXPECT_NEAR(parameters[1].mValue, slope, 1e-9 * std::abs(slope));
    fit->SetSourceBundle(nullptr);
    mRepository->DeleteBundle(fit);
    HandOutPostedEvents();
}
