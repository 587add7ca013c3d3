#pragma once
#include <QString>
#include <functional>

// Looks a user-interface text up by its numeric identifier. The start-up routine passes the text
// table's lookup to the fill functions of the language-dependent constants.
using TextLookup = std::function<QString(int)>;
