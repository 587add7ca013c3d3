#pragma once

#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>
#include <QVector>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// What a macro holds after one row.
struct MacroOutput
{
    bool mHasValue = false;
    double mTime = 0.0;
    double mValue = 0.0;
};

// A sensor of the given id and rate whose measurements 1, 2 and 3 read one 8-byte double each from
// every row, with the measurement entries of a test after them; rows go through it one at a time from
// the start of sampling, as a sensor's decode hands them over.
class KindSensor
{
public:
    KindSensor(const QString& entries, int sensorId = 9300, const QString& rate = QStringLiteral("100Hz"))
    {
        const QString sheet = QStringLiteral("<Sensor ID=\"%1\" DefaultRate=\"%2\">"
                                             "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"8\"/>"
                                             "<Measurement ID=\"2\" Type=\"RawDigital\" DataSize=\"8\"/>"
                                             "<Measurement ID=\"3\" Type=\"RawDigital\" DataSize=\"8\"/>"
                                             "%3</Sensor>")
                                  .arg(sensorId)
                                  .arg(rate, entries);
        QDomDocument document;
        EXPECT_TRUE(document.setContent(sheet));
        EXPECT_TRUE(mSensor.BuildFromDatasheet(document.documentElement()));
        mSensor.ResetForSampling();
    }

    OrvikMeasurementMacro* Macro(int id) const { return mSensor.FindMeasurementById(id)->GetMacro(); }

    // One row of the three inputs (missing ones 0); answers the output of the macro of id.
    MacroOutput Feed(int id, const QVector<double>& inputs, bool singleReading = false)
    {
        QByteArray row(3 * sizeof(double), '\0');
        for (int i = 0; i < inputs.size() && i < 3; ++i)
            std::memcpy(row.data() + i * sizeof(double), &inputs[i], sizeof(double));
        EXPECT_TRUE(mSensor.DeliverRawSamples(
            reinterpret_cast<const uint8_t*>(row.constData()), row.size(), singleReading));
        const OrvikMeasurementMacro* macro = Macro(id);
        return { macro->HasValue(), macro->GetTime(), macro->GetValue() };
    }

    // Rows of input 1 alone; the outputs of macro 10.
    QVector<MacroOutput> FeedSeries(const QVector<double>& inputs)
    {
        QVector<MacroOutput> outputs;
        for (double input : inputs)
            outputs.append(Feed(10, { input }));
        return outputs;
    }

    OrvikSensor mSensor;
};

// Matches the values to a relative tolerance and NaN to NaN.
inline void ExpectSameNumber(double actual, double expected)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
    }
}
