/*
 * Converts numbers, flags, geometry and checked names to and from the attributes of DOM elements.
 * The functions ending in AttributeOr return a fallback without logging; the other attribute
 * functions report through their result. The element functions work on a named child, which
 * readers look up with XmlSourceElement and writers create with XmlTargetElement. Doubles pass
 * through XmlDoubleText and XmlParseDouble in both directions, so what is written reads back as
 * the same value. A reader that returns false may still have changed its output, as noted at each
 * one.
 */
#include "framework/core/xml/XmlHelpers.h"

#include "framework/constants/XmlAttributeNames.h"

#include <QDebug>
#include <QDomDocument>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QString NumberOfNamesAttribute = QStringLiteral("NumberOfNames");
const QString CheckedItemElement = QStringLiteral("CheckedItem");
const QString IsCheckedAttribute = QStringLiteral("IsChecked");
const QString X1Attribute = QStringLiteral("x1");
const QString Y1Attribute = QStringLiteral("y1");
const QString X2Attribute = QStringLiteral("x2");
const QString Y2Attribute = QStringLiteral("y2");

void LogMalformed(const char* helper, const QString& name, const QString& text)
{
    // At most 64 characters of the text reach the log. The arguments are filled in by one call, so
    // a "%3" inside the text is not taken for a placeholder.
    qWarning().noquote() << QStringLiteral("%1 : malformed value \"%2\" of \"%3\"")
                                .arg(QLatin1String(helper), text.left(64), name);
}

bool CanUse(const QDomElement& element, const QString& name)
{
    return !element.isNull() && !name.isEmpty();
}

QString IntText(int value)
{
    return QString::number(value);
}

// Parses an integer attribute of a composite element; logs a present but malformed text.
bool ParseInt(const char* helper, const QDomElement& element, const QString& name, int& value)
{
    const QString text = element.attribute(name);
    bool ok = false;
    // A failed toInt yields 0, so value is overwritten even when the result is false; a caller's
    // default does not survive. A missing attribute reads as empty text and fails without a log
    // line.
    value = text.toInt(&ok);
    if (!ok && !text.isEmpty()) {
        LogMalformed(helper, name, text);
    }
    return ok;
}

bool ParseDouble(const char* helper, const QDomElement& element, const QString& name, double& value)
{
    const QString text = element.attribute(name);
    // XmlParseDouble leaves its output alone on failure, so the zero is set first to give the same
    // outcome as ParseInt.
    value = 0.0;
    const bool ok = XmlParseDouble(text, value);
    if (!ok && !text.isEmpty()) {
        LogMalformed(helper, name, text);
    }
    return ok;
}

// A flag inside a composite element: a non-zero integer is true; anything else is false.
bool ParseFlag(const QDomElement& element, const QString& name)
{
    // A failed toInt gives 0, so "2" and "-1" are true while "true", empty text and a missing
    // attribute are false, with nothing logged.
    return element.attribute(name).toInt() != 0;
}

QString FlagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The range is tested before rounding
// because lround has no defined result for values that do not fit; on failure result keeps its
// value.
bool ToInt(double value, int& result)
{
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max()) {
        return false;
    }
    result = static_cast<int>(std::lround(value));
    return true;
}

bool WriteCheckedItems(QDomElement& target, const CheckedNames& names)
{
    // New elements must come from the document that owns the target. The handle shares that
    // document, so nothing is copied.
    QDomDocument document = target.ownerDocument();
    for (int position = 0; position < names.mNames.size(); ++position) {
        QDomElement item = document.createElement(CheckedItemElement);
        item.setAttribute(XmlNameAttribute, names.mNames.at(position));
        item.setAttribute(XmlIndexAttribute, IntText(position));
        item.setAttribute(IsCheckedAttribute, FlagText(names.IsChecked(position)));
        target.appendChild(item);
    }
    // There is no failure path; the constant result lets the public writers return this call
    // directly.
    return true;
}

// Adds to what names already holds: names are appended in document order, while each mark goes to
// the position stored in its item. The two agree for a list from WriteCheckedItems only when names
// starts empty, so a caller that wants a replacement must clear it first.
void ReadCheckedItems(const QDomElement& source, CheckedNames& names)
{
    for (QDomElement item = source.firstChildElement(CheckedItemElement); !item.isNull();
         item = item.nextSiblingElement(CheckedItemElement)) {
        int index = 0;
        ParseInt("XmlReadCheckedNames", item, XmlIndexAttribute, index);
        names.mChecked[index] = ParseFlag(item, IsCheckedAttribute);
        names.mNames.append(item.attribute(XmlNameAttribute));
    }
}

} // namespace

// Without a format or precision to_chars writes the shortest text that parses back to exactly the
// same double, whatever the locale: 0.1 becomes "0.1". That text is far shorter than the buffer,
// so the error code needs no test. No terminator is written, hence the length taken from the end
// pointer.
QString XmlDoubleText(double value)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Changes value only on success. " +1.5 " gives 1.5, while "+-1", "1,5" and "12px" are refused.
// The texts "inf" and "nan" are accepted by the standard conversion, so a caller that needs a
// finite number must test for it, as ToInt does.
bool XmlParseDouble(const QString& text, double& value)
{
    QByteArray latin = text.trimmed().toLatin1();
    // The standard conversion takes a minus but no plus: one plus goes, and no sign may follow it.
    if (latin.startsWith('+')) {
        latin.remove(0, 1);
        if (latin.startsWith('-') || latin.startsWith('+')) {
            return false;
        }
    }
    if (latin.isEmpty() || latin.size() > 1024) {
        return false;
    }
    double parsed = 0.0;
    const char* end = latin.constData() + latin.size();
    // The conversion stops at the first character it cannot use and still reports success, so only
    // an end pointer at the end of the text proves that all of it was a number.
    const std::from_chars_result result = std::from_chars(latin.constData(), end, parsed);
    // Out-of-range texts from older files ("1e999") are malformed, not infinite.
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

namespace {

// The shared path of the three AttributeOr functions: trims the text, lets parse set read, and
// picks the value or the fallback. A null element, a missing attribute and a malformed text all
// end in the fallback. The optional ok is the only way to tell a fallback from an equal value that
// was really stored.
template <typename Number, typename Parse>
Number NumberAttributeOr(
    const QDomElement& element, const QString& name, Number fallback, bool* ok, Parse parse)
{
    bool read = false;
    const Number value = parse(element.attribute(name).trimmed(), read);
    if (ok) {
        *ok = read;
    }
    return read ? value : fallback;
}

} // namespace

// A number outside the int range counts as unreadable: "2147483648" gives the fallback, not a
// wrapped value.
int XmlIntAttributeOr(const QDomElement& element, const QString& name, int fallback, bool* ok)
{
    return NumberAttributeOr(
        element, name, fallback, ok, [](const QString& text, bool& read) { return text.toInt(&read); });
}

// A negative text such as "-1" does not parse as unsigned and gives the fallback.
unsigned int XmlUIntAttributeOr(
    const QDomElement& element, const QString& name, unsigned int fallback, bool* ok)
{
    return NumberAttributeOr(
        element, name, fallback, ok, [](const QString& text, bool& read) { return text.toUInt(&read); });
}

double XmlDoubleAttributeOr(const QDomElement& element, const QString& name, double fallback, bool* ok)
{
    return NumberAttributeOr(element, name, fallback, ok, [](const QString& text, bool& read) {
        double value = 0.0;
        read = XmlParseDouble(text, value);
        return value;
    });
}

// False means missing or empty, and value is then untouched. A malformed text is logged, sets
// value to false and still returns true, unlike XmlBoolAttributeOr, which keeps its fallback.
bool XmlReadBoolAttribute(const QDomElement& element, const QString& name, bool& value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    const QString text = element.attribute(name);
    if (text.isEmpty()) {
        return false;
    }
    value = text == XmlTrueText || text == QLatin1String("1");
    if (!value && text != XmlFalseText && text != QLatin1String("0")) {
        LogMalformed("XmlReadBoolAttribute", name, text);
    }
    return true;
}

bool XmlWriteBoolAttribute(const QDomElement& element, const QString& name, bool value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    // A QDomElement is a handle to a shared node, so setting the attribute through a temporary
    // copy changes the caller's element although the parameter is const. The other attribute
    // writers rely on the same thing.
    QDomElement(element).setAttribute(name, value ? XmlTrueText : XmlFalseText);
    return true;
}

bool XmlReadIntAttribute(const QDomElement& element, const QString& name, int& value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    const QString text = element.attribute(name);
    bool ok = false;
    // Parsed into a local because toInt gives 0 on failure; value keeps the caller's default
    // unless the whole text is an int.
    const int parsed = text.toInt(&ok);
    if (!ok) {
        if (!text.isEmpty()) {
            LogMalformed("XmlReadIntAttribute", name, text);
        }
        return false;
    }
    value = parsed;
    return true;
}

bool XmlWriteIntAttribute(const QDomElement& element, const QString& name, int value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    QDomElement(element).setAttribute(name, IntText(value));
    return true;
}

// Follows XmlReadIntAttribute, leaving value alone on failure, but accepts numbers up to
// 4294967295 and refuses negative ones.
bool XmlReadUIntAttribute(const QDomElement& element, const QString& name, unsigned int& value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    const QString text = element.attribute(name);
    bool ok = false;
    const unsigned int parsed = text.toUInt(&ok);
    if (!ok) {
        if (!text.isEmpty()) {
            LogMalformed("XmlReadUIntAttribute", name, text);
        }
        return false;
    }
    value = parsed;
    return true;
}

bool XmlWriteUIntAttribute(const QDomElement& element, const QString& name, unsigned int value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    // IntText takes an int and would turn values above 2147483647 negative, so the unsigned
    // overload is called here.
    QDomElement(element).setAttribute(name, QString::number(value));
    return true;
}

// Missing or empty text leaves value as it was, but a malformed one sets it to 0, unlike the
// integer readers. A caller that wants its default back after false must restore it.
bool XmlReadDoubleAttribute(const QDomElement& element, const QString& name, double& value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    const QString text = element.attribute(name);
    if (text.isEmpty()) {
        return false;
    }
    if (!XmlParseDouble(text, value)) {
        LogMalformed("XmlReadDoubleAttribute", name, text);
        value = 0.0;
        return false;
    }
    return true;
}

bool XmlWriteDoubleAttribute(const QDomElement& element, const QString& name, double value)
{
    if (!CanUse(element, name)) {
        return false;
    }
    QDomElement(element).setAttribute(name, XmlDoubleText(value));
    return true;
}

// With an empty name the element itself is the target; otherwise a new child is appended on each
// call, even when one of that name exists. Readers take the first match, so writing a name twice
// into one element leaves the older values in effect.
QDomElement XmlTargetElement(const QDomElement& element, const QString& name)
{
    if (element.isNull()) {
        return QDomElement();
    }
    if (name.isEmpty()) {
        return element;
    }
    QDomElement child = element.ownerDocument().createElement(name);
    QDomElement(element).appendChild(child);
    return child;
}

// An empty name gives a null element here, not the element itself as in XmlTargetElement. Values
// written with an empty name are therefore read back through the parent, using the element's own
// name.
QDomElement XmlSourceElement(const QDomElement& element, const QString& name)
{
    if (element.isNull() || name.isEmpty()) {
        return QDomElement();
    }
    return element.firstChildElement(name);
}

// Lets a loader accept either its own element or the parent holding it: the child is preferred,
// and given is returned when no such child exists.
QDomElement XmlOwnElement(const QDomElement& given, const QString& name)
{
    const QDomElement own = XmlSourceElement(given, name);
    return own.isNull() ? given : own;
}

// True means that the child exists, not that its number was readable; a missing or malformed index
// still returns true and sets index to 0. Only a missing child leaves index alone.
bool XmlReadIntElement(const QDomElement& element, const QString& name, int& index)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    ParseInt("XmlReadIntElement", source, XmlIndexAttribute, index);
    return true;
}

bool XmlWriteIntElement(const QDomElement& element, const QString& name, int index)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlIndexAttribute, IntText(index));
    return true;
}

// Reports success by the presence of the child, as XmlReadIntElement does; enabled and index are
// then both overwritten, with false and 0 for unreadable texts.
bool XmlReadFlaggedIntElement(const QDomElement& element, const QString& name, bool& enabled, int& index)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    enabled = ParseFlag(source, XmlEnabledAttribute);
    ParseInt("XmlReadFlaggedIntElement", source, XmlIndexAttribute, index);
    return true;
}

bool XmlWriteFlaggedIntElement(const QDomElement& element, const QString& name, bool enabled, int index)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlEnabledAttribute, FlagText(enabled));
    target.setAttribute(XmlIndexAttribute, IntText(index));
    return true;
}

// Stores the axes one at a time. When x fails, x becomes 0 and y keeps its old value; when only y
// fails, the new x stays and y becomes 0.
bool XmlReadPointElement(const QDomElement& element, const QString& name, QPointF& point)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    double value = 0.0;
    const bool xOk = ParseDouble("XmlReadPointElement", source, XmlXAttribute, value);
    point.setX(value);
    if (!xOk) {
        return false;
    }
    const bool yOk = ParseDouble("XmlReadPointElement", source, XmlYAttribute, value);
    point.setY(value);
    return yOk;
}

// Coordinates are read as doubles and rounded, so elements from XmlWritePointElement can be read
// too: "12.6" gives 13. A value outside the int range, such as "3000000000", fails without a log
// line.
bool XmlReadIntPointElement(const QDomElement& element, const QString& name, QPoint& point)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    // A failing axis is set to 0 and ends the loop, so a bad x leaves the old y in place.
    for (int axis = 0; axis < 2; ++axis) {
        const QString& attribute = axis == 0 ? XmlXAttribute : XmlYAttribute;
        double value = 0.0;
        int coordinate = 0;
        const bool ok
            = ParseDouble("XmlReadIntPointElement", source, attribute, value) && ToInt(value, coordinate);
        (axis == 0 ? point.rx() : point.ry()) = coordinate;
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool XmlWritePointElement(const QDomElement& element, const QString& name, const QPointF& point)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlXAttribute, XmlDoubleText(point.x()));
    target.setAttribute(XmlYAttribute, XmlDoubleText(point.y()));
    return true;
}

// All or nothing: the four values go into locals, and line changes only when each one parsed.
// Evaluation stops at the first failure, so at most one malformed value is logged per call.
bool XmlReadLineElement(const QDomElement& element, const QString& name, QLineF& line)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (!ParseDouble("XmlReadLineElement", source, X1Attribute, x1)
        || !ParseDouble("XmlReadLineElement", source, Y1Attribute, y1)
        || !ParseDouble("XmlReadLineElement", source, X2Attribute, x2)
        || !ParseDouble("XmlReadLineElement", source, Y2Attribute, y2)) {
        return false;
    }
    line = QLineF(x1, y1, x2, y2);
    return true;
}

bool XmlWriteLineElement(const QDomElement& element, const QString& name, const QLineF& line)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(X1Attribute, XmlDoubleText(line.x1()));
    target.setAttribute(Y1Attribute, XmlDoubleText(line.y1()));
    target.setAttribute(X2Attribute, XmlDoubleText(line.x2()));
    target.setAttribute(Y2Attribute, XmlDoubleText(line.y2()));
    return true;
}

// Reads left, top, width, height in that order and stops at the first failure. Moving the left or
// top edge keeps the opposite edge fixed, so a partial read also alters the size: from 0, 0, 10,
// 10 a left of 4 with a malformed top leaves 4, 0 with width 6 and height 10.
bool XmlReadRectElement(const QDomElement& element, const QString& name, QRectF& rect)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    // Edges move one by one, as far as the values parse; a complete read stores the values as
    // they stand, since moving an edge is arithmetic that loses a negative zero.
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    bool ok = ParseDouble("XmlReadRectElement", source, XmlLeftAttribute, left);
    rect.setLeft(left);
    if (!ok) {
        return false;
    }
    ok = ParseDouble("XmlReadRectElement", source, XmlTopAttribute, top);
    rect.setTop(top);
    if (!ok) {
        return false;
    }
    ok = ParseDouble("XmlReadRectElement", source, XmlWidthAttribute, width);
    rect.setWidth(width);
    if (!ok) {
        return false;
    }
    ok = ParseDouble("XmlReadRectElement", source, XmlHeightAttribute, height);
    rect.setHeight(height);
    if (ok) {
        rect = QRectF(left, top, width, height);
    }
    return ok;
}

bool XmlWriteRectElement(const QDomElement& element, const QString& name, const QRectF& rect)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlLeftAttribute, XmlDoubleText(rect.left()));
    target.setAttribute(XmlTopAttribute, XmlDoubleText(rect.top()));
    target.setAttribute(XmlWidthAttribute, XmlDoubleText(rect.width()));
    target.setAttribute(XmlHeightAttribute, XmlDoubleText(rect.height()));
    return true;
}

// A failed width becomes 0 and leaves the height as it was; a failed height becomes 0 beside the
// new width.
bool XmlReadSizeElement(const QDomElement& element, const QString& name, QSizeF& size)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    double value = 0.0;
    const bool widthOk = ParseDouble("XmlReadSizeElement", source, XmlWidthAttribute, value);
    size.setWidth(value);
    if (!widthOk) {
        return false;
    }
    const bool heightOk = ParseDouble("XmlReadSizeElement", source, XmlHeightAttribute, value);
    size.setHeight(value);
    return heightOk;
}

bool XmlWriteSizeElement(const QDomElement& element, const QString& name, const QSizeF& size)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlWidthAttribute, XmlDoubleText(size.width()));
    target.setAttribute(XmlHeightAttribute, XmlDoubleText(size.height()));
    return true;
}

// Takes whole numbers only: "12.0" is malformed here, although XmlReadIntPointElement would accept
// it. Failures leave the same partial result as in XmlReadSizeElement.
bool XmlReadIntSizeElement(const QDomElement& element, const QString& name, QSize& size)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    int value = 0;
    const bool widthOk = ParseInt("XmlReadIntSizeElement", source, XmlWidthAttribute, value);
    size.setWidth(value);
    if (!widthOk) {
        return false;
    }
    const bool heightOk = ParseInt("XmlReadIntSizeElement", source, XmlHeightAttribute, value);
    size.setHeight(value);
    return heightOk;
}

bool XmlWriteIntSizeElement(const QDomElement& element, const QString& name, const QSize& size)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(XmlWidthAttribute, IntText(size.width()));
    target.setAttribute(XmlHeightAttribute, IntText(size.height()));
    return true;
}

bool XmlReadPointList(const QDomElement& container, const QString& name, QVector<QPointF>& points)
{
    // Cleared before the checks, so the caller's old points are gone even when the container is
    // null.
    points.clear();
    if (container.isNull() || name.isEmpty()) {
        return false;
    }
    for (QDomElement item = container.firstChildElement(name); !item.isNull();
         item = item.nextSiblingElement(name)) {
        double x = 0.0;
        double y = 0.0;
        // A malformed item ends the read but the points before it stay in the list: a bad third
        // item returns false with two points. A container without matching items returns true with
        // an empty list.
        if (!ParseDouble("XmlReadPointList", item, XmlXAttribute, x)
            || !ParseDouble("XmlReadPointList", item, XmlYAttribute, y)) {
            return false;
        }
        points.append(QPointF(x, y));
    }
    return true;
}

// Appends to names through ReadCheckedItems; the stored number of names is not consulted, the
// items present decide.
bool XmlReadCheckedNames(const QDomElement& element, const QString& name, CheckedNames& names)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    ReadCheckedItems(source, names);
    return true;
}

bool XmlWriteCheckedNames(const QDomElement& element, const QString& name, const CheckedNames& names)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(NumberOfNamesAttribute, IntText(names.mNames.size()));
    return WriteCheckedItems(target, names);
}

// The flag is replaced while the items are appended, so a reused list needs its names and marks
// cleared first.
bool XmlReadCheckedNameList(const QDomElement& element, const QString& name, CheckedNameList& list)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull()) {
        return false;
    }
    list.mEnabled = ParseFlag(source, XmlEnabledAttribute);
    ReadCheckedItems(source, list);
    return true;
}

// Same layout as XmlWriteCheckedNames plus the enabled flag, so XmlReadCheckedNames can read this
// element too and merely ignores the flag.
bool XmlWriteCheckedNameList(const QDomElement& element, const QString& name, const CheckedNameList& list)
{
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull()) {
        return false;
    }
    target.setAttribute(NumberOfNamesAttribute, IntText(list.mNames.size()));
    target.setAttribute(XmlEnabledAttribute, FlagText(list.mEnabled));
    return WriteCheckedItems(target, list);
}
