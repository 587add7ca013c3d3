/*
 * Takes property records through their XML text and back: setters fill a record, ToXml writes it,
 * and PropertyUtils or ZMetaDataAttributes read the attributes out again. Qt's own XML classes
 * supply much of the expected side, with QDomDocument showing how a text should read,
 * QXmlStreamWriter the exact characters to write and QXmlStreamReader which names are usable. The
 * table tests build a fresh record or reading for each row, so no row depends on another. Where
 * logging matters, a LogCapture is created before the call that may log, because the number of log
 * lines is tested along with the result.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QDomDocument>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A single UTF-16 unit, the high half of a surrogate pair with no low half of its own. Wrapped in
// a QChar so that it joins strings as a character: Axes, separator, Left is one nested category.
const QChar MetaDataSeparator(ZPropertyMetaData::CategorySeparator);

// XML allows a surrogate only as half of a pair; Qt's own readers do not check it.
bool HasOnlyXmlCharacters(const QString& text)
{
    // A character beyond 16 bits takes two units. At its high half the index skips the low one and
    // the pair passes; a high half at the end or before something else, or a low half met first,
    // makes the text fail.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    return true;
}

struct DocumentReading
{
    // Stays false when the text doesn't parse or has no nodes, and both lists are then empty.
    bool mParsed = false;
    QList<QPair<QString, QString>> mElements;
    // The signal and slot of each signalSlotPair, in document order; an attribute that is absent
    // gives an empty string.
    QList<QPair<QString, QString>> mPairs;
};

// What a parsed document gives for the attributes: the plain reading the stream reading must agree with.
DocumentReading ReadThroughDocument(const QString& propertyName, const QString& xml)
{
    DocumentReading reading;
    QDomDocument document;
    // Without a request for namespace processing the document keeps a prefixed name whole, so
    // plot:Position is not taken for Position.
    reading.mParsed = document.setContent(xml) && document.hasChildNodes();
    if (!reading.mParsed)
        return reading;
    // A root with another name gives a null element here, so the loop doesn't run and the lists
    // stay empty although the text parsed.
    for (QDomElement element = document.firstChildElement(propertyName).firstChildElement();
         !element.isNull(); element = element.nextSiblingElement()) {
        // text() joins the texts of nested elements, so a child's text counts towards its
        // parent's. Decoding follows because the separator stands in the XML as a different
        // character.
        reading.mElements.append({ element.tagName(), ZPropertyMetaData::DecodeFromXml(element.text()) });
        // A pair is listed twice on purpose: as an element with its own text, like the others, and
        // here with its two XML attributes. The stream reading has to fill both lists the same
        // way.
        if (element.tagName() == QLatin1String("signalSlotPair"))
            reading.mPairs.append({ element.attribute("signal"), element.attribute("slot") });
    }
    return reading;
}

// A group of setter calls with the complete set of attributes it should leave behind. The maps are
// compared whole, so an attribute too many fails a row just as a missing one does.
struct SetterCase
{
    const char* mWhat;
    std::function<void(ZPropertyMetaData&)> mSet;
    QMap<QString, QString> mAttributes;
};

// Every setter writes its attribute of the vocabulary in its text form, read back from the XML text.
TEST(ZPropertyMetaDataAttributes, SettersWriteTheVocabularyInItsTextForms)
{
    // Numbers are compared as text, so their format counts. 1.0 / 3.0 as a bound of a double range
    // is 0.3333333333333333, the shortest text that reads back as the same double, while as a step
    // or as part of a floating size it is cut to six digits, 0.333333.
    const SetterCase cases[] = {
        { "texts",
            [](ZPropertyMetaData& m) {
                m.SetStateDisplayName("Auto");
                m.SetListDisplayName("Mode");
                m.SetSuffix(" s");
                m.SetRx("[0-9]+");
                m.SetFileDialogFilters("Images (*.png)");
                m.SetStatus("Shown in the status bar");
                m.SetWhatsThis("Help");
            },
            { { "StateDisplayName", "Auto" }, { "ListDisplayName", "Mode" }, { "suffix", " s" },
                { "rx", "[0-9]+" }, { "fileDialogFilters", "Images (*.png)" },
                { "status", "Shown in the status bar" }, { "whatsThis", "Help" } } },
        { "switches, false ones too",
            [](ZPropertyMetaData& m) {
                m.SetIsTopLevelItem(true);
                // A false switch is stored as the text "false" and not dropped, so it can be told
                // apart from a switch that was never set.
                m.SetEnumsAsButtonGroup(false);
                m.SetEnumsInCombo(true);
                m.SetSplitButton(true);
                m.SetShowDisplayName(false);
                m.SetShowIconText(true);
                m.SetPersistMenu(true);
                m.SetStateButtonTriggersMenu(false);
                m.SetListClosesOnTick(true);
                m.SetSliderValuesAreTime(true);
                m.SetShowSliderValue(true);
                m.SetShowHWTriggerMeasurement(false);
                m.SetShowUEDMeasurement(true);
                m.SetStringAsDouble(true);
                m.SetVisible(false);
                m.SetCheckable(true);
                m.SetToolBarSeparatorAfter(true);
                m.SetMenuSeperatorAfter(false);
            },
            { { "IsTopLevelItem", "true" }, { "enumsAsButtonGroup", "false" }, { "enumsInCombo", "true" },
                { "splitButton", "true" }, { "showDisplayName", "false" }, { "showIconText", "true" },
                { "persistMenu", "true" }, { "stateButtonTriggersMenu", "false" },
                { "listClosesOnTick", "true" }, { "sliderValuesAreTime", "true" },
                { "showSliderValue", "true" }, { "showHWTriggerMeasurement", "false" },
                { "showUEDMeasurement", "true" }, { "stringAsDouble", "true" }, { "visible", "false" },
                { "checkable", "true" }, { "toolBarSeparatorAfter", "true" },
                { "menuSeperatorAfter", "false" } } },
        { "whole numbers",
            [](ZPropertyMetaData& m) {
                m.SetLevel(2);
                // Negative numbers are ordinary values here: -1 is written as it is and doesn't
                // mean that the attribute is left out.
                m.SetPropertyGroupID(-1);
                m.SetMinWidgetWidth(40);
                m.SetMaxWidgetWidth(200);
                m.SetMinWidgetHeight(10);
                m.SetMaxWidgetHeight(30);
                m.SetDecimals(3);
                m.SetFileDialogOptions(65);
            },
            { { "level", "2" }, { "propertyGroupID", "-1" }, { "minWidgetWidth", "40" },
                { "maxWidgetWidth", "200" }, { "minWidgetHeight", "10" }, { "maxWidgetHeight", "30" },
                { "decimals", "3" }, { "fileDialogOptions", "65" } } },
        { "icons each followed by a tab",
            [](ZPropertyMetaData& m) {
                // The tab ends an entry and doesn't stand between entries: two icons give two
                // tabs, and splitting the text at tabs gives an empty last piece.
                m.SetEnumIcons({ "a.ico", "b.ico" });
            },
            { { "enumIcons", "a.ico\tb.ico\t" } } },
        { "an empty icon list stores nothing",
            [](ZPropertyMetaData& m) {
                m.SetEnumIcons({});
                // Gives the record something to write. With the empty icon list alone it would
                // have no attributes, and such a record yields no XML.
                m.SetFacing(1);
            },
            { { "facing", "1" } } },
        { "categories appended",
            [](ZPropertyMetaData& m) {
                // The separator goes in front of the text even when there is no category yet, so
                // the result starts with one: separator, Axes, separator, Left.
                m.AppendCategory("Axes");
                m.AppendCategory("Left");
            },
            { { "Category", QString(MetaDataSeparator) + "Axes" + MetaDataSeparator + "Left" } } },
        { "integer range with texts",
            [](ZPropertyMetaData& m) { m.SetIntRangeWithStrings("Low", "High", -5, 5, 1); },
            { { "rangeLowerString", "Low" }, { "rangeUpperString", "High" }, { "minimum", "-5" },
                { "maximum", "5" }, { "singleStep", "1" } } },
        { "double range: shortest bounds, six-digit step",
            [](ZPropertyMetaData& m) { m.SetDoubleRangeWithStep(0.1, 1.0 / 3.0, 1.0 / 3.0, 4, -3); },
            { { "minimum", "0.1" }, { "maximum", "0.3333333333333333" }, { "singleStep", "0.333333" },
                { "precision", "4" }, { "exponent", "-3" } } },
        { "double range without a step", [](ZPropertyMetaData& m) { m.SetDoubleRange(-2.5, 1e20, 2, 0); },
            { { "minimum", "-2.5" }, { "maximum", "1e+20" }, { "precision", "2" }, { "exponent", "0" } } },
        { "size range", [](ZPropertyMetaData& m) { m.SetSizeRange(QSize(10, 20), QSize(300, 400)); },
            { { "minimum", "10,20" }, { "maximum", "300,400" } } },
        { "floating size range with decimals",
            [](ZPropertyMetaData& m) { m.SetSizeFRange(QSizeF(0.5, 1.0 / 3.0), QSizeF(10, 20), 2); },
            { { "minimum", "0.5,0.333333" }, { "maximum", "10,20" }, { "decimals", "2" } } },
        { "floating constraint", [](ZPropertyMetaData& m) { m.SetConstraint(QRectF(0.1, -2, 3.25, 4), 1); },
            { { "constraint", "0.1,-2,3.25,4" }, { "decimals", "1" } } },
        { "whole constraint", [](ZPropertyMetaData& m) { m.SetConstraint(QRect(1, 2, 30, 40)); },
            { { "constraint", "1,2,30,40" } } },
    };
    for (const SetterCase& c : cases) {
        ZPropertyMetaData metaData("Demo");
        c.mSet(metaData);
        const QString xml = metaData.ToXml();
        // An empty text is how ToXml reports a record it refuses, so the row ends the test here,
        // before the parser would report a less telling error.
        ASSERT_FALSE(xml.isEmpty()) << c.mWhat;
        QDomDocument document;
        ASSERT_TRUE(document.setContent(xml)) << c.mWhat;
        // The document only supplies the names of the elements; the values come from
        // GetMetaDataAttribute. A row therefore covers the setter, the writer and the reader in
        // one go.
        QMap<QString, QString> found;
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            found.insert(e.tagName(), PropertyUtils::GetMetaDataAttribute("Demo", xml, e.tagName()));
        EXPECT_EQ(found, c.mAttributes) << c.mWhat;
    }
}

TEST(ZPropertyMetaDataAttributes, RangeSettersStoreWhatTheyGetAndLogBoundsInTheWrongOrder)
{
    struct Case
    {
        const char* mWhat;
        std::function<void(ZPropertyMetaData&)> mSet;
        // Text that must be logged exactly once; when empty, nothing at all may be logged.
        QString mLog;
        // The minimum as stored, which shows that bounds in the wrong order are neither swapped
        // nor dropped.
        QString mMinimum;
    };
    // NaN compares false with any number. A check that only asks whether the minimum is greater
    // than the maximum would let it pass, so the bounds have to be accepted only when they are
    // found to be in order.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equal bounds, 3 to 3, count as ordered. For sizes one side is enough to be wrong: 1,9 to 5,5
    // fits in width but not in height. Floating sizes allow a tiny excess, so 1 + 1e-14 over 1
    // logs nothing and is stored as 1 in six digits, while 1.001 over 1 is logged.
    const Case cases[] = {
        { "int 5 to 3", [](ZPropertyMetaData& m) { m.SetIntRange(5, 3, 1); }, "Bad int range. min=", "5" },
        { "int 3 to 3", [](ZPropertyMetaData& m) { m.SetIntRange(3, 3, 1); }, "", "3" },
        { "int with texts", [](ZPropertyMetaData& m) { m.SetIntRangeWithStrings("a", "b", 2, 1, 1); },
            "Bad int range. min=", "2" },
        { "double reversed", [](ZPropertyMetaData& m) { m.SetDoubleRange(2.0, 1.0, 2, 0); },
            "Bad QDouble range. min=", "2" },
        { "double NaN bound", [nan](ZPropertyMetaData& m) { m.SetDoubleRangeWithStep(nan, 1.0, 0.1, 2, 0); },
            "Bad QDouble range. min=", "nan" },
        { "size taller", [](ZPropertyMetaData& m) { m.SetSizeRange(QSize(1, 9), QSize(5, 5)); },
            "Bad QSize range. min=", "1,9" },
        { "floating size within the tolerance",
            [](ZPropertyMetaData& m) { m.SetSizeFRange(QSizeF(1.0 + 1e-14, 1), QSizeF(1, 1), 2); }, "",
            "1,1" },
        { "floating size beyond it",
            [](ZPropertyMetaData& m) { m.SetSizeFRange(QSizeF(1.001, 1), QSizeF(1, 1), 2); },
            "Bad QSizeF range. min=", "1.001,1" },
    };
    for (const Case& c : cases) {
        // Starts before the setter runs, since the setter itself does the logging, not ToXml.
        LogCapture log;
        ZPropertyMetaData metaData("Range");
        c.mSet(metaData);
        EXPECT_EQ(metaData.GetAttribute("minimum"), c.mMinimum) << c.mWhat;
        const QStringList lines = log.Lines();
        if (c.mLog.isEmpty())
            EXPECT_TRUE(lines.isEmpty()) << c.mWhat << ": " << lines.join('|').toStdString();
        else
            EXPECT_EQ(log.Count(c.mLog), 1) << c.mWhat << ": " << lines.join('|').toStdString();
    }
}

// The lone surrogate that joins categories is no XML character; it crosses the XML text as a private
// character and comes back whole, while a real surrogate pair beside it stays a pair.
TEST(ZPropertyMetaDataAttributes, ANestedCategorySurvivesTheXmlText)
{
    const QString category = QStringLiteral("Axes") + MetaDataSeparator + QStringLiteral("Left");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // its high half is the separator's code
    ZPropertyMetaData metaData("LeftWidth");
    metaData.SetCategory(category);
    // The emoji's high half equals the separator, so the category now has the units D83D, D83D,
    // DE00 in a row. The encoder must replace the first, which has no low half behind it, and
    // leave the other two together as a pair.
    metaData.AppendCategory(emoji + QStringLiteral(" Scale"));
    metaData.SetDisplayName(emoji);
    LogCapture log;
    const QString xml = metaData.ToXml();
    ASSERT_FALSE(xml.isEmpty());
    // The separator must not count as a refused character, although it is not valid in XML as it
    // stands.
    EXPECT_FALSE(log.Contains("Bad XML"));
    EXPECT_TRUE(HasOnlyXmlCharacters(xml));

    QDomDocument document;
    QString message;
    ASSERT_TRUE(document.setContent(xml, &message)) << message.toStdString();
    const QString expected = category + MetaDataSeparator + emoji + QStringLiteral(" Scale");
    EXPECT_EQ(PropertyUtils::GetMetaDataAttribute("LeftWidth", xml, "Category"), expected);
    EXPECT_EQ(PropertyUtils::GetMetaDataAttribute("LeftWidth", xml, "displayName"), emoji);
    // The same round trip without a record around it: decoding has to undo the encoding exactly,
    // with both kinds of surrogate in one text.
    EXPECT_EQ(ZPropertyMetaData::DecodeFromXml(ZPropertyMetaData::EncodeForXml(expected)), expected);
}

// Names and categories may carry a user's text: markup is escaped, a character XML refuses makes the
// record empty with one log line, and nothing crashes.
TEST(ZPropertyMetaDataAttributes, UserTextIsEscapedOrTheRecordIsLeftOut)
{
    struct Case
    {
        const char* mWhat;
        QString mName;
        QString mCategory;
        // Whether ToXml gives a text. A refused record gives an empty one and a single log line; a
        // written record logs nothing.
        bool mValid;
    };
    // U+0001 and U+FFFE lie outside the characters of XML 1.0, so not even a character reference
    // could carry them; escaping helps with markup only. A colon is an ordinary name character as
    // long as namespaces are not looked at, which is why plot:Title passes, while a digit may not
    // come first in a name.
    const Case cases[] = {
        { "markup", "Title", "<b>&amp;\"quoted\"</b>", true },
        { "a control character", "Title", QStringLiteral("Run") + QChar(0x01), false },
        { "a non-character", "Title", QStringLiteral("Run") + QChar(0xFFFE), false },
        { "a name that is no element name", "two words", "General", false },
        { "an empty name", "", "General", false },
        { "a prefixed name, read without namespaces", "plot:Title", "General", true },
        { "a name starting with a digit", "3D", "General", false },
    };
    for (const Case& c : cases) {
        ZPropertyMetaData metaData(c.mName);
        metaData.SetCategory(c.mCategory);
        metaData.SetFacing(1);
        LogCapture log;
        // The setters accept any text; it is here that names and values are judged, so a caller
        // has to check the result for emptiness.
        const QString xml = metaData.ToXml();
        EXPECT_EQ(!xml.isEmpty(), c.mValid) << c.mWhat;
        EXPECT_EQ(log.Count("Bad XML: "), c.mValid ? 0 : 1) << c.mWhat;
        if (c.mValid)
            EXPECT_EQ(PropertyUtils::GetMetaDataAttribute(c.mName, xml, "Category"), c.mCategory) << c.mWhat;
    }
    {
        LogCapture log;
        // A usable name is not enough: a record with no attributes is refused too, with a message
        // of its own.
        EXPECT_TRUE(ZPropertyMetaData(QStringLiteral("Title")).ToXml().isEmpty())
            << "a record without attributes";
        EXPECT_EQ(log.Count("Bad XML: No content"), 1);
    }
    // The text breaks off after the x. What was read before the error is not handed out, so the
    // answer is empty and not "x".
    EXPECT_TRUE(PropertyUtils::GetMetaDataAttribute("Title", "<Title><Category>x", "Category").isEmpty());
    EXPECT_TRUE(PropertyUtils::GetMetaDataAttribute("Title", "", "Category").isEmpty());
}

// One parse gives every attribute in document order, the pairs with their two texts.
TEST(ZPropertyMetaDataAttributes, OneReadingGivesEveryAttributeInDocumentOrder)
{
    ZPropertyMetaData metaData("Position");
    metaData.SetFacing(6);
    metaData.SetCategory("Axes");
    metaData.AppendCategory("Left");
    metaData.AddSignalSlotPair("2sliderPressed()", "1PositionSliderPressed()");
    const QString xml = metaData.ToXml();
    const ZMetaDataAttributes attributes = ZMetaDataAttributes::Read("Position", xml);
    const QString category = QStringLiteral("Axes") + MetaDataSeparator + QStringLiteral("Left");
    using Pair = QPair<QString, QString>;
    // Facing was set first, but Category comes first in the text: the order is that of the written
    // record, not of the setter calls. The pair's element has an empty text because its two
    // strings are XML attributes.
    EXPECT_EQ(attributes.Elements(),
        QList<Pair>({ { "Category", category }, { "facing", "6" }, { "signalSlotPair", "" } }));
    EXPECT_EQ(
        attributes.SignalSlotPairs(), QList<Pair>({ { "2sliderPressed()", "1PositionSliderPressed()" } }));
    EXPECT_EQ(attributes.Value("Category"), category);
    // The facing is a set of bits: 6 is 4 + 2, so it includes 2 but not 1.
    EXPECT_TRUE(attributes.IsFacing(2));
    EXPECT_FALSE(attributes.IsFacing(1));
    EXPECT_TRUE(attributes.Value("missing").isEmpty());

    // Three ways to end up with nothing: no text, a text that breaks off, and the good record
    // asked for under the name Other. The last one is picked out below by comparing the text with
    // xml.
    for (const QString& text : { QString(), QStringLiteral("<Position><facing>"), xml }) {
        const ZMetaDataAttributes other = ZMetaDataAttributes::Read(text == xml ? "Other" : "Position", text);
        EXPECT_TRUE(other.IsEmpty()) << text.toStdString();
        EXPECT_FALSE(other.IsFacing(7));
    }
}

// The one-pass reading answers what a parsed document answers: texts of nested elements, whitespace
// runs, character references, CDATA, comments, other roots and texts that do not parse.
TEST(ZPropertyMetaDataAttributes, ReadingAgreesWithAParsedDocument)
{
    ZPropertyMetaData written("Position");
    written.SetCategory(QStringLiteral("Axes") + MetaDataSeparator + QStringLiteral("Left"));
    written.SetDisplayName("<b>&amp; \"x\"</b>");
    written.SetFacing(3);
    written.AddSignalSlotPair("2clicked()", "1Run()");
    // Several rows differ only in where blank text comes from: plain spaces, a CDATA section, a
    // character reference or the space around a comment. A document reader may drop a blank text
    // in one form and keep it in another, so the stream reading has to follow it form by form. A
    // row with a second root, or with a tag left open, is not XML as a whole, and the facing of 1
    // before the error must not be reported.
    const QString cases[] = {
        written.ToXml(),
        "<Position><facing>1</facing><displayName>  Name  </displayName></Position>",
        "<Position>\n  <facing>\n  1\n  </facing>\n  <empty/>\n  <blank>   </blank>\n</Position>",
        "<Position><a>x<b>y</b> <c>z</c></a><d>  <e>w</e>  </d></Position>",
        "<Position><a><![CDATA[  ]]></a><b>x<![CDATA[<y>]]>z</b></Position>",
        "<Position><a>&amp; </a><b> &lt;&gt; </b><c>&#10;</c><d>&#32;x&#32;</d><e>a &quot;b&quot;</e>"
        "<f> &#32; </f><g>&#9;x</g></Position>",
        "<Position><a>x<!-- note -->y</a><?pi data?><b>1</b><c> <!-- --> </c></Position>",
        "<Position><signalSlotPair signal=\"2s()\"/><signalSlotPair slot=\"1t()\">text</signalSlotPair>"
        "<signalSlotPair signal=\"a &amp; b\" slot=\"&#10;\"/></Position>",
        "<plot:Position><facing>1</facing></plot:Position>",
        "<Position xmlns:p=\"urn:x\"><p:facing>2</p:facing></Position>",
        "<Other><facing>1</facing></Other>",
        "<?xml version=\"1.0\"?><!-- lead --><Position><facing>4</facing></Position>",
        "<Position/>",
        "<Position><facing>1</facing></Position><Position/>",
        "<Position><facing>1</facing>",
        "<Position><facing>1</Position>",
        "text<Position/>",
        "",
    };
    for (const QString& xml : cases) {
        // For a text that doesn't parse the plain reading is empty, so the comparison also catches
        // a stream reading that keeps the elements it saw before the error.
        const DocumentReading plain = ReadThroughDocument("Position", xml);
        const ZMetaDataAttributes read = ZMetaDataAttributes::Read("Position", xml);
        EXPECT_EQ(read.Elements(), plain.mElements) << xml.toStdString();
        EXPECT_EQ(read.SignalSlotPairs(), plain.mPairs) << xml.toStdString();
    }
    // A reference to an entity nobody declared is not XML; the document reader let it pass as nothing.
    EXPECT_TRUE(ZMetaDataAttributes::Read("Position", "<Position><a>&undeclared;</a></Position>").IsEmpty());
}

// The text read as it is, and read by the stream reader alone: a comment after the declaration is
// nothing to the stream reader but takes the text off the writer's exact shape.
void ExpectReadAsTheStreamReaderReads(const QString& xml)
{
    const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>");
    QString general = xml;
    // A declaration may stand only at the very start of a text, so the comment goes right behind
    // it, at index 21, or to index 0 if there is none. The match is literal: a text passed in has
    // to start with exactly this declaration or have none.
    general.insert(general.startsWith(declaration) ? declaration.size() : 0, QStringLiteral("<!---->"));
    const ZMetaDataAttributes read = ZMetaDataAttributes::Read("Position", xml);
    const ZMetaDataAttributes streamRead = ZMetaDataAttributes::Read("Position", general);
    EXPECT_EQ(read.Elements(), streamRead.Elements()) << xml.toStdString();
    EXPECT_EQ(read.SignalSlotPairs(), streamRead.SignalSlotPairs()) << xml.toStdString();
    // Compared on its own because emptiness is what callers ask to learn whether there was a
    // record to read.
    EXPECT_EQ(read.IsEmpty(), streamRead.IsEmpty()) << xml.toStdString();
}

// The record's text is the stream writer's, and reads as the stream reader reads it, whatever its
// texts hold: markup, quotes, whitespace, line ends, characters beyond ASCII and beyond 16 bits.
TEST(ZPropertyMetaDataAttributes, TheTextIsTheStreamWritersAndReadsAsTheStreamReaderReadsIt)
{
    // The row with C2 A0, C2 85 and 7F holds a no-break space, U+0085 and DELETE, which XML 1.0
    // allows although they look like blanks or controls. U+E000 is a private character that
    // belongs to the user's text, and the writer and the reader have to treat it like any other
    // text.
    const QString texts[] = { "plain", "<b>&amp; \"x\" 'y'</b>", "a > b", "  ", " padded ", "tab\tnew\nline",
        "carriage\rreturn\r\n", QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xC2\xA0\xC2\x85\x7F"),
        QString::fromUtf8("\xF0\x9F\x99\x82 smile"), QString(QChar(0xE000)) + "private",
        QStringLiteral("Axes") + MetaDataSeparator + QStringLiteral("Left") };
    for (const QString& text : texts) {
        ZPropertyMetaData metaData("Position");
        metaData.SetDisplayName(text);
        metaData.SetCategory(text);
        metaData.SetFacing(3);
        // The text is tried as the signal of one pair and as the slot of the next, since attribute
        // values are escaped by other rules than element texts: quotes, tabs and line ends matter
        // there.
        metaData.AddSignalSlotPair(text, "1Run()");
        metaData.AddSignalSlotPair("2clicked()", text);

        // Qt's writer builds the expected text in the order the record uses: Category,
        // displayName, facing, then the pairs as they were added. The setter calls above come in a
        // different order on purpose.
        QString expected;
        QXmlStreamWriter writer(&expected);
        // Puts each element on a line of its own, indented by four spaces per level. The shaped
        // texts further down copy this layout.
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement("Position");
        writer.writeTextElement("Category", ZPropertyMetaData::EncodeForXml(text));
        writer.writeTextElement("displayName", ZPropertyMetaData::EncodeForXml(text));
        writer.writeTextElement("facing", "3");
        for (const auto& pair :
            { qMakePair(text, QString("1Run()")), qMakePair(QString("2clicked()"), text) }) {
            writer.writeStartElement("signalSlotPair");
            // Pair texts go to the writer as they are, without the EncodeForXml step that element
            // texts get.
            writer.writeAttribute("signal", pair.first);
            writer.writeAttribute("slot", pair.second);
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();

        const QString xml = metaData.ToXml();
        // Compared character by character, so a change of indent, line end or escaping fails here
        // even if the text would still parse to the same attributes.
        EXPECT_EQ(xml, expected) << text.toStdString();
        ExpectReadAsTheStreamReaderReads(xml);
    }
    // Texts shaped like a written record, with what only the stream reader handles.
    const QString shaped[] = {
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x &#10; y</a>\n    <b>&#32;</b>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x\r\ny\r</a>\n</Position>\r\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <signalSlotPair signal=\"a\tb\nc\" "
        "slot=\"&#9;\"/>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <signalSlotPair signal=\"a\" signal=\"b\"/>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x]]>y</a>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x</b>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x</a>\n</Position>\n<b/>",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a k=\"1\">x</a>\n</Position>\n",
        "<?xml version=\"1.0\"?>\n<Position>\n    <a>x<b/></a>\n</Position>\n",
    };
    for (const QString& xml : shaped)
        ExpectReadAsTheStreamReaderReads(xml);
}

// A record is written exactly when its names are element names a reader takes back as those names,
// whether the name is a plain ASCII one or not, as property name and as attribute name.
TEST(ZPropertyMetaDataAttributes, ARecordIsWrittenExactlyWhenItsNamesRead)
{
    // The literal with C2 B7 is split before its b because a hex escape takes in any hex digits
    // that follow it, and b is one. The middle dot U+00B7 and the combining accent U+0301 may
    // stand inside a name but not at its start.
    const QString names[] = { "Title", "_x", "a-b.c", "x1", "A", "-x", ".x", "1x", "a b", "", "plot:Title",
        QString::fromUtf8("\xC3\xA9t\xC3\xA9"),
        QString::fromUtf8("a\xC2\xB7"
                          "b"),
        QString::fromUtf8("A\xCC\x81"), "x\ty", "a>b", "a&b", "a/b", "a\"b", "a b=\"1\"", "a/><b",
        QString(QChar(0x01)) };
    for (const QString& name : names) {
        QXmlStreamReader reader(QStringLiteral("<%1/>").arg(name));
        // With namespaces on, plot:Title would be an error, because its prefix is not declared.
        reader.setNamespaceProcessing(false);
        QString first;
        // Reads to the end even after the name is known, because an error may come later: a/><b
        // gives a complete element a followed by a second root.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && first.isNull())
                first = reader.qualifiedName().toString();
        }
        // The absence of an error is not enough. The name a b="1" gives <a b="1"/>, which parses,
        // but its element is called a, so the comparison of names has to turn it down.
        const bool readable = !reader.hasError() && first == name;

        ZPropertyMetaData asProperty(name);
        asProperty.SetFacing(1);
        ZPropertyMetaData asAttribute("Title");
        asAttribute.SetFacing(1);
        // Title and facing are good names, so a refusal of this record can only come from the name
        // under test.
        asAttribute.SetAttribute(name, "1");
        LogCapture log;
        EXPECT_EQ(!asProperty.ToXml().isEmpty(), readable) << name.toStdString();
        EXPECT_EQ(!asAttribute.ToXml().isEmpty(), readable) << name.toStdString();
        // Two records are written per name, and each refusal logs one line, hence 2.
        EXPECT_EQ(log.Count("Bad XML: "), readable ? 0 : 2) << name.toStdString();
    }
}

} // namespace
