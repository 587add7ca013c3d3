#pragma once
#include "framework/constants/TextLookup.h"

// Gives the language-dependent program-wide texts their texts once the text table is loaded:
// repository, data-model, run-parameter, calculator, display, property, video-player and import
// texts. Texts that their owners fill themselves (update dialog, data selector, choice tables,
// audio-video defaults, the main window's empty choice) are left to them. Main thread, at start-up.
void FillStartUpTexts(const TextLookup& lookup);
