#include "hardware/transports/bt/BluetoothPairingSettings.h"

#include "framework/core/settings/ZSettings.h"

#include <QDebug>
#include <QRegularExpression>

const QString BluetoothPairingSettings::PairingPinKey = QStringLiteral("Hardware/BluetoothPairingPin");
const QString BluetoothPairingSettings::DefaultPairingPin = QStringLiteral("9583");

QString BluetoothPairingSettings::PairingPin()
{
    ZSettings settings;
    const QString text = settings.ReadText(PairingPinKey).trimmed();
    if (text.isEmpty())
        return DefaultPairingPin;
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(text).hasMatch()) {
        qWarning(
            "BluetoothPairingSettings::PairingPin : the setting is not four digits; the default is used.");
        return DefaultPairingPin;
    }
    return text;
}

QString BluetoothPairingSettings::MaskPin(const QString& text)
{
    QString masked = text;
    return masked.replace(PairingPin(), QStringLiteral("****"));
}
