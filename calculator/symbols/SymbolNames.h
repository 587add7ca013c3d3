#pragma once
#include <QByteArray>

// The name a typed name is looked up under: quotes removed, a final "_digits" turned into subscript
// digits. A null array when the text is to be used as it is; nameClass is the class of the name
// (0 plain, 1 to be quoted, 2 holding an operator character).
QByteArray NormalizeLookupName(const char* text, int& nameClass);
