#pragma once
#include <QUuid>

class QWidget;
namespace Korvel {
class IOutput;
}

// What the output commands share: finding an output again and leaving it at DC 0 V, on or off.
namespace OutputSwitch {
// The wave type of a steady level.
constexpr int DcWaveType = 9;

// Null while no connected interface has the output.
Korvel::IOutput* Find(const QUuid& euid);
// DC at 0 V, switched as asked; the view, when there is one, is repainted.
void Apply(Korvel::IOutput* output, bool enabled, QWidget* view);
} // namespace OutputSwitch
