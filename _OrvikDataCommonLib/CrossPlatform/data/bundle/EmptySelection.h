#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

// Stands for the absence of a selection in selection events and in bundles that have none: a
// selection in its default state (no data token, null identifier, no range). Built before main runs;
// never changed.
extern const ZSelection EmptySelection;
