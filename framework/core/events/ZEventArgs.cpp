/*
 * Defines the record base's virtual destructor once, outside the header.
 */
#include "framework/core/events/ZEventArgs.h"

ZEventArgs::~ZEventArgs() = default;
