/*
 * Writes a number formatter as a child element of an in-memory DOM owner, reads it back through
 * the same owner and name, and compares the settings. One test expects a full round trip; the
 * other edits the attributes between writing and reading, to pin down what a partly failed read
 * leaves in its target. Both load a test language first, and the document lives in a small fixture
 * built anew for each round.
 */
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

struct SavedFormat
{
    QDomDocument mDocument;
    QDomElement mOwner;

    SavedFormat()
    {
        mOwner = mDocument.createElement(QStringLiteral("DataSource"));
        mDocument.appendChild(mOwner);
    }

    // A formatter element with every key, then the given keys replaced (an empty value removes it).
    QDomElement Write(const ZNumberFormatter& format, const QList<QPair<QString, QString>>& changes = {})
    {
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions return without a value
        // and can't be used in a function that returns an element.
        EXPECT_TRUE(XmlWriteNumberFormatter(mOwner, QStringLiteral("NumberFormatter"), format));
        // QDomElement is a shared handle, so the attribute edits below change the document itself
        // and a later read through mOwner sees them, even if the caller drops the returned
        // element.
        QDomElement element = mOwner.lastChildElement(QStringLiteral("NumberFormatter"));
        for (const auto& change : changes) {
            if (change.second.isEmpty())
                element.removeAttribute(change.first);
            else
                element.setAttribute(change.first, change.second);
        }
        return element;
    }
};

} // namespace

TEST(NumberFormatterXml, RoundTripsEverySavedSetting)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter format;
    format.SetOutputFormatMode(2);
    format.SetFixedDecimals(4);
    format.SetSignificantFigures(6);
    format.SetEngineeringDigits(1);
    format.SetDezezavedeDigits(9);
    // 0.1 + 0.2 is the double 0.30000000000000004 and needs 17 digits; saved with 15 it would come
    // back as 0.3. The third set below is another value that 15 digits can't carry.
    format.SetRangeUpper(0.1 + 0.2);
    format.SetRangeLower(-12.5);
    format.SetResolution(1.0 / 3.0);
    format.SetSNThresholdAllowed(false);
    format.SetSNLowerExponent(-6);
    format.SetSNUpperExponent(9);
    format.SetZLThresholdAllowed(true);
    format.SetZLLowerValue(-1e-9);
    format.SetZLUpperValue(2e-9);

    SavedFormat saved;
    const QDomElement element = saved.Write(format);
    // The raw attribute texts are checked too, because a writer and a reader that agreed on some
    // other form would still pass the round trip.
    EXPECT_EQ(element.attribute(NumberFormatterKeys::OutputFormatMode), "2");
    EXPECT_EQ(element.attribute(NumberFormatterKeys::SNThresholdAllowed), "0");
    EXPECT_EQ(element.attribute(NumberFormatterKeys::ZLThresholdAllowed), "1");

    ZNumberFormatter loaded;
    ASSERT_TRUE(XmlReadNumberFormatter(saved.mOwner, QStringLiteral("NumberFormatter"), loaded));
    EXPECT_EQ(loaded, format);
    EXPECT_EQ(loaded.FormatValue(1234.5678), format.FormatValue(1234.5678));
}

TEST(NumberFormatterXml, ReadsOlderAndDamagedElements)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter source;
    // Differs from the 3 that the "complete" row expects in mDezezavedeDigits, so the row with
    // mode 3 shows that its 4 came from the engineering digits while the mode became 0.
    source.SetEngineeringDigits(4);
    source.SetSignificantFigures(5);
    source.SetSNUpperExponent(12);

    struct LoadCase
    {
        const char* mName;
        QList<QPair<QString, QString>> mChanges;
        bool mResult;
        int mMode;
        int mFixedDecimals;
        int mSignificantFigures;
        int mDezezavedeDigits;
        int mUpperExponent;
    };
    using namespace NumberFormatterKeys;
    // The formatter read into starts with mode 1, 7 fixed decimals, 8 figures, 9 digits, threshold 6.
    const LoadCase cases[] = {
        { "complete", {}, true, 1, 2, 5, 3, 12 },
        { "engineering loads as scientific", { { OutputFormatMode, "3" } }, true, 0, 2, 5, 4, 12 },
        { "missing key stops the read", { { SignificantFigures, "" } }, false, 1, 2, 1, 9, 6 },
        { "malformed key stops the read", { { FixedDecimals, "two" } }, false, 1, 0, 8, 9, 6 },
        { "unknown mode keeps the mode", { { OutputFormatMode, "9" } }, false, 1, 2, 5, 3, 12 },
        { "negative mode keeps the mode", { { OutputFormatMode, "-1" } }, false, 1, 2, 5, 3, 12 },
        { "date mode", { { OutputFormatMode, "6" } }, true, 6, 2, 5, 3, 12 },
    };
    for (const LoadCase& c : cases) {
        SavedFormat saved;
        saved.Write(source, c.mChanges);
        ZNumberFormatter target;
        // These start values differ from the saved ones, so each result shows whether a setting
        // was loaded or kept. With SignificantFigures missing, the decimals are already 2, the
        // figures end at 1, and 9 and 6 stay: settings before the failing key are loaded, later
        // ones are not. An unknown mode also returns false, yet the other settings load.
        target.SetFixedDecimals(7);
        target.SetSignificantFigures(8);
        target.SetDezezavedeDigits(9);
        target.SetSNUpperExponent(6);
        EXPECT_EQ(XmlReadNumberFormatter(saved.mOwner, QStringLiteral("NumberFormatter"), target), c.mResult)
            << c.mName;
        EXPECT_EQ(target.GetOutputFormatMode(), c.mMode) << c.mName;
        EXPECT_EQ(target.GetFixedDecimals(), c.mFixedDecimals) << c.mName;
        EXPECT_EQ(target.GetSignificantFigures(), c.mSignificantFigures) << c.mName;
        EXPECT_EQ(target.GetDezezavedeDigits(), c.mDezezavedeDigits) << c.mName;
        EXPECT_EQ(target.GetSNUpperExponent(), c.mUpperExponent) << c.mName;
    }

    SavedFormat saved;
    saved.Write(source);
    // An empty name and a name without an element must both fail and leave the formatter equal to
    // a default one; writing to a null owner must fail as well.
    ZNumberFormatter untouched;
    EXPECT_FALSE(XmlReadNumberFormatter(saved.mOwner, QString(), untouched));
    EXPECT_FALSE(XmlReadNumberFormatter(saved.mOwner, QStringLiteral("Other"), untouched));
    EXPECT_FALSE(XmlWriteNumberFormatter(QDomElement(), QStringLiteral("NumberFormatter"), source));
    EXPECT_EQ(untouched, ZNumberFormatter());
}
