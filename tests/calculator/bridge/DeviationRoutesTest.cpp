#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunCalculationExpression.h"
#include "calculator/transforms/ZCalcStandardDeviationTransform.h"
#include "calculator/transforms/ZCalcTransformPoint.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The deviation of a run's rows (stddev over the whole run) and the deviation across runs of one row's
// values are the same statistic: on the same values they give the same double.
TEST(DeviationRoutesTest, RunningAndCrossRunDeviationsAgree)
{
    std::vector<double> pressure;
    for (int k = 0; k < 200; ++k)
        pressure.push_back(101325.0 + 0.01 * std::cos(k * 1.3));
    const std::vector<double> series[] = {
        { 1e9 + 1, 1e9 + 2, 1e9 + 6 },
        { 1e7 + 0.1, 1e7 + 0.2, 1e7 + 0.6 },
        std::vector<double>(50, 293.15),
        pressure,
        { 1, 2, 6 },
        { -3.5, 2.25 },
        { 4 },
    };
    for (const std::vector<double>& values : series) {
        SCOPED_TRACE(values.size());
        ZCalcStandardDeviationTransform running(37, false);
        ZCalcTransformPoint in;
        ZCalcTransformPoint out;
        for (size_t row = 0; row < values.size(); ++row) {
            in.x = ZDataValue::MakeSet(double(row));
            in.y = ZDataValue::MakeSet(values[row]);
            ASSERT_EQ(running.ProcessPoint(quint32(row), in, out), 0);
        }
        const double acrossRuns
            = ZCrossRunCalculationExpression::DeviationOf(values.data(), int(values.size()));
        EXPECT_EQ(out.y.GetValue(), acrossRuns) << values.front();
    }
}

} // namespace
