// Equation texts as a datasheet read from a device may carry them: compiled as a measurement of a
// fixture sensor, bound to its measurements 0 to 3, reset and evaluated over 100 rows of ordinary,
// huge, infinite and undefined numbers. Nothing may read outside the tree or its arguments.
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int EquationSteps = 100;
constexpr int FixtureInputs = 4;

// Row i of input k.
double FixtureInput(int i, int k)
{
    switch ((i + k) % 7) {
    case 0:
        return i;
    case 1:
        return std::sin(i * 0.3) * 100.0;
    case 2:
        return -i * 1e300;
    case 3:
        return std::numeric_limits<double>::quiet_NaN();
    case 4:
        return (i % 2 == 0 ? 1.0 : -1.0) * std::numeric_limits<double>::infinity();
    case 5:
        return 0x8000 + i;
    default:
        return 0.0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    QDomElement sheet = document.createElement(QStringLiteral("Sensor"));
    sheet.setAttribute(QStringLiteral("ID"), QStringLiteral("1"));
    sheet.setAttribute(QStringLiteral("DefaultRate"), QStringLiteral("100Hz"));
    document.appendChild(sheet);
    for (int k = 0; k < FixtureInputs; ++k) {
        QDomElement input = document.createElement(QStringLiteral("Measurement"));
        input.setAttribute(QStringLiteral("ID"), QString::number(k));
        input.setAttribute(QStringLiteral("Type"), QStringLiteral("RawDigital"));
        input.setAttribute(QStringLiteral("DataSize"), QStringLiteral("8"));
        sheet.appendChild(input);
    }
    // Two measurements of the text, so that references between equations (the blood-pressure readers)
    // find one.
    for (int id : { 10, 11 }) {
        QDomElement equation = document.createElement(QStringLiteral("Measurement"));
        equation.setAttribute(QStringLiteral("ID"), QString::number(id));
        equation.setAttribute(QStringLiteral("Equation"),
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        sheet.appendChild(equation);
    }
    OrvikSensor sensor;
    sensor.BuildFromDatasheet(sheet);
    for (OrvikMeasurement* measurement : sensor.GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(64, true);
    sensor.GetMeasurementList().SetEquationParameter(0.05);
    sensor.ResetForSampling();
    std::vector<double> row(FixtureInputs);
    for (int i = 0; i < EquationSteps; ++i) {
        for (int k = 0; k < FixtureInputs; ++k)
            row[static_cast<std::size_t>(k)] = FixtureInput(i, k);
        sensor.DeliverRawSamples(reinterpret_cast<const uint8_t*>(row.data()),
            static_cast<int32_t>(row.size() * sizeof(double)), i % 10 == 9);
    }
    sensor.FinishSampling();
    OrvikMeasurement* equation = sensor.FindMeasurementById(10);
    if (OrvikMacroCalc* calc = equation ? equation->GetMacro()->GetEquation() : nullptr) {
        calc->IsPeriodic();
        calc->IsOnSampleClock();
    }
    return 0;
}
