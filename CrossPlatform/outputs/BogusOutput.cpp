#include "CrossPlatform/outputs/BogusOutput.h"

namespace {
constexpr int BogusPercentParameter = 4;
constexpr int BogusFrequencyParameter = 1;
constexpr int BogusAmplitudeParameter = 3;
} // namespace

BogusOutput& BogusOutput::Instance()
{
    // Made on first use and kept to the end: panels may refer to it until they go.
    static BogusOutput* const instance = new BogusOutput();
    return *instance;
}

QString BogusOutput::GetName()
{
    return QStringLiteral("Example");
}

QString BogusOutput::GetDisplayName()
{
    return QStringLiteral("Example");
}

bool BogusOutput::GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex)
{
    waveTypes << 1 << 2 << 3 << 4 << 5 << 9 << 10 << 11 << 12 << 13 << 14;
    defaultIndex = 0;
    return true;
}

bool BogusOutput::GetParameterRange(int id, double& minimum, double& maximum, int& stepExponent, int& digits)
{
    minimum = 0.001;
    const bool percent = id == BogusPercentParameter;
    maximum = percent ? 100.0 : 10000.0;
    stepExponent = -3;
    digits = percent ? 2 : 4;
    return true;
}

bool BogusOutput::GetParameter(int id, double& value)
{
    if (id == BogusPercentParameter)
        value = 100.0;
    else if (id == BogusFrequencyParameter || id == BogusAmplitudeParameter)
        value = 1000.0;
    else
        value = 1.0;
    return true;
}

bool BogusOutput::GetParameterPrecision(int, int& precision)
{
    precision = 0;
    return true;
}

bool BogusOutput::GetParameterDefault(int, double& value, int& integer)
{
    value = 0.0;
    integer = 0;
    return true;
}

bool BogusOutput::ReadBack(int, double& value)
{
    value = 1.0;
    return true;
}
