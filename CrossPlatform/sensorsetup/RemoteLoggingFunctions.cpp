#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"

#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "framework/core/format/DigitLocalization.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/WirelessDeviceInfo.h"

#include <QDomElement>

#include <cmath>

namespace {

constexpr int RateSampleRateText = 10126;
constexpr int RateHoursText = 20001;
constexpr int RateDaysText = 20002;
constexpr int RateDigits = 6;

// The value of the rate in the unit; NaN when it cannot be converted or is not set.
double RateValueIn(SamplingRate rate, int unit)
{
    if (!rate.IsSet() || !rate.ConvertToUnit(unit))
        return std::nan("");
    return rate.GetValue();
}

} // namespace

bool DeviceSupportsLogging(const WirelessDeviceInfo& device)
{
    if (device.mInterface)
        return InterfaceSupportsLogging(device.mInterface);
    if (!IsWirelessSensorKind(device.mType))
        return false;
    const QDomElement element = ZDatasheetCatalog::Instance().GetInterfaceElement(device.mType);
    return !element.isNull() && element.attribute(QStringLiteral("SupportsLogging")).toInt() != 0;
}

bool InterfaceSupportsLogging(Korvel::IInterface* iface)
{
    auto* wireless = dynamic_cast<BLEInterface*>(iface);
    return wireless && wireless->SupportsLogging();
}

Korvel::IInterface* FindLoggingInterfaceByName(const QString& displayName)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub || displayName.isEmpty())
        return nullptr;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (InterfaceSupportsLogging(iface) && GetDeviceDisplayName(iface) == displayName)
            return iface;
    }
    return nullptr;
}

QString FormatSampleRateText(const SamplingRate& rate)
{
    const double period = RateValueIn(rate, SamplingRate::Seconds);
    int unit = SamplingRate::Seconds;
    if (period <= 1.0) {
        const double frequency = RateValueIn(rate, SamplingRate::Hertz);
        unit = frequency < 1e3 ? SamplingRate::Hertz
            : frequency < 1e6  ? SamplingRate::Kilohertz
            : frequency < 1e9  ? SamplingRate::Megahertz
            : frequency < 1e12 ? SamplingRate::Gigahertz
                               : SamplingRate::Hertz;
    } else {
        // A period that is not a number fails every test and shows in days.
        unit = period < 60.0   ? SamplingRate::Seconds
            : period < 3600.0  ? SamplingRate::Minutes
            : period < 86400.0 ? SamplingRate::Hours
                               : SamplingRate::Days;
    }
    const double value = RateValueIn(rate, unit);
    // Shortest form: 1 Hz, 0.5 s, never 1.00 Hz; written as the program's language writes numbers,
    // whatever the system's.
    QString valueText = QString::number(value, 'g', RateDigits);
    const QString point = ZNumberFormatter::GetDecimalSeparator();
    if (!point.isEmpty())
        valueText.replace(QLatin1Char('.'), point);
    LocalizeDigitsIfNeeded(valueText);
    QString unitText;
    if (unit == SamplingRate::Hours)
        unitText = ZResourceManager::GetString(RateHoursText);
    else if (unit == SamplingRate::Days)
        unitText = ZResourceManager::GetString(RateDaysText);
    else
        unitText = ZHWResourceInfo::Instance().GetUnitName(unit);
    return ZResourceManager::GetString(RateSampleRateText).arg(valueText, unitText);
}

void SaveSensorSamplePeriods(const QVector<OrvikSensor*>& sensors, QList<double>& periods)
{
    for (OrvikSensor* sensor : sensors)
        periods.append(sensor ? sensor->GetSamplePeriod(true) : std::nan(""));
}

void RestoreSensorSamplePeriods(const QVector<OrvikSensor*>& sensors, const QList<double>& periods)
{
    if (periods.size() != sensors.size())
        return;
    for (int i = 0; i < sensors.size(); ++i) {
        if (sensors[i] && std::isfinite(periods[i]))
            sensors[i]->SetSamplePeriod(periods[i]);
    }
}

QVector<OrvikSensor*> LoggingSensorsOf(Korvel::IInterface* iface)
{
    QVector<OrvikSensor*> sensors;
    if (!iface)
        return sensors;
    for (Korvel::ISensor* sensor : iface->GetSensors()) {
        if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
            sensors.append(own);
    }
    return sensors;
}
