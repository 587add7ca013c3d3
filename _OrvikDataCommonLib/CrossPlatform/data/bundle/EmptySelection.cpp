/*
 * Defines the shared default selection; the header's extern gives it external linkage.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/EmptySelection.h"

const ZSelection EmptySelection;
