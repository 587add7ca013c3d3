/*
 * Checks that a colour survives being written to XML as decimal R, G, B and A attributes and read
 * back, and that a read which fails leaves the caller's colour as it was. The first test writes
 * and reads in one in-memory document; the second runs a table of small XML texts through
 * ParseParent, comparing the result, the colour and the number of log lines.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "tests/support/LogCapture.h"

#include <QColor>
#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// The caller owns the document, so the tree outlives this call. The check is EXPECT because ASSERT
// needs a function returning void; after a failed parse the case goes on with whatever root is
// left.
QDomElement ParseParent(QDomDocument& document, const char* text)
{
    EXPECT_TRUE(document.setContent(QByteArray(text)));
    return document.documentElement();
}

} // namespace

TEST(ColorElementsTest, WrittenColoursReadBackEqual)
{
    QDomDocument document;
    QDomElement parent = document.createElement("Axis");
    document.appendChild(parent);
    ASSERT_TRUE(WriteColorElement(parent, "TextColor", QColor(12, 34, 56, 200)));
    const QDomElement child = parent.firstChildElement("TextColor");
    EXPECT_EQ(child.attribute("R"), "12");
    EXPECT_EQ(child.attribute("G"), "34");
    EXPECT_EQ(child.attribute("B"), "56");
    EXPECT_EQ(child.attribute("A"), "200");
    QColor colour;
    EXPECT_TRUE(ReadColorElement(parent, "TextColor", colour));
    EXPECT_EQ(colour, QColor(12, 34, 56, 200));

    // An empty name writes onto the parent itself; a null parent takes nothing.
    ASSERT_TRUE(WriteColorElement(parent, QString(), QColor(1, 2, 3)));
    // QColor(1, 2, 3) is opaque by default, and that alpha is written out too.
    EXPECT_EQ(parent.attribute("A"), "255");
    QDomElement none;
    EXPECT_FALSE(WriteColorElement(none, "TextColor", Qt::red));
}

TEST(ColorElementsTest, ReadingKeepsTheColourUnlessEveryComponentReads)
{
    struct Case
    {
        const char* mName;
        const char* mParent;
        const char* mElement;
        bool mRead;
        QColor mColour; // starts (1, 2, 3, 4)
        // An element that isn't found logs nothing; one found with an unusable component logs a
        // single line.
        int mLogLines;
    };
    const QColor start(1, 2, 3, 4);
    // A missing A reads as 255, but an empty one fails the read. An empty name fails here,
    // although writing accepts it.
    const Case cases[] = {
        { "all four", R"(<P><C R="10" G="20" B="30" A="40"/></P>)", "C", true, QColor(10, 20, 30, 40), 0 },
        { "without alpha", R"(<P><C R="10" G="20" B="30"/></P>)", "C", true, QColor(10, 20, 30, 255), 0 },
        { "first of two", R"(<P><C R="10" G="20" B="30"/><C R="0" G="0" B="0"/></P>)", "C", true,
            QColor(10, 20, 30), 0 },
        { "missing child", R"(<P><D R="10" G="20" B="30"/></P>)", "C", false, start, 0 },
        { "empty name", R"(<P R="10" G="20" B="30"/>)", "", false, start, 0 },
        { "red not a number", R"(<P><C R="abc" G="20" B="30" A="40"/></P>)", "C", false, start, 1 },
        { "blue missing", R"(<P><C R="10" G="20" A="40"/></P>)", "C", false, start, 1 },
        { "alpha empty", R"(<P><C R="10" G="20" B="30" A=""/></P>)", "C", false, start, 1 },
        { "green above 255", R"(<P><C R="10" G="256" B="30"/></P>)", "C", false, start, 1 },
        { "alpha negative", R"(<P><C R="10" G="20" B="30" A="-1"/></P>)", "C", false, start, 1 },
        { "decimal text", R"(<P><C R="1.5" G="20" B="30"/></P>)", "C", false, start, 1 },
        { "hexadecimal text", R"(<P><C R="0x10" G="20" B="30"/></P>)", "C", false, start, 1 },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        const QDomElement parent = ParseParent(document, c.mParent);
        // Starting afresh exposes partial writes: with blue missing, R=10 and G=20 are readable,
        // yet (1, 2, 3, 4) must remain.
        QColor colour = start;
        LogCapture log;
        EXPECT_EQ(ReadColorElement(parent, c.mElement, colour), c.mRead) << c.mName;
        EXPECT_EQ(colour, c.mColour) << c.mName;
        EXPECT_EQ(log.Lines().size(), c.mLogLines) << c.mName;
    }
}
