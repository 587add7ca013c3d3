#pragma once
#include <QString>

// Three texts that Qt and the property kit write in English reach the user translated or not at all:
// "True" and "False" become empty (a check box says it already) and "Close Tab" becomes the current
// language's text. Every place where such a text arises passes it through here; any other text,
// also a longer one holding these words, comes back unchanged. Reads the text table: any thread
// once start-up has loaded it.
QString TranslatedFixedText(const QString& text);
