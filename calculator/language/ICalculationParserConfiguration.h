#pragma once

struct ZCalcExpressionSettings;

namespace ZCalcParserLib {
// The settings new formulas are parsed under, as the calculation manager sets them. Main thread.
class ICalculationParserConfiguration
{
public:
    virtual ~ICalculationParserConfiguration() = default;
    virtual bool GetUsesDecimalComma() const = 0;
    virtual void SetUsesDecimalComma(bool on) = 0;
    virtual bool GetUsesDegrees() const = 0;
    virtual void SetUsesDegrees(bool on) = 0;
    virtual bool GetUsesTM() const = 0;
    virtual void SetUsesTM(bool on) = 0;
    virtual void GetExpressionSettings(ZCalcExpressionSettings& settings) const = 0;
    virtual void SetAllowMeasurements(bool on) = 0;
    virtual bool GetAllowMeasurements() const = 0;
};
} // namespace ZCalcParserLib
