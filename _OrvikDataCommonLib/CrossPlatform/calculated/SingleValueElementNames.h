#pragma once

#include <QString>

// Attribute and element names that single-value sources add to their data source's saved settings.
namespace SingleValueElementNames {
const QString Value = QStringLiteral("Value");
const QString DataSymbol = QStringLiteral("DataSymbol");
const QString ConstantType = QStringLiteral("ConstantType");
const QString IsUserDefined = QStringLiteral("IsUserDefined");
} // namespace SingleValueElementNames
