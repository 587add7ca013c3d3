#include "CrossPlatform/outputs/BogusKobriFanOutput.h"

namespace {
constexpr int CartWaveType = 1;
constexpr double CartLimit = 100.0;
constexpr int CartLowestPlace = -3;
constexpr int CartHighestPlace = 3;
} // namespace

BogusKobriFanOutput& BogusKobriFanOutput::Instance()
{
    // Made on first use and kept to the end: panels may refer to it until they go.
    static BogusKobriFanOutput* const instance = new BogusKobriFanOutput();
    return *instance;
}

QString BogusKobriFanOutput::GetName()
{
    return QStringLiteral("Example");
}

QString BogusKobriFanOutput::GetDisplayName()
{
    return QStringLiteral("Example");
}

bool BogusKobriFanOutput::GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex)
{
    waveTypes << CartWaveType;
    defaultIndex = 0;
    return true;
}

bool BogusKobriFanOutput::GetParameterRange(
    int, double& minimum, double& maximum, int& stepExponent, int& digits)
{
    minimum = -CartLimit;
    maximum = CartLimit;
    stepExponent = CartLowestPlace;
    digits = CartHighestPlace;
    return true;
}

bool BogusKobriFanOutput::GetParameter(int, double& value)
{
    value = 0.0;
    return true;
}

bool BogusKobriFanOutput::GetParameterPrecision(int, int& precision)
{
    precision = 0;
    return true;
}

bool BogusKobriFanOutput::GetParameterDefault(int, double& value, int& integer)
{
    value = 0.0;
    integer = 0;
    return true;
}

bool BogusKobriFanOutput::ReadBack(int, double& value)
{
    value = 1.0;
    return true;
}
