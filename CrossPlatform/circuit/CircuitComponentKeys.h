#pragma once
#include <QString>

// Names under which the circuit components keep their state in the experiment document.
namespace CircuitComponentKeys {
inline const QString Rotation = QStringLiteral("CircuitComponentRotation");
inline const QString Position = QStringLiteral("CircuitComponentPos");
inline const QString Value = QStringLiteral("CircuitComponentValue");
inline const QString Unit = QStringLiteral("CircuitComponentUnit");
}
