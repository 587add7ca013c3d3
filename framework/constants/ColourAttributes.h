#pragma once
#include <QString>

// Attributes under which a saved colour keeps red, green, blue and alpha.
namespace ColourAttributes {
extern const QString RedAttribute;
extern const QString GreenAttribute;
extern const QString BlueAttribute;
extern const QString AlphaAttribute;
}

using namespace ColourAttributes;
