#pragma once
#include <QFont>

// The start screen's fonts from the program's appearance; default fonts without one.
namespace StartScreenFonts {
QFont ButtonFont();
// The base font one and a half times as large.
QFont TextButtonFont();
QFont CaptionFont();
QFont TitleFont();
QFont ListFont();
} // namespace StartScreenFonts
