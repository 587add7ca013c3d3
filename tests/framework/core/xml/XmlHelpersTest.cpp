/*
 * Exercises the XML attribute and element helpers on small documents that are parsed from text or
 * built in memory. The fixture owns the current document and hands out its root element, on which
 * the tests call the helpers. They fix two things for missing, malformed and out-of-range input:
 * the returned result, and what is left in the output variable. The latter differs between
 * helpers, so callers cannot rely on one common rule.
 */
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// A document with one root element, parsed from text.
class XmlFixture : public ::testing::Test
{
protected:
    // A text that does not parse records a failure but lets the test go on, so the returned
    // element may then be null.
    QDomElement Parse(const char* text)
    {
        mDocument = QDomDocument();
        EXPECT_TRUE(mDocument.setContent(QByteArray(text)));
        return mDocument.documentElement();
    }

    // A created element is not part of the tree until it is appended, hence the explicit append.
    QDomElement Root()
    {
        mDocument = QDomDocument();
        QDomElement root = mDocument.createElement("Root");
        mDocument.appendChild(root);
        return root;
    }

    // Replaced by each call of Parse or Root; held here so that the document outlives the function
    // that returns its root.
    QDomDocument mDocument;
};

} // namespace

TEST_F(XmlFixture, AttributeReadersFollowTheSavedForms)
{
    struct BoolCase
    {
        const char* text; // null: attribute missing
        bool result;
        bool value; // starts true
    };
    // Only the exact texts TRUE and 1 read as true here. Other non-empty texts, even "true", are
    // read successfully as false, while an empty or missing attribute fails and leaves the value
    // alone.
    const BoolCase bools[] = { { "TRUE", true, true }, { "1", true, true }, { "FALSE", true, false },
        { "true", true, false }, { "True", true, false }, { "yes", true, false }, { "", false, true },
        { nullptr, false, true } };
    for (const BoolCase& c : bools) {
        QDomElement root = Root();
        if (c.text) {
            root.setAttribute("B", c.text);
        }
        // Starting from true separates the outcomes: false means the reader wrote the value, true
        // with a false result means it did not.
        bool value = true;
        EXPECT_EQ(XmlReadBoolAttribute(root, "B", value), c.result) << (c.text ? c.text : "missing");
        EXPECT_EQ(value, c.value) << (c.text ? c.text : "missing");
    }

    QDomElement root = Parse(
        R"(<R I="-12" Bad="abc" U="4294967295" NegU="-1" D="abc" Six="1.23457e+06" Big="99999999999"/>)");
    int integer = 5;
    EXPECT_TRUE(XmlReadIntAttribute(root, "I", integer));
    EXPECT_EQ(integer, -12);
    for (const char* name : { "Bad", "Big", "Missing" }) {
        // Reset for each name, so that a write by one failed read cannot hide behind another. Big
        // fails because 99999999999 exceeds the int range.
        integer = 5;
        EXPECT_FALSE(XmlReadIntAttribute(root, name, integer)) << name;
        EXPECT_EQ(integer, 5) << name;
    }
    unsigned int unsignedValue = 3;
    EXPECT_TRUE(XmlReadUIntAttribute(root, "U", unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);
    EXPECT_FALSE(XmlReadUIntAttribute(root, "NegU", unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);
    double number = 7.0;
    EXPECT_FALSE(XmlReadDoubleAttribute(root, "Missing", number));
    EXPECT_EQ(number, 7.0);
    // A malformed double sets the output to 0, unlike a missing one, which leaves it at 7, and
    // unlike the integer readers, which keep the old value.
    EXPECT_FALSE(XmlReadDoubleAttribute(root, "D", number));
    EXPECT_EQ(number, 0.0);
    EXPECT_TRUE(XmlReadDoubleAttribute(root, "Six", number));
    EXPECT_EQ(number, 1234570.0);

    // A null element or an empty attribute name is refused by reader and writer alike.
    EXPECT_FALSE(XmlReadIntAttribute(QDomElement(), "I", integer));
    EXPECT_FALSE(XmlReadIntAttribute(root, "", integer));
    EXPECT_FALSE(XmlWriteBoolAttribute(QDomElement(), "B", true));
    EXPECT_FALSE(XmlWriteBoolAttribute(root, "", true));
}

// Number attributes with a fallback: what is missing or malformed gives the fallback and ok false.
TEST_F(XmlFixture, NumberAttributesFallBackWhenMissingOrMalformed)
{
    const QDomElement root
        = Parse(R"(<R Int=" -12 " UInt="7" Neg="-1" Real="2.5e-3" Bad="abc" Big="99999999999"/>)");
    struct NumberCase
    {
        // One attribute is read as all three types. The expected values 42, 99 and 0.5 are the
        // fallbacks passed below, so "Real" with 2.5e-3 fails as an integer but succeeds as a
        // double.
        const char* mName;
        int mInt;
        bool mIntRead;
        unsigned int mUInt;
        bool mUIntRead;
        double mDouble;
        bool mDoubleRead;
    };
    const NumberCase cases[] = {
        { "Int", -12, true, 99, false, -12.0, true },
        { "UInt", 7, true, 7, true, 7.0, true },
        { "Neg", -1, true, 99, false, -1.0, true },
        { "Real", 42, false, 99, false, 2.5e-3, true },
        { "Bad", 42, false, 99, false, 0.5, false },
        { "Big", 42, false, 99, false, 99999999999.0, true },
        { "Missing", 42, false, 99, false, 0.5, false },
    };
    for (const NumberCase& c : cases) {
        // Preset to the opposite of the expected result, so that a function that never writes ok
        // fails the test.
        bool ok = !c.mIntRead;
        EXPECT_EQ(XmlIntAttributeOr(root, c.mName, 42, &ok), c.mInt) << c.mName;
        EXPECT_EQ(ok, c.mIntRead) << c.mName;
        ok = !c.mUIntRead;
        EXPECT_EQ(XmlUIntAttributeOr(root, c.mName, 99, &ok), c.mUInt) << c.mName;
        EXPECT_EQ(ok, c.mUIntRead) << c.mName;
        ok = !c.mDoubleRead;
        EXPECT_EQ(XmlDoubleAttributeOr(root, c.mName, 0.5, &ok), c.mDouble) << c.mName;
        EXPECT_EQ(ok, c.mDoubleRead) << c.mName;
    }
    EXPECT_EQ(XmlIntAttributeOr(QDomElement(), "Int", 3), 3);
}

TEST_F(XmlFixture, BooleansAreWrittenAsTrueAndFalseTexts)
{
    QDomElement root = Root();
    XmlWriteBoolAttribute(root, "On", true);
    XmlWriteBoolAttribute(root, "Off", false);
    // The case matters: XmlReadBoolAttribute would read "true" as false.
    EXPECT_EQ(root.attribute("On"), QString("TRUE"));
    EXPECT_EQ(root.attribute("Off"), QString("FALSE"));
}

TEST_F(XmlFixture, ElementWritersMakeNewChildrenOrWriteOntoTheElement)
{
    QDomElement root = Root();
    XmlWritePointElement(root, "P", QPointF(1, 2));
    // A second write with the same name appends another child instead of replacing the first, and
    // the reader below takes the first one.
    XmlWritePointElement(root, "P", QPointF(3, 4));
    // With an empty name the writer puts the attributes on the element itself, so Width lands on
    // the root. The reader refuses an empty name.
    XmlWriteRectElement(root, "", QRectF(1, 2, 3, 4));
    EXPECT_EQ(root.elementsByTagName("P").size(), 2);
    EXPECT_EQ(root.attribute("Width"), QString("3"));
    QPointF point;
    EXPECT_TRUE(XmlReadPointElement(root, "P", point));
    EXPECT_EQ(point, QPointF(1, 2));
    QRectF rect;
    EXPECT_FALSE(XmlReadRectElement(root, "", rect));
    EXPECT_FALSE(XmlWritePointElement(QDomElement(), "P", point));
    EXPECT_FALSE(XmlReadPointElement(root, "Missing", point));
    EXPECT_EQ(point, QPointF(1, 2));
}

TEST_F(XmlFixture, CompositeReadersStopAtTheFirstMalformedValue)
{
    QDomElement root = Parse(R"(<R>
        <Line x1="12.5" y1="0" x2="30.25" y2="4"/>
        <BadLine x1="1" y1="1" x2="1" y2="x"/>
        <Rect Left="10" Top="20" Width="wide" Height="5"/>
        <Choice Index="oops"/>
        <Flagged Enabled="2" Index="3"/>
        <IntPoint X="3" Y="1e300"/>
        <IntSize Width="4" Height="5.5"/>
        <Empty/>
        <Points><P X="1" Y="2"/><Other/><P X="3"/></Points>
    </R>)");
    QLineF line;
    EXPECT_TRUE(XmlReadLineElement(root, "Line", line));
    EXPECT_EQ(line, QLineF(12.5, 0, 30.25, 4));
    // The line is assigned only once all four coordinates are read: y2 is malformed, so the
    // earlier line stays whole.
    EXPECT_FALSE(XmlReadLineElement(root, "BadLine", line));
    EXPECT_EQ(line, QLineF(12.5, 0, 30.25, 4));

    // Unlike the line, the rectangle changes value by value. Left and top are taken over, the
    // malformed width becomes 0, and reading stops there.
    QRectF rect(0, 0, 1, 1);
    EXPECT_FALSE(XmlReadRectElement(root, "Rect", rect));
    EXPECT_EQ(rect.left(), 10.0);
    EXPECT_EQ(rect.top(), 20.0);
    EXPECT_EQ(rect.width(), 0.0);
    EXPECT_EQ(rect.bottom(), 1.0); // height not read: the bottom edge stays where it was

    int choice = 9;
    // The element's presence decides the result: the malformed index still returns true and yields
    // 0.
    EXPECT_TRUE(XmlReadIntElement(root, "Choice", choice));
    EXPECT_EQ(choice, 0);
    bool enabled = false;
    int index = 0;
    // Enabled is not limited to 0 and 1; a 2 switches the flag on.
    EXPECT_TRUE(XmlReadFlaggedIntElement(root, "Flagged", enabled, index));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(index, 3);

    // Starting at 8 tells a cleared coordinate from an untouched one: 1e300 does not fit an int,
    // so y becomes 0.
    QPoint intPoint(8, 8);
    EXPECT_FALSE(XmlReadIntPointElement(root, "IntPoint", intPoint));
    EXPECT_EQ(intPoint, QPoint(3, 0));
    QSize intSize;
    EXPECT_FALSE(XmlReadIntSizeElement(root, "IntSize", intSize));
    EXPECT_EQ(intSize, QSize(4, 0));

    // The old entry proves that an empty container clears the list and still counts as success. In
    // Points, the foreign element is skipped and the P without Y ends the read, keeping the point
    // before it.
    QVector<QPointF> points { QPointF(9, 9) };
    EXPECT_TRUE(XmlReadPointList(root.firstChildElement("Empty"), "P", points));
    EXPECT_TRUE(points.isEmpty());
    EXPECT_FALSE(XmlReadPointList(root.firstChildElement("Points"), "P", points));
    EXPECT_EQ(points, QVector<QPointF> { QPointF(1, 2) });
}

TEST_F(XmlFixture, CheckedNamesFollowTheirItems)
{
    // The stated count of 7 does not matter, as the names come from the three items. Items b and c
    // share index 1, so mChecked holds two entries and the later item wins, leaving index 1
    // checked.
    QDomElement root = Parse(R"(<R><L NumberOfNames="7" Enabled="1">
        <CheckedItem Name="a" Index="0" IsChecked="1"/>
        <CheckedItem Name="b" Index="1" IsChecked="0"/>
        <CheckedItem Name="c" Index="1" IsChecked="1"/>
    </L></R>)");
    CheckedNameList list;
    EXPECT_TRUE(XmlReadCheckedNameList(root, "L", list));
    EXPECT_EQ(list.mNames, QStringList({ "a", "b", "c" }));
    EXPECT_EQ(list.mChecked.size(), 2);
    EXPECT_TRUE(list.IsChecked(1));
    EXPECT_TRUE(list.mEnabled);

    QDomElement written = Root();
    // Index 2 gets no entry in mChecked on purpose: its name must still be written, as unchecked.
    CheckedNameList three;
    three.mNames = QStringList({ "x", "y", "z" });
    three.mChecked[0] = true;
    three.mChecked[1] = false;
    XmlWriteCheckedNameList(written, "Stats", three);
    const QDomElement stats = written.firstChildElement("Stats");
    EXPECT_EQ(stats.attribute("NumberOfNames"), QString("3"));
    EXPECT_EQ(stats.attribute("Enabled"), QString("0"));
    const QDomElement third = stats.lastChildElement("CheckedItem");
    EXPECT_EQ(third.attribute("Name"), QString("z"));
    EXPECT_EQ(third.attribute("Index"), QString("2"));
    EXPECT_EQ(third.attribute("IsChecked"), QString("0"));
}
