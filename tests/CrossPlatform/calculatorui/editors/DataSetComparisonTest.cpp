/*
 * Checks a comparison of stored measurements at three levels: single values, the rows of two data
 * sets, and the runs of two measurements. Fill builds the runs from plain numbers. The lower two
 * levels hand back a code or a report text, while the measurement level shows its report through
 * the asker, so an answer is scripted before each of those calls. Two values match only when they
 * differ by less than the tolerance.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/DataSetComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class DataSetComparisonTest : public CalculatorUiTest
{
protected:
    // A run of the measurement holding the values; NaN stands for a row without a value.
    static ZDataSet* Fill(TestDataMeasurement& measurement, int32_t run, const QVector<double>& values)
    {
        ZDataSet* dataSet = measurement.Add(run);
        for (int row = 0; row < values.size(); ++row) {
            // NaN turns into a default ZDataValue, which is an absent value and not a stored NaN.
            // The comparison tells them apart: absence on one side gives -1, a stored NaN gives
            // -2.
            const ZDataValue value
                = std::isnan(values[row]) ? ZDataValue() : ZDataValue::MakeSet(values[row]);
            // The row number goes in first, so rows at the same position agree in it and differ
            // only in the value that follows.
            dataSet->AppendValue(ZDataValue::MakeSet(row), value);
        }
        return dataSet;
    }
};

TEST_F(DataSetComparisonTest, ValuesCompareWithinTheTolerance)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        ZDataValue mA;
        ZDataValue mB;
        // 0 is a match, which includes two absent values; -1 means one side has no value, -2 that
        // a NaN is involved, and -3 that the values lie too far apart.
        int mResult;
        double mDifference;
    } rows[] = {
        { ZDataValue(), ZDataValue(), 0, -1.0 },
        { ZDataValue(), ZDataValue::MakeSet(1.0), -1, -1.0 },
        { ZDataValue::MakeSet(1.0), ZDataValue(), -1, -1.0 },
        { ZDataValue::MakeSet(nan), ZDataValue::MakeSet(1.0), -2, -1.0 },
        { ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(1.25), 0, 0.25 },
        // Exactly the tolerance apart is a mismatch.
        { ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(1.5), -3, 0.5 },
        { ZDataValue::MakeSet(2.0), ZDataValue::MakeSet(-1.0), -3, 3.0 },
    };
    for (const auto& row : rows) {
        // No absolute difference can be -1, so a row that expects -1 shows that the output stays
        // untouched when nothing was subtracted.
        double difference = -1.0;
        // With a tolerance of 0.5, 1.0 and 1.25 match at 0.25, while 2.0 and -1.0 give 3.0, a
        // difference without sign. The halves and quarters are exact in binary, so the case right
        // at the tolerance does not hang on rounding.
        EXPECT_EQ(CompareDataValues(row.mA, row.mB, 0.5, difference), row.mResult);
        EXPECT_DOUBLE_EQ(difference, row.mDifference);
    }
}

TEST_F(DataSetComparisonTest, DataSetsReportTheirMismatches)
{
    TestDataMeasurement* first = Register(1007, QStringLiteral("First"));
    TestDataMeasurement* second = Register(1007, QStringLiteral("Second"));
    const double none = std::numeric_limits<double>::quiet_NaN();
    ZDataSet* a = Fill(*first, 1, { 1.0, 2.0, 3.0, none, 5.0 });
    // Against the first set the rows differ by 0, 0.5, 0.5, nothing on either side, and 0.25. At a
    // tolerance of 0.5 that makes two mismatches; at 0.75 the same sets match.
    ZDataSet* b = Fill(*second, 1, { 1.0, 2.5, 2.5, none, 5.25 });
    QString report;
    EXPECT_FALSE(CompareDataSets(a, b, 0.5, report));
    EXPECT_EQ(report,
        QStringLiteral("Compare data sets First to Second:\n"
                       " Found data set mismatch (2 instances, largest diff = 0.5)\n"));

    report.clear();
    EXPECT_TRUE(CompareDataSets(a, b, 0.75, report));
    EXPECT_EQ(report,
        QStringLiteral("Compare data sets First to Second:\n Found data set match within epsilon = 0.75\n"));

    report.clear();
    // A set compared with itself gives false although nothing differs. CompareMeasurements answers
    // true in the like case, so callers cannot treat the two results alike.
    EXPECT_FALSE(CompareDataSets(a, a, 0.5, report));
    EXPECT_EQ(report, QStringLiteral("Comparing the same data set (First)! What's the point?\n"));

    // One row against five: the sizes are reported and no row mismatches are listed.
    ZDataSet* shorter = Fill(*second, 2, { 1.0 });
    report.clear();
    EXPECT_FALSE(CompareDataSets(a, shorter, 0.5, report));
    EXPECT_EQ(report,
        QStringLiteral("Compare data sets First to Second:\n Found data set size mismatch (5 vs. 1)\n"));

    // A value against no value is a mismatch whose difference is the last one computed.
    ZDataSet* gaps = Fill(*second, 3, { 1.0, 2.0, 3.0, 4.0, none });
    report.clear();
    EXPECT_FALSE(CompareDataSets(a, gaps, 0.5, report));
    EXPECT_TRUE(report.endsWith(QStringLiteral(" Found data set mismatch (2 instances, largest diff = 0)\n")))
        << report.toStdString();

    // With a null set the call fails before it touches the report, so earlier text stays.
    report = QStringLiteral("kept");
    EXPECT_FALSE(CompareDataSets(nullptr, a, 0.5, report));
    EXPECT_EQ(report, QStringLiteral("kept"));
}

TEST_F(DataSetComparisonTest, MeasurementsCompareRunByRunAndShowTheReport)
{
    TestDataMeasurement* first = Register(1007, QStringLiteral("First"));
    TestDataMeasurement* second = Register(1007, QStringLiteral("Second"));
    Fill(*first, 1, { 1.0, 2.0 });
    Fill(*first, 2, { 3.0 });
    Fill(*second, 1, { 1.0, 2.0 });
    ZDataSet* secondRun2 = Fill(*second, 2, { 3.0 });
    ScriptedAsker asker;
    // The comparison asks under this name to show its report, so the answer must be queued before
    // the call.
    asker.Answer(QStringLiteral("DataSetComparison"), ZAskButton::Ok);
    EXPECT_TRUE(CompareMeasurements(first->GetDataToken(), second->GetDataToken(), false, 0.1));
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().first().mTitle, QStringLiteral("Found Match"));
    EXPECT_TRUE(asker.Requests().first().mText.startsWith(QStringLiteral("Compare First to Second\n")));
    // One line for each pair of runs: run 1 with run 1 and run 2 with run 2.
    EXPECT_EQ(asker.Requests().first().mText.count(QStringLiteral("Found data set match")), 2);

    // A further run of the first has no partner; a changed value mismatches.
    ZDataSet* firstRun3 = Fill(*first, 3, { 4.0 });
    // Adds a row, so run 2 now holds 3.0 and 9.0 here against the single 3.0 of the first
    // measurement.
    secondRun2->AppendValue(ZDataValue::MakeSet(1), ZDataValue::MakeSet(9.0));
    asker.Answer(QStringLiteral("DataSetComparison"), ZAskButton::Ok);
    EXPECT_FALSE(CompareMeasurements(first->GetDataToken(), second->GetDataToken(), false, 0.1));
    ASSERT_EQ(asker.Requests().size(), 2);
    EXPECT_EQ(asker.Requests().last().mTitle, QStringLiteral("Found Mismatch!"));
    EXPECT_TRUE(
        asker.Requests().last().mText.contains(QStringLiteral("Found data set count mismatch (3 vs. 2)\n")));

    // The same measurement twice is a match with nothing to report; tokens of runs compare directly.
    asker.Answer(QStringLiteral("DataSetComparison"), ZAskButton::Ok);
    EXPECT_TRUE(CompareMeasurements(first->GetDataToken(), first->GetDataToken(), false, 0.1));
    EXPECT_TRUE(asker.Requests().last().mText.isEmpty());
    ZDataToken firstRun = first->GetDataToken();
    // With a data set id the token names one run. Run 3 of the first measurement has one row and
    // run 2 of the second has two, which gives "1 vs. 2" in the report.
    firstRun.SetDataSetID(firstRun3->GetID());
    ZDataToken secondRun = second->GetDataToken();
    secondRun.SetDataSetID(secondRun2->GetID());
    asker.Answer(QStringLiteral("DataSetComparison"), ZAskButton::Ok);
    EXPECT_FALSE(CompareMeasurements(firstRun, secondRun, true, 0.1));
    EXPECT_TRUE(asker.Requests().last().mText.contains(QStringLiteral("size mismatch (1 vs. 2)")))
        << asker.Requests().last().mText.toStdString();
}

} // namespace
