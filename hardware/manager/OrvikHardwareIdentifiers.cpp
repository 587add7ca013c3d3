/*
 * Names the listed interfaces and sets the carts' preferred colours. UpdateInterfaceIdentifiers
 * sorts mInterfaces into lettered interfaces, red carts and blue carts; the first group gets
 * device names or letters, the cart groups go on to UpdateCartIdentifiers. Both routes end in
 * ApplyInterfaceIdentifier, which stores the text and raises the display name events. Letters
 * follow the order of mInterfaces, so a change to that list calls for another update.
 */
#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>

namespace {

constexpr int OnBoardSensorsType = 23;
constexpr int KobriCartType = 1029;
constexpr int RedCartSubtype = 1;
constexpr int BlueCartSubtype = 2;
// Opaque ARGB.
constexpr quint32 RedCartColour = 0xFFFF0000u;
constexpr quint32 BlueCartColour = 0xFF0000FFu;

// Interfaces that never carry an identifier.
bool IsUnidentifiedType(int type)
{
    // A null entry of mInterfaces is given type 0 by UpdateInterfaceIdentifiers, so case 0 also
    // keeps null pointers out of the lists built there.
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
    // For n = 27 the codes are 64 + 1 and 65 + 1, "AB". The first letter stays within A to Z up to
    // n = 701, "ZZ".
    return QString(QChar(64 + n / 26)) + QChar(65 + n % 26);
}

} // namespace

void OrvikHardware::ApplyInterfaceIdentifier(OrvikInterface* iface, const QString& identifier)
{
    // Stored before the events go out, so a handler that reads the identifier gets the new one.
    iface->SetIdentifier(identifier);
    QVector<OrvikSensor*> sensors;
    iface->GetSensorsInOrder(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorDisplayNameChanged.Raise(*this, arguments);
    }
    for (Korvel::IOutput* output : iface->GetOutputs()) {
        Korvel::OutputChangedEventArgs arguments(iface, output->IsEnabled());
        OnOutputDisplayNameChanged.Raise(*output, arguments);
    }
    if (const int accessory = iface->GetAccessoryType(); accessory != 0) {
        Korvel::AccessoryChangedEventArgs arguments(iface, accessory);
        OnAccessoryDisplayNameChanged.Raise(*this, arguments);
    }
}

// Adding an interface passes mode 0, removing one passes 1 and a new BLE link passes 2. Modes 1
// and 2 may clear a letter that is no longer needed; mode 0 leaves it. With force the identifiers
// are applied, and their events raised, even when nothing changed.
void OrvikHardware::UpdateInterfaceIdentifiers(int mode, bool force)
{
    QVector<OrvikInterface*> lettered;
    QVector<OrvikInterface*> redCarts;
    QVector<OrvikInterface*> blueCarts;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        const int type = iface ? iface->GetType() : 0;
        if (IsUnidentifiedType(type))
            continue;
        if (type == OnBoardSensorsType && iface->GetSensors().isEmpty())
            continue;
        // Carts are told apart by colour, not by letter.
        if (type == KobriCartType) {
            if (iface->IsSaved())
                (iface->GetSubType() == RedCartSubtype ? redCarts : blueCarts).append(iface);
            continue;
        }
        lettered.append(iface);
    }
    // Saved carts count here too: one cart beside one named wireless interface is enough for the
    // latter to get its device name.
    const bool several = lettered.size() + redCarts.size() + blueCarts.size() > 1;
    QVector<OrvikInterface*> needingLetters;
    if (several || mode == 1) {
        for (OrvikInterface* iface : qAsConst(lettered)) {
            const int type = iface->GetType();
            const QString name = type >= 1024 && type <= 1279 ? iface->GetDeviceName() : QString();
            // Named interfaces use up no letter: of three, the second named, the first and third
            // become A and B.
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
    if (!redCarts.isEmpty() || !blueCarts.isEmpty()) {
        // One colour with two carts switches both colours to numbers: without device names, two
        // red and one blue give 1, 2 and 1.
        const bool numbered = redCarts.size() > 1 || blueCarts.size() > 1;
        UpdateCartIdentifiers(redCarts, numbered);
        UpdateCartIdentifiers(blueCarts, numbered);
    }
}

void OrvikHardware::UpdateCartIdentifiers(const QVector<OrvikInterface*>& carts, bool numbered)
{
    if (carts.isEmpty())
        return;
    QString fixed;
    if (!numbered && carts.size() == 1) {
        const QString tag = carts.first()->GetSubType() != RedCartSubtype
            ? QStringLiteral("KobriCartBlueQualifier")
            : QStringLiteral("KobriCartRedQualifier");
        fixed = ZHWResourceInfo::Instance().TranslateInterfaceString(tag);
        qDebug().noquote() << QStringLiteral("Trying to localize tag %1 yielded %2").arg(tag, fixed);
    }
    const bool patterned = numbered || carts.size() > 1;
    int number = 1;
    for (OrvikInterface* cart : carts) {
        QString identifier = fixed;
        if (patterned) {
            identifier = cart->GetDeviceName();
            if (identifier.isEmpty())
                identifier = QString::number(number++);
        }
        // Applied without comparing, so the events go out even for an unchanged identifier.
        ApplyInterfaceIdentifier(cart, identifier);
    }
}

void OrvikHardware::UpdateCartColors(OrvikInterface* iface)
{
    if (!iface || iface->GetType() != KobriCartType)
        return;
    QVector<OrvikInterface*> red;
    QVector<OrvikInterface*> blue;
    for (OrvikInterface* listed : qAsConst(mInterfaces)) {
        if (listed->GetType() != KobriCartType)
            continue;
        if (listed->GetSubType() == RedCartSubtype)
            red.append(listed);
        else if (listed->GetSubType() == BlueCartSubtype)
            blue.append(listed);
    }
    if (red.isEmpty() || blue.isEmpty())
        return;
    const bool isRed = red.contains(iface);
    if (!isRed && !blue.contains(iface))
        return;
    const QVector<OrvikInterface*>& own = isRed ? red : blue;
    // This is the first cart of its colour: until now the other colour may have stood alone with
    // no colour set, so those carts get theirs here. A later cart of the same colour sets just its
    // own.
    if (own.size() == 1) {
        for (OrvikInterface* other : isRed ? blue : red)
            other->SetPreferredColor(int(isRed ? BlueCartColour : RedCartColour));
    }
    iface->SetPreferredColor(int(isRed ? RedCartColour : BlueCartColour));
}

void OrvikHardware::OnBLEInterfaceConnected(Korvel::IInterface* iface, bool connected)
{
    if (connected && iface && iface->GetBleDriver())
        UpdateInterfaceIdentifiers(2, true);
}
