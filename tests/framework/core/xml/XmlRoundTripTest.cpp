/*
 * Checks that values saved as XML come back unchanged after the document was turned into bytes and
 * parsed again by ZXmlDocumentReader. Sample gathers the value forms; MakeSample fills it from
 * three seeds, Save and Load carry it through the document, and ExpectSame compares both ends,
 * doubles by their bits. The remaining tests fix the text form of doubles, the signs a number may
 * have, numbers typed in two program languages, and saved texts with long or six-digit numbers.
 */
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal, and yet looser for NaN, which == never
// finds equal to itself. Two NaNs count as the same here whatever their sign or payload.
bool SameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One object holding every value form of the saved documents.
struct Sample : ISavable
{
    bool mFlag = false;
    int mInteger = 0;
    unsigned int mUnsigned = 0;
    double mNumber = 0.0;
    int mChoice = 0;
    bool mChoiceEnabled = false;
    int mFlaggedIndex = 0;
    QPointF mPoint;
    QPoint mIntPoint;
    QLineF mLine;
    QRectF mRect;
    QSizeF mSize;
    QSize mIntSize;
    QVector<QPointF> mPoints;
    CheckedNames mNames;
    CheckedNameList mList;

    // Each name must be the one Load asks for. A new member needs a line in Save, Load, MakeSample
    // and ExpectSame, otherwise its loss goes unnoticed.
    void Save(QDomElement& element) override
    {
        XmlWriteBoolAttribute(element, "Flag", mFlag);
        XmlWriteIntAttribute(element, "Integer", mInteger);
        XmlWriteUIntAttribute(element, "Unsigned", mUnsigned);
        XmlWriteDoubleAttribute(element, "Number", mNumber);
        XmlWriteIntElement(element, "Choice", mChoice);
        XmlWriteFlaggedIntElement(element, "Flagged", mChoiceEnabled, mFlaggedIndex);
        XmlWritePointElement(element, "Point", mPoint);
        // The same writer name serves both kinds of point; only reading has a separate function
        // for integers.
        XmlWritePointElement(element, "IntPoint", mIntPoint);
        XmlWriteLineElement(element, "Line", mLine);
        XmlWriteRectElement(element, "Rect", mRect);
        XmlWriteSizeElement(element, "Size", mSize);
        XmlWriteIntSizeElement(element, "IntSize", mIntSize);
        // The points get a parent of their own, which Load passes to XmlReadPointList. A
        // QDomElement is a handle to a shared node, so writing through this const copy still
        // changes the document.
        const QDomElement container = XmlTargetElement(element, "Points");
        for (const QPointF& point : mPoints) {
            XmlWritePointElement(container, "P", point);
        }
        XmlWriteCheckedNames(element, "Names", mNames);
        XmlWriteCheckedNameList(element, "List", mList);
    }

    // The results of the readers are not looked at: a failed read shows only as a difference in
    // ExpectSame.
    void Load(QDomElement& element) override
    {
        XmlReadBoolAttribute(element, "Flag", mFlag);
        XmlReadIntAttribute(element, "Integer", mInteger);
        XmlReadUIntAttribute(element, "Unsigned", mUnsigned);
        XmlReadDoubleAttribute(element, "Number", mNumber);
        XmlReadIntElement(element, "Choice", mChoice);
        XmlReadFlaggedIntElement(element, "Flagged", mChoiceEnabled, mFlaggedIndex);
        XmlReadPointElement(element, "Point", mPoint);
        XmlReadIntPointElement(element, "IntPoint", mIntPoint);
        XmlReadLineElement(element, "Line", mLine);
        XmlReadRectElement(element, "Rect", mRect);
        XmlReadSizeElement(element, "Size", mSize);
        XmlReadIntSizeElement(element, "IntSize", mIntSize);
        XmlReadPointList(element.firstChildElement("Points"), "P", mPoints);
        XmlReadCheckedNames(element, "Names", mNames);
        XmlReadCheckedNameList(element, "List", mList);
    }
};

// Derives the members from three seeds, so that one table row covers the value forms with related
// but mostly different values. The integer formulas must hold for the whole int range, since the
// limits are used as seeds.
Sample MakeSample(double d, int i, bool flag)
{
    Sample sample;
    sample.mFlag = flag;
    sample.mInteger = i;
    // Unsigned arithmetic wraps, so negative seeds are fine: -1 gives 1640531535. A seed of 1
    // gives 2654435761, which lies above the int range.
    sample.mUnsigned = static_cast<unsigned int>(i) * 2654435761u;
    sample.mNumber = d;
    // The complement is defined for each int, while -i would overflow for the smallest one.
    sample.mChoice = ~i;
    // The opposite of mFlag, so that mixing up the two flags is noticed.
    sample.mChoiceEnabled = !flag;
    sample.mFlaggedIndex = i / 7;
    // For the seed 5e-324 the division rounds to negative zero, which SameBits tells from zero.
    sample.mPoint = QPointF(d, -d / 3);
    sample.mIntPoint = QPoint(i, i / -2 + 1);
    sample.mLine = QLineF(d, 0.1, -d, 1.0 / 3);
    // The tiny width sits beside a left edge that may be huge. Worked out again from the edges it
    // would lose digits, so it has to be saved and restored as a width.
    sample.mRect = QRectF(-d, d / 7, 2.5e-7, 1e15 + 0.5);
    sample.mSize = QSizeF(d, d * 1e-3);
    sample.mIntSize = QSize(i, -7);
    // 0.30000000000000004 needs all 17 digits; with fewer it would read back as a different
    // double.
    sample.mPoints = { QPointF(d, 1), QPointF(0.30000000000000004, d) };
    // The second name needs encoding beyond ASCII and escaping of markup characters and quotes
    // inside an attribute; the third is empty and must still keep its place.
    sample.mNames.SetNames({ "Mean", QString::fromUtf8("Ä <&> \"q\""), "" });
    sample.mNames.SetChecked(1, flag);
    sample.mList.SetNames({ "Min", "Max" });
    sample.mList.SetChecked(0, true);
    sample.mList.mEnabled = flag;
    return sample;
}

void ExpectSame(const Sample& a, const Sample& b)
{
    EXPECT_EQ(a.mFlag, b.mFlag);
    EXPECT_EQ(a.mInteger, b.mInteger);
    EXPECT_EQ(a.mUnsigned, b.mUnsigned);
    EXPECT_TRUE(SameBits(a.mNumber, b.mNumber)) << a.mNumber << " read back as " << b.mNumber;
    EXPECT_EQ(a.mChoice, b.mChoice);
    EXPECT_EQ(a.mChoiceEnabled, b.mChoiceEnabled);
    EXPECT_EQ(a.mFlaggedIndex, b.mFlaggedIndex);
    // Qt compares floating-point points, lines, rectangles and sizes with a tolerance, so == would
    // hide small differences; the coordinates are compared one by one. The integer types compare
    // exactly.
    EXPECT_TRUE(SameBits(a.mPoint.x(), b.mPoint.x()) && SameBits(a.mPoint.y(), b.mPoint.y()));
    EXPECT_EQ(a.mIntPoint, b.mIntPoint);
    EXPECT_TRUE(SameBits(a.mLine.x1(), b.mLine.x1()) && SameBits(a.mLine.y1(), b.mLine.y1())
        && SameBits(a.mLine.x2(), b.mLine.x2()) && SameBits(a.mLine.y2(), b.mLine.y2()));
    EXPECT_TRUE(SameBits(a.mRect.left(), b.mRect.left()) && SameBits(a.mRect.top(), b.mRect.top())
        && SameBits(a.mRect.width(), b.mRect.width()) && SameBits(a.mRect.height(), b.mRect.height()));
    EXPECT_TRUE(SameBits(a.mSize.width(), b.mSize.width()) && SameBits(a.mSize.height(), b.mSize.height()));
    EXPECT_EQ(a.mIntSize, b.mIntSize);
    // Must stop here on a mismatch, because the loop indexes b with the size of a. ASSERT leaves
    // only this function, so the caller goes on with its next case.
    ASSERT_EQ(a.mPoints.size(), b.mPoints.size());
    for (int i = 0; i < a.mPoints.size(); ++i) {
        EXPECT_TRUE(
            SameBits(a.mPoints[i].x(), b.mPoints[i].x()) && SameBits(a.mPoints[i].y(), b.mPoints[i].y()));
    }
    EXPECT_TRUE(a.mNames == b.mNames);
    EXPECT_TRUE(a.mList == b.mList);
}

} // namespace

TEST(XmlRoundTrip, EveryValueFormReadsBackBitExactlyThroughText)
{
    struct Case
    {
        double number;
        int integer;
        bool flag;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row joins a difficult double with an integer, the int limits included. Negative zero,
    // the smallest subnormal 5e-324, the largest double, the infinities and NaN must all survive
    // as text.
    const Case cases[] = {
        { 0.1, 0, true },
        { 1.0 / 3, 1, false },
        { 1234567.0, -1, true },
        { 0.000001, std::numeric_limits<int>::max(), false },
        { -0.0, std::numeric_limits<int>::min(), true },
        { 5e-324, 42, false },
        { std::numeric_limits<double>::max(), -42, true },
        { -std::numeric_limits<double>::min(), 7, false },
        { 123456789012345678.0, 1000000, true },
        { 1e21, 3, true },
        { 2.0 / 3 * 1e-17, 9, false },
        { inf, 11, true },
        { -inf, 12, false },
        { nan, 13, true },
    };
    for (const Case& c : cases) {
        // ExpectSame does not know which row it is checking; the trace adds the number to its
        // failure messages.
        SCOPED_TRACE(c.number);
        Sample written = MakeSample(c.number, c.integer, c.flag);
        QDomDocument document;
        QDomElement root = document.createElement("Sample");
        document.appendChild(root);
        written.Save(root);

        QDomDocument reread;
        // Going through bytes is the point: loading from the tree in memory would skip the
        // escaping, encoding and parsing.
        ASSERT_TRUE(
            ZXmlDocumentReader::Read(document.toByteArray(), ZXmlDocumentReader::DefaultMaximumSize, reread));
        Sample read;
        // Load takes a non-const reference, so the root needs a variable of its own.
        QDomElement rereadRoot = reread.documentElement();
        read.Load(rereadRoot);
        ExpectSame(written, read);
    }
}

TEST(XmlRoundTrip, DoublesAreWrittenShortAndSixDigitFilesStillRead)
{
    // The text is as short as it can be while naming the same double: 1234567 keeps all seven
    // digits, where a six-digit form would give 1.23457e+06.
    EXPECT_EQ(XmlDoubleText(0.1), QString("0.1"));
    EXPECT_EQ(XmlDoubleText(1234567.0), QString("1234567"));
    EXPECT_EQ(XmlDoubleText(0.000001), QString("1e-06"));
    EXPECT_EQ(XmlDoubleText(-2.5), QString("-2.5"));
    double value = 0;
    // A six-digit text reads as what it says, 1234570, since the digits dropped on writing cannot
    // come back.
    EXPECT_TRUE(XmlParseDouble("1.23457e+06", value));
    EXPECT_EQ(value, 1234570.0);
    EXPECT_TRUE(XmlParseDouble(" 12.5 ", value));
    EXPECT_EQ(value, 12.5);
    // Only a point is taken as the decimal sign. The refused text leaves 12.5 in place, whereas
    // XmlReadDoubleAttribute sets its output to 0 for malformed text.
    EXPECT_FALSE(XmlParseDouble("12,5", value));
    EXPECT_EQ(value, 12.5);
}

// One leading sign at most, as QString::toDouble reads it; a refused text leaves the value.
TEST(XmlRoundTrip, DoubleTextsTakeOneSign)
{
    struct SignCase
    {
        const char* mText;
        bool mRead;
        double mValue;
    };
    // No accepted text has the value 7, so a 7 afterwards shows that nothing was written.
    const SignCase cases[] = {
        { "+5", true, 5.0 },
        { "-5", true, -5.0 },
        { " +0.25 ", true, 0.25 },
        { "+-5", false, 7.0 },
        { "-+5", false, 7.0 },
        { "++5", false, 7.0 },
        { "--5", false, 7.0 },
        { "+", false, 7.0 },
        { "5-", false, 7.0 },
    };
    for (const SignCase& c : cases) {
        double value = 7.0;
        EXPECT_EQ(XmlParseDouble(QString::fromLatin1(c.mText), value), c.mRead) << c.mText;
        EXPECT_EQ(value, c.mValue) << c.mText;
        EXPECT_EQ(QString::fromLatin1(c.mText).toDouble() != 0.0, c.mRead) << c.mText;
    }
}

// A number typed in either language, saved and read back, is the double the same text gives in C++.
TEST(XmlRoundTrip, TypedNumbersSaveAndReloadAsTyped)
{
    struct TypedCase
    {
        const char* mEnglish;
        double mValue;
    };
    // The expected values are C++ literals of the same numbers. The last text has a multiplication
    // sign and superscript digits, which the number parser has to understand.
    const TypedCase cases[] = { { "0.3", 0.3 }, { "0.7", 0.7 }, { "2.675", 2.675 }, { "-1.005", -1.005 },
        { "6.02E23", 6.02e23 }, { "1.6×10⁻¹⁹", 1.6e-19 } };
    for (const QString& language : { QStringLiteral("enu"), QStringLiteral("dex") }) {
        // Has to come before the parsing, which follows the decimal sign of the current language.
        LoadProgramLanguage(language);
        for (const TypedCase& c : cases) {
            QString typed = QString::fromUtf8(c.mEnglish);
            // The same number as typed with a decimal comma: "2.675" becomes "2,675".
            if (language == QLatin1String("dex"))
                typed.replace(QLatin1Char('.'), QLatin1Char(','));
            // Starts as true, so the parser has to clear it on success.
            bool error = true;
            const double value = ZNumberFormatter::ParseNumberText(typed, &error);
            ASSERT_FALSE(error) << qPrintable(typed);

            QDomDocument document;
            QDomElement root = document.createElement("Saved");
            document.appendChild(root);
            // The saved text must not follow the program language: a decimal comma would be
            // refused when the attribute is read back.
            XmlWriteDoubleAttribute(root, "Value", value);
            QDomDocument reread;
            ASSERT_TRUE(ZXmlDocumentReader::Read(
                document.toByteArray(), ZXmlDocumentReader::DefaultMaximumSize, reread));
            double loaded = 0.0;
            ASSERT_TRUE(XmlReadDoubleAttribute(reread.documentElement(), "Value", loaded));
            EXPECT_TRUE(SameBits(loaded, c.mValue)) << qPrintable(typed) << " came back as " << loaded;
        }
    }
}

// Texts that earlier versions wrote, including the long texts of numbers once typed as 0.3 and 0.7,
// read as the values they were saved from.
TEST(XmlRoundTrip, DocumentsSavedBeforeReadTheSameValues)
{
    const char* const saved = R"(<Sample Number="0.30000000000000004" Other="0.7000000000000001"
        Six="1.23457e+06" Tiny="5e-324" Negative="-0">
      <Point X="0.30000000000000004" Y="-2.5"/>
      <NumberFormatter OutputFormatMode="1" FixedDecimals="15" SignificantFigures="3"
        EngineeringNotation="3" DezezavedeNotation="3" RangeLower="-1.7976931348623158e+307"
        RangeUpper="1.7976931348623158e+307" Resolution="0.30000000000000004" SNThresholdAllowed="1"
        SNLowerExponent="-4" SNUpperExponent="7" ZLThresholdAllowed="0" ZLLowerValue="-0" ZLUpperValue="0"/>
    </Sample>)";
    QDomDocument document;
    ASSERT_TRUE(
        ZXmlDocumentReader::Read(QByteArray(saved), ZXmlDocumentReader::DefaultMaximumSize, document));
    const QDomElement root = document.documentElement();
    struct SavedCase
    {
        const char* mName;
        double mValue;
    };
    // 0.1 + 0.2 is not the double 0.3 but the next one up, whose shortest text is
    // 0.30000000000000004. The long text must give exactly that value and not be tidied to 0.3.
    const SavedCase attributes[] = { { "Number", 0.1 + 0.2 }, { "Other", 0.7000000000000001 },
        { "Six", 1234570.0 }, { "Tiny", 5e-324 }, { "Negative", -0.0 } };
    for (const SavedCase& c : attributes) {
        // None of the expected values is 1, so a reader that reports success without writing is
        // caught.
        double value = 1.0;
        ASSERT_TRUE(XmlReadDoubleAttribute(root, c.mName, value)) << c.mName;
        EXPECT_TRUE(SameBits(value, c.mValue)) << c.mName;
    }
    QPointF point;
    ASSERT_TRUE(XmlReadPointElement(root, "Point", point));
    EXPECT_TRUE(SameBits(point.x(), 0.1 + 0.2));
    EXPECT_EQ(point.y(), -2.5);

    // The expected text below has a decimal point, while the test of typed numbers ends with "dex"
    // loaded, so the language is set here.
    LoadProgramLanguage(QStringLiteral("enu"));
    ZNumberFormatter format;
    ASSERT_TRUE(XmlReadNumberFormatter(root, "NumberFormatter", format));
    double lower = 0.0;
    double upper = 0.0;
    format.GetRange(lower, upper);
    EXPECT_EQ(lower, -1.7976931348623158e307);
    EXPECT_EQ(upper, 1.7976931348623158e307);
    EXPECT_TRUE(SameBits(format.GetResolution(), 0.1 + 0.2));
    EXPECT_EQ(format.GetFixedDecimals(), 15);
    // The digit 4 of this sum stands at the 17th decimal, so fifteen fixed decimals show only
    // zeros after the 3.
    EXPECT_EQ(format.FormatValue(0.1 + 0.2), "0.300000000000000");
}
