#pragma once
#include <QUuid>

namespace Korvel {
class IOutput;
}

// A use of an output's hardware asset held by whatever refers to the output for a while (an undo
// command), so that the hardware layer keeps the output object while the use lasts.

// Nothing without an output; otherwise outputId receives the output's id and its asset one use more.
void AcquireOutputUse(QUuid& outputId, Korvel::IOutput* output);
// One use less on the output of that id, never below none; nothing when the output is gone.
void ReleaseOutputUse(const QUuid& outputId);
// The hub's output of that id, or null.
Korvel::IOutput* FindOutputById(const QUuid& outputId);
