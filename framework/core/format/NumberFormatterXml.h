#pragma once
#include <QString>

class QDomElement;

class ZNumberFormatter;

// The saved form of a number formatter: one child element, named by the owner, whose attributes
// hold the formatter's settings. Any thread, on a formatter and a document no other thread uses.

// Attribute names of the saved form, in writing and reading order.
namespace NumberFormatterKeys {
extern const QString OutputFormatMode;
extern const QString FixedDecimals;
extern const QString SignificantFigures;
extern const QString EngineeringNotation;
extern const QString DezezavedeNotation;
extern const QString RangeLower;
extern const QString RangeUpper;
extern const QString Resolution;
extern const QString SNThresholdAllowed;
extern const QString SNLowerExponent;
extern const QString SNUpperExponent;
extern const QString ZLThresholdAllowed;
extern const QString ZLLowerValue;
extern const QString ZLUpperValue;
}

// Appends the child element (writes onto element itself when name is empty); false for a null
// element.
bool XmlWriteNumberFormatter(const QDomElement& element, const QString& name, const ZNumberFormatter& format);
// Applies the settings of the first child element of that name in order. A missing or malformed
// attribute sets its setting from 0 and ends the read with false; an unknown output mode keeps the
// formatter's mode and reports false once the rest is read.
bool XmlReadNumberFormatter(const QDomElement& element, const QString& name, ZNumberFormatter& format);
