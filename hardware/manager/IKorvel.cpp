/*
 * Gives the hub base its out-of-line constructor and destructor, which build and destroy the event
 * members that the header declares from the member list.
 */
#include "hardware/manager/IKorvel.h"

namespace Korvel {
IKorvel::IKorvel() = default;

// By the time this body runs, the implementing class is already destroyed while the events still
// exist; they go right after it.
IKorvel::~IKorvel() = default;
} // namespace Korvel
