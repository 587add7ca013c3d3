/*
 * Builds one stateless operation class per formula. The template handles the arguments, while each
 * formula struct supplies its arity and a pure function, Apply. The constructor records the
 * formula's kind and function pointer in the base class, where a compiled form of the equation can
 * find them; Evaluate calls Apply directly when the tree is walked instead. The aliases at the end
 * name the instantiations.
 */
#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cmath>
#include <type_traits>

namespace MacroFormulas {
// Declared ahead because the template's constructor compares its formula with these four; a
// comparison needs no definition.
struct Add;
struct Subtract;
struct Multiply;
struct Divide;
} // namespace MacroFormulas

// The operations without state: each evaluates the arguments its formula reads and sets the formula's
// value, keeping the time its arguments gave it. Angles are radians; arithmetic follows IEEE floating
// point, unchecked (a division by zero gives the floating-point result).
template <typename Formula> class OrvikMacroOpFormula final : public OrvikMacroOperation
{
public:
    // Has to be 1 or 2, since the function pointers and Evaluate know only those two shapes.
    static constexpr int Arity = Formula::Arity;

    OrvikMacroOpFormula()
    {
        // The four basic operations get a tag of their own; any other formula is tagged by arity
        // alone and told apart by its function pointer.
        if constexpr (std::is_same_v<Formula, MacroFormulas::Add>)
            mArithmetic = Arithmetic::Add;
        else if constexpr (std::is_same_v<Formula, MacroFormulas::Subtract>)
            mArithmetic = Arithmetic::Subtract;
        else if constexpr (std::is_same_v<Formula, MacroFormulas::Multiply>)
            mArithmetic = Arithmetic::Multiply;
        else if constexpr (std::is_same_v<Formula, MacroFormulas::Divide>)
            mArithmetic = Arithmetic::Divide;
        else if constexpr (Arity == 1)
            mArithmetic = Arithmetic::Unary;
        else
            mArithmetic = Arithmetic::Binary;
        // Set for the four basic operations as well, so the pointer matching the arity is filled
        // in for each formula and the other stays null.
        if constexpr (Arity == 1)
            mUnary = &Formula::Apply;
        else
            mBinary = &Formula::Apply;
    }

    // Leaves mTime to EvaluateArgument, which takes it from each argument that carries time. So b
    // starts from a's time, and where both carry time the result bears b's. Arguments beyond the
    // arity are not evaluated.
    bool Evaluate() override
    {
        if (ArgumentCount() < Arity)
            return false;
        OrvikMacroOperation& a = *mArguments[0];
        if constexpr (Arity == 1) {
            if (!EvaluateArgument(a))
                return false;
            mValue = Formula::Apply(a.GetValue());
        } else {
            OrvikMacroOperation& b = *mArguments[1];
            // Evaluates b even when a yields nothing; skipping it would leave any operation with
            // state below b a step behind.
            const bool first = EvaluateArgument(a);
            if (!EvaluateArgument(b) || !first)
                return false;
            mValue = Formula::Apply(a.GetValue(), b.GetValue());
        }
        return true;
    }
};

namespace MacroFormulas {

// Vapour pressure in hPa from the air temperature in °C and the relative humidity in %.
inline double VapourPressure(double temperature, double humidity)
{
    // The Magnus form: saturation pressure scaled by the humidity. At 20 °C and 50 % the exponent
    // is 150 / 257.7 = 0.582, the saturation pressure 23.3 hPa and the result about 11.7 hPa.
    return 6.11 * std::pow(10.0, 7.5 * temperature / (temperature + 237.7)) * humidity / 100.0;
}

struct Add
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return a + b; }
};
struct Subtract
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return a - b; }
};
struct Multiply
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return a * b; }
};
struct Divide
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return a / b; }
};
// A negative base with a fractional exponent gives NaN; an exponent of 0 gives 1.
struct Power
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return std::pow(a, b); }
};
// The result takes the sign of a: -7 and 3 give -1. A b of 0 gives NaN.
struct Mod
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return std::fmod(a, b); }
};
// Takes y first, then x, and keeps the quadrant: 1 and -1 give 3π/4, where the arctangent of their
// ratio would give -π/4.
struct ATan2
{
    static constexpr int Arity = 2;
    static double Apply(double a, double b) { return std::atan2(a, b); }
};
// A negative argument gives NaN, which Evaluate still yields as a value.
struct SquareRoot
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::sqrt(a); }
};
// Base 10, unlike Ln; 0 gives minus infinity and a negative argument NaN.
struct Log
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::log10(a); }
};
struct Ln
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::log(a); }
};
struct Sin
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::sin(a); }
};
struct Cos
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::cos(a); }
};
struct Tan
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::tan(a); }
};
// NaN outside [-1, 1]; otherwise an angle within [-π/2, π/2].
struct ASin
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::asin(a); }
};
// NaN outside [-1, 1]; otherwise an angle within [0, π].
struct ACos
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::acos(a); }
};
// Sees only the ratio, so the angle stays within [-π/2, π/2]; ATan2 covers the full circle.
struct ATan
{
    static constexpr int Arity = 1;
    static double Apply(double a) { return std::atan(a); }
};
// Dew point in °C from the air temperature in °C and the relative humidity in %.
struct DewPoint
{
    static constexpr int Arity = 2;
    static double Apply(double temperature, double humidity)
    {
        // A humidity of 0 makes the logarithm minus infinity and the quotient below NaN.
        const double e = std::log(VapourPressure(temperature, humidity));
        return (237.7 * e - 443.22) / (19.08 - e);
    }
};
// The humidex from the air temperature in °C and the relative humidity in %.
struct HeatIndex
{
    static constexpr int Arity = 2;
    static double Apply(double temperature, double humidity)
    {
        // Vapour pressure under 10 hPa lowers the result below the air temperature. At 30 °C and
        // 70 % the pressure is about 29.6 hPa, giving 30 + 10.9 = 40.9.
        return temperature + 0.55555 * (VapourPressure(temperature, humidity) - 10.0);
    }
};
// Wind chill in °C from the temperature in °C and the wind speed in m/s, by the index in °F and mph,
// which counts only below 50 °F and from 3 mph.
struct WindChill
{
    static constexpr int Arity = 2;
    static double Apply(double temperature, double speed)
    {
        const double fahrenheit = temperature * 9.0 / 5.0 + 32.0;
        const double mph = speed * 2.237;
        // Outside the index's range the air temperature itself comes back, converted there and
        // back.
        double chill = fahrenheit;
        // Exactly 3 mph and exactly 50 °F still take the formula. At 0 °C and 5 m/s, 32 °F and
        // 11.2 mph give about 23.1 °F, which is -4.9 °C.
        if (!(mph < 3.0 || fahrenheit > 50.0)) {
            const double wind = std::pow(mph, 0.16);
            chill = 35.74 + 0.6215 * fahrenheit - 35.75 * wind + 0.4275 * fahrenheit * wind;
        }
        return (chill - 32.0) * 5.0 / 9.0;
    }
};

} // namespace MacroFormulas

using OrvikMacroOpAdd = OrvikMacroOpFormula<MacroFormulas::Add>;
using OrvikMacroOpSubtract = OrvikMacroOpFormula<MacroFormulas::Subtract>;
using OrvikMacroOpMultiply = OrvikMacroOpFormula<MacroFormulas::Multiply>;
using OrvikMacroOpDivide = OrvikMacroOpFormula<MacroFormulas::Divide>;
using OrvikMacroOpPower = OrvikMacroOpFormula<MacroFormulas::Power>;
using OrvikMacroOpMod = OrvikMacroOpFormula<MacroFormulas::Mod>;
using OrvikMacroOpSquareRoot = OrvikMacroOpFormula<MacroFormulas::SquareRoot>;
using OrvikMacroOpLog = OrvikMacroOpFormula<MacroFormulas::Log>;
using OrvikMacroOpLn = OrvikMacroOpFormula<MacroFormulas::Ln>;
using OrvikMacroOpSin = OrvikMacroOpFormula<MacroFormulas::Sin>;
using OrvikMacroOpCos = OrvikMacroOpFormula<MacroFormulas::Cos>;
using OrvikMacroOpTan = OrvikMacroOpFormula<MacroFormulas::Tan>;
using OrvikMacroOpASin = OrvikMacroOpFormula<MacroFormulas::ASin>;
using OrvikMacroOpACos = OrvikMacroOpFormula<MacroFormulas::ACos>;
using OrvikMacroOpATan = OrvikMacroOpFormula<MacroFormulas::ATan>;
using OrvikMacroOpATan2 = OrvikMacroOpFormula<MacroFormulas::ATan2>;
using OrvikMacroOpDewPoint = OrvikMacroOpFormula<MacroFormulas::DewPoint>;
using OrvikMacroOpHeatIndex = OrvikMacroOpFormula<MacroFormulas::HeatIndex>;
using OrvikMacroOpWindChill = OrvikMacroOpFormula<MacroFormulas::WindChill>;
