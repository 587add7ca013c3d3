#pragma once
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/numeric/CheckedNames.h"

#include <QString>
#include <QVector>

class QDomElement;
class QLineF;
class QPoint;
class QPointF;
class QRectF;
class QSize;
class QSizeF;

// How single and small composite values look in an experiment document, so that a value written
// anywhere reads back everywhere. Every helper returns whether it succeeded and never throws.
// Readers leave the caller's value as the tables of each helper say; a malformed number is logged.
// Attribute helpers read and write attributes of the element itself; element helpers write a new
// child element of the given name (onto the element itself when the name is empty) and read the
// first child element of that name. Any thread, on elements of a document no other thread uses.

// Number texts of saved documents, locale-independent. Doubles are written as the shortest text that
// reads back to the same double, so saving and loading never changes a value.
QString XmlDoubleText(double value);
bool XmlParseDouble(const QString& text, double& value);

// An attribute read as a number (its text trimmed), or the fallback when it is missing or malformed;
// ok (may be null) tells whether it was read. Nothing is logged: the fallback is the caller's answer.
int XmlIntAttributeOr(const QDomElement& element, const QString& name, int fallback, bool* ok = nullptr);
unsigned int XmlUIntAttributeOr(
    const QDomElement& element, const QString& name, unsigned int fallback, bool* ok = nullptr);
double XmlDoubleAttributeOr(
    const QDomElement& element, const QString& name, double fallback, bool* ok = nullptr);

bool XmlReadBoolAttribute(const QDomElement& element, const QString& name, bool& value);
bool XmlWriteBoolAttribute(const QDomElement& element, const QString& name, bool value);
bool XmlReadIntAttribute(const QDomElement& element, const QString& name, int& value);
bool XmlWriteIntAttribute(const QDomElement& element, const QString& name, int value);
bool XmlReadUIntAttribute(const QDomElement& element, const QString& name, unsigned int& value);
bool XmlWriteUIntAttribute(const QDomElement& element, const QString& name, unsigned int value);
// A present but malformed text sets value to 0.0; a missing or empty attribute leaves it.
bool XmlReadDoubleAttribute(const QDomElement& element, const QString& name, double& value);
bool XmlWriteDoubleAttribute(const QDomElement& element, const QString& name, double value);

// The element the element writers write into: a new last child of that name, or the element itself
// when the name is empty; null when the element is null.
QDomElement XmlTargetElement(const QDomElement& element, const QString& name);
// The first child element of that name; null when the element is null or the name is empty.
QDomElement XmlSourceElement(const QDomElement& element, const QString& name);
// A display's own element: a workbook item hands its display the element it made for it, named as
// the display's own and holding it; an element that holds none of that name is the display's own.
QDomElement XmlOwnElement(const QDomElement& given, const QString& name);

bool XmlReadIntElement(const QDomElement& element, const QString& name, int& index);
bool XmlWriteIntElement(const QDomElement& element, const QString& name, int index);
bool XmlReadFlaggedIntElement(const QDomElement& element, const QString& name, bool& enabled, int& index);
bool XmlWriteFlaggedIntElement(const QDomElement& element, const QString& name, bool enabled, int index);
bool XmlReadPointElement(const QDomElement& element, const QString& name, QPointF& point);
bool XmlReadIntPointElement(const QDomElement& element, const QString& name, QPoint& point);
bool XmlWritePointElement(const QDomElement& element, const QString& name, const QPointF& point);
bool XmlReadLineElement(const QDomElement& element, const QString& name, QLineF& line);
bool XmlWriteLineElement(const QDomElement& element, const QString& name, const QLineF& line);
bool XmlReadRectElement(const QDomElement& element, const QString& name, QRectF& rect);
bool XmlWriteRectElement(const QDomElement& element, const QString& name, const QRectF& rect);
bool XmlReadSizeElement(const QDomElement& element, const QString& name, QSizeF& size);
bool XmlWriteSizeElement(const QDomElement& element, const QString& name, const QSizeF& size);
bool XmlReadIntSizeElement(const QDomElement& element, const QString& name, QSize& size);
bool XmlWriteIntSizeElement(const QDomElement& element, const QString& name, const QSize& size);
// Reads the point elements of that name inside container (written by one XmlWritePointElement per
// point); the vector is cleared first.
bool XmlReadPointList(const QDomElement& container, const QString& name, QVector<QPointF>& points);
bool XmlReadCheckedNames(const QDomElement& element, const QString& name, CheckedNames& names);
bool XmlWriteCheckedNames(const QDomElement& element, const QString& name, const CheckedNames& names);
bool XmlReadCheckedNameList(const QDomElement& element, const QString& name, CheckedNameList& list);
bool XmlWriteCheckedNameList(const QDomElement& element, const QString& name, const CheckedNameList& list);
