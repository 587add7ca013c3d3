/*
 * Gives the interface its out-of-line virtual destructor, so implementations can be deleted
 * through it.
 */
#include "framework/core/update/IUpdateHandOff.h"

IUpdateHandOff::~IUpdateHandOff() = default;
