#pragma once

#include <QString>

// Attribute names that a sensor measurement adds to its data measurement's saved settings.
namespace SensorMeasurementElementNames {
const QString ChannelIDName = QStringLiteral("ChannelIDName");
const QString ShowChannelIDName = QStringLiteral("ShowChannelIDName");
const QString UserChangedOutputFormatMode = QStringLiteral("UserChangedOutputFormatMode");
const QString UserChangedDigitsCount = QStringLiteral("UserChangedDigitsCount");
const QString LongNameDiffers = QStringLiteral("LongNameDiffers");
const QString ShortNameDiffers = QStringLiteral("ShortNameDiffers");
const QString SymbolNameDiffers = QStringLiteral("SymbolNameDiffers");
const QString RealSensorMeasurementID = QStringLiteral("RealSensorMeasurementID");
} // namespace SensorMeasurementElementNames
