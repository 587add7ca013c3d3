/*
 * Names the attributes of a saved colour; renaming one makes colours saved earlier unreadable.
 */
#include "framework/constants/ColourAttributes.h"

namespace ColourAttributes {
const QString RedAttribute = QStringLiteral("R");
const QString GreenAttribute = QStringLiteral("G");
const QString BlueAttribute = QStringLiteral("B");
const QString AlphaAttribute = QStringLiteral("A");
}
