/*
 * Defines the names and boolean texts of saved XML once for the whole program.
 */
#include "framework/constants/XmlAttributeNames.h"

namespace XmlAttributeNames {
const QString XmlEnabledAttribute = QStringLiteral("Enabled");
// Upper case matters: QString compares case-sensitively by default, so a plain comparison with
// "false" does not match.
const QString XmlFalseText = QStringLiteral("FALSE");
const QString XmlHeightAttribute = QStringLiteral("Height");
const QString XmlIndexAttribute = QStringLiteral("Index");
const QString XmlLeftAttribute = QStringLiteral("Left");
const QString XmlNameAttribute = QStringLiteral("Name");
const QString XmlTopAttribute = QStringLiteral("Top");
const QString XmlTrueText = QStringLiteral("TRUE");
const QString XmlWidthAttribute = QStringLiteral("Width");
const QString XmlXAttribute = QStringLiteral("X");
const QString XmlYAttribute = QStringLiteral("Y");
}
