#pragma once

// Readable texts in test failure messages; one definition for the programs that mix both headers.
#include "tests/support/QtPrinters.h"
