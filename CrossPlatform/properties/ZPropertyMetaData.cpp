/*
 * Collects a property's display settings as texts in one map and turns the record into XML. The
 * typed setters format their value and pass it through SetAttribute, which refuses empty texts;
 * signal and slot pairs go to a separate list. ToXml first tries PlainXml, which writes simple
 * records directly, and falls back to QXmlStreamWriter with name checks for the rest. The first
 * valid text is kept in mXml, so setters have to run before ToXml. Category levels are joined by a
 * surrogate code unit in memory and encoded on the way out.
 */
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QDebug>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// The shortest text that reads back to the same number.
QString ShortestText(double value)
{
    return QVariant(value).toString();
}

// Rounds to six significant digits and may switch to exponent form: 0.1234567 gives "0.123457" and
// 1234567 gives "1.23457e+06".
QString SixDigitText(double value)
{
    return QString::number(value, 'g', 6);
}

// Whether the lower bound lies above the upper one by more than one part in 10^12.
bool ExceedsClearly(double lower, double upper)
{
    // The tolerance grows with the larger magnitude, so rounding noise passes: 0.1 + 0.2 exceeds
    // 0.3 by about 6e-17, far below the allowed 3e-13. A NaN bound makes the comparison false.
    return lower - upper > 1e-12 * std::max(std::fabs(lower), std::fabs(upper));
}

// The same code unit begins a surrogate pair (a character of its own) when a low one follows.
bool IsCategorySeparatorAt(const QString& text, int i)
{
    // The index must lie inside the text. A separator as the last unit has no follower and still
    // counts; 0xD83D followed by 0xDE00 is one emoji and does not.
    return text.at(i).unicode() == ZPropertyMetaData::CategorySeparator
        && !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
}

// A name every XML reader takes as it is: an ASCII letter or underscore, then letters, digits, '_',
// '-' or '.'.
bool IsPlainXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        // A digit, '-' or '.' is refused in first place only: "a9" passes, "9a" does not. A colon
        // or a non-ASCII letter also ends here and is left to the parser in IsXmlName.
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

// The writer does not check names: another name is tried as an element of its own, which must read
// back as one element of exactly that name.
bool IsXmlName(const QString& name)
{
    if (IsPlainXmlName(name))
        return true;
    // Comparing the name read back catches text that parses but means something else: "a b='1'"
    // gives a valid element, yet its name is "a".
    QXmlStreamReader reader(QLatin1Char('<') + name + QLatin1String("/>"));
    // Without this a name with a prefix, such as "a:b", would fail for its undeclared namespace.
    reader.setNamespaceProcessing(false);
    QString first;
    while (!reader.atEnd()) {
        // The loop runs on after the first element, because an error behind it, such as a second
        // root element, must also refuse the name.
        if (reader.readNext() == QXmlStreamReader::StartElement && first.isNull())
            first = reader.qualifiedName().toString();
    }
    return !reader.hasError() && first == name;
}

// Appends the text as the stream writer writes it, escaping the same characters; false for a character
// the writer treats otherwise (refuses, or writes as a reference).
bool AppendAsWriterDoes(QString& out, const QString& text, bool attribute)
{
    // Output is appended as the loop goes, so after a false result the text holds a partial value
    // and the caller has to discard it.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'<')
            out += QLatin1String("&lt;");
        else if (u == u'>')
            out += QLatin1String("&gt;");
        else if (u == u'&')
            out += QLatin1String("&amp;");
        else if (u == u'"')
            out += QLatin1String("&quot;");
        else if ((u < 0x20 && (attribute || (u != u'\t' && u != u'\n' && u != u'\r')))
            || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            return false;
        else
            out += c;
    }
    return true;
}

} // namespace

QString ZPropertyMetaData::EncodeForXml(QString text)
{
    // One unit replaces one unit, so length and index stay right while the copy is changed in
    // place. The unit that begins an emoji is kept, as changing it would leave half a character.
    for (int i = 0; i < text.size(); ++i) {
        if (IsCategorySeparatorAt(text, i))
            text[i] = QChar(CategoryXmlSeparator);
    }
    return text;
}

QStringList ZPropertyMetaData::SplitCategory(const QString& category)
{
    QStringList levels;
    int start = 0;
    // With separators S, "A", S, "B" gives "A" and "B". A level may begin with an emoji: in S,
    // 0xD83D, 0xDE00 the first unit is followed by a high surrogate and splits, the second by a
    // low one and does not.
    for (int i = 0; i < category.size(); ++i) {
        if (!IsCategorySeparatorAt(category, i))
            continue;
        levels << category.mid(start, i - start);
        start = i + 1;
    }
    // The rest after the last separator is added even when empty, so the result has at least one
    // level; an empty category gives one empty level.
    levels << category.mid(start);
    return levels;
}

QString ZPropertyMetaData::DecodeFromXml(QString text)
{
    // No look at the following unit is needed here: EncodeForXml leaves emoji pairs as they are,
    // so they hold nothing to turn back.
    return text.replace(QChar(CategoryXmlSeparator), QChar(CategorySeparator));
}

ZPropertyMetaData::ZPropertyMetaData(const QString& propertyName)
    : mName(propertyName)
{
}

bool ZPropertyMetaData::SetAttribute(const QString& name, const QString& value)
{
    // An earlier value under the same name survives an empty one, so a setter can replace an
    // attribute but not clear it.
    if (value.isEmpty())
        return false;
    mAttributes.insert(name, value);
    return true;
}

void ZPropertyMetaData::SetFlag(const QString& name, bool value)
{
    // False is stored as a text of its own, which keeps "switched off" apart from "never set",
    // where GetAttribute gives an empty string.
    SetAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ZPropertyMetaData::SetNumber(const QString& name, int value)
{
    SetAttribute(name, QString::number(value));
}

void ZPropertyMetaData::SetDisplayName(const QString& text)
{
    SetAttribute(QStringLiteral("displayName"), text);
}

void ZPropertyMetaData::SetToolTip(const QString& text)
{
    SetAttribute(QStringLiteral("toolTip"), text);
}

void ZPropertyMetaData::SetStatus(const QString& text)
{
    SetAttribute(QStringLiteral("status"), text);
}

void ZPropertyMetaData::SetWhatsThis(const QString& text)
{
    SetAttribute(QStringLiteral("whatsThis"), text);
}

void ZPropertyMetaData::SetCategory(const QString& text)
{
    // Replaces the whole path, including levels added by AppendCategory, so it has to come before
    // them.
    SetAttribute(QStringLiteral("Category"), text);
}

void ZPropertyMetaData::AppendCategory(const QString& subCategory)
{
    const QString name = QStringLiteral("Category");
    // The separator is added even when no category is set yet; the path then starts with an empty
    // level, and SplitCategory gives "" and the sub-category. The joined text is never empty, so
    // an empty sub-category is stored as an empty last level.
    SetAttribute(name, mAttributes.value(name) + QChar(CategorySeparator) + subCategory);
}

void ZPropertyMetaData::SetStateDisplayName(const QString& text)
{
    SetAttribute(QStringLiteral("StateDisplayName"), text);
}

void ZPropertyMetaData::SetListDisplayName(const QString& text)
{
    SetAttribute(QStringLiteral("ListDisplayName"), text);
}

void ZPropertyMetaData::SetIcon(const QString& fileName)
{
    SetAttribute(QStringLiteral("icon"), fileName);
}

void ZPropertyMetaData::SetSuffix(const QString& text)
{
    SetAttribute(QStringLiteral("suffix"), text);
}

void ZPropertyMetaData::SetRx(const QString& pattern)
{
    SetAttribute(QStringLiteral("rx"), pattern);
}

void ZPropertyMetaData::SetFileDialogFilters(const QString& filters)
{
    SetAttribute(QStringLiteral("fileDialogFilters"), filters);
}

void ZPropertyMetaData::SetEnabled(bool value)
{
    SetFlag(QStringLiteral("enabled"), value);
}

void ZPropertyMetaData::SetVisible(bool value)
{
    SetFlag(QStringLiteral("visible"), value);
}

void ZPropertyMetaData::SetCheckable(bool value)
{
    SetFlag(QStringLiteral("checkable"), value);
}

void ZPropertyMetaData::SetIsTopLevelItem(bool value)
{
    SetFlag(QStringLiteral("IsTopLevelItem"), value);
}

void ZPropertyMetaData::SetEnumsAsButtonGroup(bool value)
{
    SetFlag(QStringLiteral("enumsAsButtonGroup"), value);
}

void ZPropertyMetaData::SetEnumsInCombo(bool value)
{
    SetFlag(QStringLiteral("enumsInCombo"), value);
}

void ZPropertyMetaData::SetSplitButton(bool value)
{
    SetFlag(QStringLiteral("splitButton"), value);
}

void ZPropertyMetaData::SetShowDisplayName(bool value)
{
    SetFlag(QStringLiteral("showDisplayName"), value);
}

void ZPropertyMetaData::SetShowIconText(bool value)
{
    SetFlag(QStringLiteral("showIconText"), value);
}

void ZPropertyMetaData::SetUserControlledUndoCommand(bool value)
{
    SetFlag(QStringLiteral("UserControlledUndoCommand"), value);
}

void ZPropertyMetaData::SetToolBarSeparatorBefore(bool value)
{
    SetFlag(QStringLiteral("toolBarSeparatorBefore"), value);
}

void ZPropertyMetaData::SetToolBarSeparatorAfter(bool value)
{
    SetFlag(QStringLiteral("toolBarSeparatorAfter"), value);
}

void ZPropertyMetaData::SetMenuSeparatorBefore(bool value)
{
    SetFlag(QStringLiteral("menuSeparatorBefore"), value);
}

void ZPropertyMetaData::SetMenuSeperatorAfter(bool value)
{
    SetFlag(QStringLiteral("menuSeperatorAfter"), value);
}

void ZPropertyMetaData::SetPersistMenu(bool value)
{
    SetFlag(QStringLiteral("persistMenu"), value);
}

void ZPropertyMetaData::SetStateButtonTriggersMenu(bool value)
{
    SetFlag(QStringLiteral("stateButtonTriggersMenu"), value);
}

void ZPropertyMetaData::SetListClosesOnTick(bool value)
{
    SetFlag(QStringLiteral("listClosesOnTick"), value);
}

void ZPropertyMetaData::SetSliderValuesAreTime(bool value)
{
    SetFlag(QStringLiteral("sliderValuesAreTime"), value);
}

void ZPropertyMetaData::SetShowSliderValue(bool value)
{
    SetFlag(QStringLiteral("showSliderValue"), value);
}

void ZPropertyMetaData::SetShowHWTriggerMeasurement(bool value)
{
    SetFlag(QStringLiteral("showHWTriggerMeasurement"), value);
}

void ZPropertyMetaData::SetShowUEDMeasurement(bool value)
{
    SetFlag(QStringLiteral("showUEDMeasurement"), value);
}

void ZPropertyMetaData::SetStringAsDouble(bool value)
{
    SetFlag(QStringLiteral("stringAsDouble"), value);
}

void ZPropertyMetaData::SetFacing(int value)
{
    SetNumber(QStringLiteral("facing"), value);
}

void ZPropertyMetaData::SetLevel(int value)
{
    SetNumber(QStringLiteral("level"), value);
}

void ZPropertyMetaData::SetPropertyGroupID(int value)
{
    SetNumber(QStringLiteral("propertyGroupID"), value);
}

void ZPropertyMetaData::SetMinWidgetWidth(int pixels)
{
    SetNumber(QStringLiteral("minWidgetWidth"), pixels);
}

void ZPropertyMetaData::SetMaxWidgetWidth(int pixels)
{
    SetNumber(QStringLiteral("maxWidgetWidth"), pixels);
}

void ZPropertyMetaData::SetMinWidgetHeight(int pixels)
{
    SetNumber(QStringLiteral("minWidgetHeight"), pixels);
}

void ZPropertyMetaData::SetMaxWidgetHeight(int pixels)
{
    SetNumber(QStringLiteral("maxWidgetHeight"), pixels);
}

void ZPropertyMetaData::SetDecimals(int decimals)
{
    SetNumber(QStringLiteral("decimals"), decimals);
}

void ZPropertyMetaData::SetFileDialogOptions(int options)
{
    SetNumber(QStringLiteral("fileDialogOptions"), options);
}

void ZPropertyMetaData::SetEnumIcons(const QStringList& fileNames)
{
    QString text;
    // The tab ends a name rather than standing between two, so empty names keep their place:
    // "a.png" and "" give "a.png", tab, tab. A list of one empty name gives a single tab and is
    // stored, unlike an empty list.
    for (const QString& name : fileNames)
        text += name + QLatin1Char('\t');
    SetAttribute(QStringLiteral("enumIcons"), text);
}

void ZPropertyMetaData::SetIntRange(int minimum, int maximum, int singleStep)
{
    // The range setters share the names "minimum" and "maximum", so the last one called decides
    // both the values and their format.
    SetNumber(QStringLiteral("minimum"), minimum);
    SetNumber(QStringLiteral("maximum"), maximum);
    SetNumber(QStringLiteral("singleStep"), singleStep);
    if (minimum > maximum)
        qDebug() << "Bad int range. min=" << minimum << ", max=" << maximum;
}

void ZPropertyMetaData::SetIntRangeWithStrings(
    const QString& lowerText, const QString& upperText, int minimum, int maximum, int singleStep)
{
    // An empty text stores nothing and leaves any earlier string in place; the numeric range is
    // set regardless.
    SetAttribute(QStringLiteral("rangeLowerString"), lowerText);
    SetAttribute(QStringLiteral("rangeUpperString"), upperText);
    SetIntRange(minimum, maximum, singleStep);
}

void ZPropertyMetaData::SetDoubleRange(double minimum, double maximum, int precision, int exponent)
{
    // The bounds keep their full value, since rounding could move a limit. The step is not
    // touched, so one stored by an earlier call stays.
    SetAttribute(QStringLiteral("minimum"), ShortestText(minimum));
    SetAttribute(QStringLiteral("maximum"), ShortestText(maximum));
    SetNumber(QStringLiteral("precision"), precision);
    SetNumber(QStringLiteral("exponent"), exponent);
    // Written so that a NaN bound logs too.
    if (!(minimum <= maximum))
        qDebug() << "Bad QDouble range. min=" << minimum << ", max=" << maximum;
}

void ZPropertyMetaData::SetDoubleRangeWithStep(
    double minimum, double maximum, double singleStep, int precision, int exponent)
{
    // The step is rounded to six digits while the bounds are not: 0.12345678 is stored as
    // "0.123457".
    SetAttribute(QStringLiteral("singleStep"), SixDigitText(singleStep));
    SetDoubleRange(minimum, maximum, precision, exponent);
}

void ZPropertyMetaData::SetSizeRange(const QSize& minimum, const QSize& maximum)
{
    // Width comes first, then height: 640 by 480 becomes "640,480".
    const auto text = [](const QSize& size) {
        return QString::number(size.width()) + QLatin1Char(',') + QString::number(size.height());
    };
    SetAttribute(QStringLiteral("minimum"), text(minimum));
    SetAttribute(QStringLiteral("maximum"), text(maximum));
    // One dimension in the wrong order is enough for the log line; equal bounds pass.
    if (minimum.width() > maximum.width() || minimum.height() > maximum.height())
        qDebug() << "Bad QSize range. min=" << minimum << ", max=" << maximum;
}

void ZPropertyMetaData::SetSizeFRange(const QSizeF& minimum, const QSizeF& maximum, int decimals)
{
    // QString::number writes a point as the decimal mark whatever the system locale, so the comma
    // can only be the divider between width and height.
    const auto text = [](const QSizeF& size) {
        return SixDigitText(size.width()) + QLatin1Char(',') + SixDigitText(size.height());
    };
    SetAttribute(QStringLiteral("minimum"), text(minimum));
    SetAttribute(QStringLiteral("maximum"), text(maximum));
    SetDecimals(decimals);
    // The unrounded sizes are compared, with a tolerance, so bounds that differ only by
    // calculation noise are not logged.
    if (ExceedsClearly(minimum.width(), maximum.width())
        || ExceedsClearly(minimum.height(), maximum.height()))
        qDebug() << "Bad QSizeF range. min=" << minimum << ", max=" << maximum;
}

void ZPropertyMetaData::SetConstraint(const QRectF& rect, int decimals)
{
    // The order is x, y, width, height, not two corners: a rectangle at (0.5, 1) sized 10 by 20
    // gives "0.5,1,10,20".
    SetAttribute(QStringLiteral("constraint"),
        QStringList({ ShortestText(rect.x()), ShortestText(rect.y()), ShortestText(rect.width()),
                        ShortestText(rect.height()) })
            .join(QLatin1Char(',')));
    SetDecimals(decimals);
}

void ZPropertyMetaData::SetConstraint(const QRect& rect)
{
    // Uses the same attribute and order as the floating-point overload, so the later call wins. No
    // decimals are written, and a count stored earlier stays.
    SetAttribute(QStringLiteral("constraint"),
        QStringList({ QString::number(rect.x()), QString::number(rect.y()), QString::number(rect.width()),
                        QString::number(rect.height()) })
            .join(QLatin1Char(',')));
}

void ZPropertyMetaData::AddSignalSlotPair(const QString& signal, const QString& slot)
{
    // Pairs keep their order of adding, and duplicates stay. Nothing is refused here, not even
    // empty texts, and one pair alone makes the record count as having content.
    mSignalSlotPairs.append({ signal, slot });
}

QString ZPropertyMetaData::ToXml()
{
    if (!mXml.isEmpty())
        return mXml;
    // An empty record skips the direct path and ends in the "No content" message below.
    if (!mAttributes.isEmpty() || !mSignalSlotPairs.isEmpty()) {
        mXml = PlainXml();
        // An empty result means that a name or text needs the stream writer, not that the record
        // is bad.
        if (!mXml.isEmpty())
            return mXml;
    }
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(mName);
    // The map is sorted by name, so the order of the setter calls does not show in the text.
    // Capitals sort first: "Category" comes before "displayName".
    for (auto it = mAttributes.cbegin(); it != mAttributes.cend(); ++it)
        writer.writeTextElement(it.key(), EncodeForXml(it.value()));
    for (const auto& pair : qAsConst(mSignalSlotPairs)) {
        writer.writeStartElement(QStringLiteral("signalSlotPair"));
        // Pair texts go in as they are; the separator encoding applies to attribute values alone.
        writer.writeAttribute(QStringLiteral("signal"), pair.first);
        writer.writeAttribute(QStringLiteral("slot"), pair.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();

    QString message;
    QString badName;
    if (!IsXmlName(mName))
        badName = mName;
    // Stops at the first bad name, which is the one the message reports.
    for (auto it = mAttributes.cbegin(); badName.isNull() && it != mAttributes.cend(); ++it) {
        if (!IsXmlName(it.key()))
            badName = it.key();
    }
    // The writer drops a character XML cannot carry and says so; the text then lies about the record.
    if (writer.hasError())
        message = QStringLiteral("a value holds a character that XML cannot carry");
    else if (!badName.isNull())
        message = QStringLiteral("\"%1\" is no element name").arg(badName);
    // The writer escapes every text and value: the content is the root's child elements.
    else if (!mAttributes.isEmpty() || !mSignalSlotPairs.isEmpty())
        mXml = text;
    else
        message = QStringLiteral("No content");
    // After a failure mXml stays empty, so a later call builds the text again and can succeed once
    // the record has changed.
    if (mXml.isEmpty())
        qDebug().noquote() << QStringLiteral("Bad XML: ") + message;
    return mXml;
}

QString ZPropertyMetaData::PlainXml() const
{
    // The stream writer's exact text for a record of plain names and texts, without its per-character
    // writing and the name checks, which plain names pass.
    if (!IsPlainXmlName(mName))
        return QString();
    QString text;
    // A size estimate to save reallocations, not a limit: three attributes and one pair reserve 64
    // + 48 * 4 = 256 characters.
    text.reserve(64 + 48 * (mAttributes.size() + mSignalSlotPairs.size()));
    text += QLatin1String("<?xml version=\"1.0\"?>\n<");
    text += mName;
    // The root is opened and closed separately, which matches the stream writer only when it has
    // children. ToXml keeps to this by calling here for records with content.
    text += QLatin1String(">\n");
    for (auto it = mAttributes.cbegin(); it != mAttributes.cend(); ++it) {
        if (!IsPlainXmlName(it.key()))
            return QString();
        text += QLatin1String("    <");
        text += it.key();
        text += QLatin1Char('>');
        // Encoding has to come first: a raw category separator is a surrogate, which
        // AppendAsWriterDoes refuses. Giving up here drops the text built so far, and ToXml starts
        // afresh.
        if (!AppendAsWriterDoes(text, EncodeForXml(it.value()), false))
            return QString();
        text += QLatin1String("</");
        text += it.key();
        text += QLatin1String(">\n");
    }
    for (const auto& pair : mSignalSlotPairs) {
        text += QLatin1String("    <signalSlotPair signal=\"");
        // The attribute mode is stricter: a tab or line break in a signal or slot sends the whole
        // record to the stream writer.
        if (!AppendAsWriterDoes(text, pair.first, true))
            return QString();
        text += QLatin1String("\" slot=\"");
        if (!AppendAsWriterDoes(text, pair.second, true))
            return QString();
        text += QLatin1String("\"/>\n");
    }
    text += QLatin1String("</");
    text += mName;
    text += QLatin1String(">\n");
    return text;
}
