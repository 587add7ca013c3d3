#pragma once
#include <QString>

// The numbers of tracked objects in the name factory's book, as the undo commands move them: kept
// for an undo, taken back by a redo, freed when the object goes for good. Main thread only.
namespace VideoAnalysisNumbers {
// "TrackedObject".
const QString& Namespace();
// The number is no longer in use but stays reserved for a redo.
void Keep(int number);
// A reserved number is in use again; a number in use stays so.
void Reclaim(int number);
// The number is free for the next object, whether it was in use or reserved.
void Free(int number);
} // namespace VideoAnalysisNumbers
