#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/SensorEventArgs.h"

namespace {

constexpr int OnBoardSensorsType = 23;
constexpr int KobriCartType = 1029;

// Interfaces that never carry an identifier.
bool IsUnidentifiedType(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 11:
    case 12:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

// "A" to "Z" for the first 26, then two letters: "AA" for 26, "AZ" for 51, "BA" for 52.
QString IdentifierLetter(int n)
{
    if (n < 26)
        return QString(QChar(65 + n));
    return QString(QChar(64 + n / 26)) + QChar(65 + n % 26);
}

} // namespace

void OrvikHardware::ApplyInterfaceIdentifier(OrvikInterface* iface, const QString& identifier)
{
    iface->SetIdentifier(identifier);
    QVector<OrvikSensor*> sensors;
    iface->GetSensorsInOrder(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorDisplayNameChanged.Raise(*this, arguments);
    }
}

void OrvikHardware::UpdateInterfaceIdentifiers(int mode, bool force)
{
    QVector<OrvikInterface*> lettered;
    int carts = 0;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        const int type = iface ? iface->GetType() : 0;
        if (IsUnidentifiedType(type))
            continue;
        if (type == OnBoardSensorsType && iface->GetSensors().isEmpty())
            continue;
        // Carts are told apart by colour, not by letter.
        if (type == KobriCartType) {
            if (iface->IsSaved())
                ++carts;
            continue;
        }
        lettered.append(iface);
    }
    const bool several = lettered.size() + carts > 1;
    QVector<OrvikInterface*> needingLetters;
    if (several || mode == 1) {
        for (OrvikInterface* iface : qAsConst(lettered)) {
            const int type = iface->GetType();
            const QString name = type >= 1024 && type <= 1279 ? iface->GetDeviceName() : QString();
            if (name.isEmpty())
                needingLetters.append(iface);
            else if (several && (force || name != iface->GetIdentifier()))
                ApplyInterfaceIdentifier(iface, name);
        }
    }
    if (needingLetters.size() > 1) {
        for (int n = 0; n < needingLetters.size(); ++n) {
            OrvikInterface* iface = needingLetters[n];
            const QString letter = IdentifierLetter(n);
            if (force || iface->GetIdentifier() != letter)
                ApplyInterfaceIdentifier(iface, letter);
        }
    } else if ((mode == 1 || mode == 2) && needingLetters.size() == 1) {
        OrvikInterface* iface = needingLetters.first();
        if (force || !iface->GetIdentifier().isEmpty())
            ApplyInterfaceIdentifier(iface, QString());
    }
}

void OrvikHardware::OnBLEInterfaceConnected(Korvel::IInterface* iface, bool connected)
{
    if (connected && iface && iface->GetBleDriver())
        UpdateInterfaceIdentifiers(2, true);
}
