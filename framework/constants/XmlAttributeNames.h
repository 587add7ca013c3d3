/*
 * Declares the shared XML strings; the using directive at the end lets each including file name
 * them without the namespace, so their names must stay distinct program-wide.
 */
#pragma once
#include <QString>

// Attribute names and boolean texts of saved XML elements.
namespace XmlAttributeNames {
extern const QString XmlEnabledAttribute;
extern const QString XmlFalseText;
extern const QString XmlHeightAttribute;
extern const QString XmlIndexAttribute;
extern const QString XmlLeftAttribute;
extern const QString XmlNameAttribute;
extern const QString XmlTopAttribute;
extern const QString XmlTrueText;
extern const QString XmlWidthAttribute;
extern const QString XmlXAttribute;
extern const QString XmlYAttribute;
}

using namespace XmlAttributeNames;
