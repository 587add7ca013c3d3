/*
 * Saves derivative settings to an XML parent element and loads them back, then loads a table of
 * hand-written elements to pin down the fallback rules. Each case wraps its text in a parent
 * element and loads it into settings that already hold other values, so that kept, defaulted and
 * read values can be told apart.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// The settings' parent element read from text.
QDomElement DerivativeParent(QDomDocument& document, const QString& children)
{
    // A failed parse is only recorded and does not stop the test, since the fatal form of the
    // check needs a function that returns nothing.
    EXPECT_TRUE(document.setContent(QStringLiteral("<KorvelSettings>%1</KorvelSettings>").arg(children)));
    return document.documentElement();
}

ZDerivativeSettings Settings(int algorithm, int span, bool adaptive)
{
    ZDerivativeSettings settings;
    settings.SetAlgorithm(algorithm);
    settings.SetSpan(span);
    settings.SetIsAdaptive(adaptive);
    return settings;
}

TEST(ZDerivativeSettingsTest, SaveWritesOneDerivativeElementThatLoadsBack)
{
    QDomDocument document;
    QDomElement parent = DerivativeParent(document, QString());
    ZDerivativeSettings saved = Settings(3, 11, true);
    saved.Save(parent);
    ASSERT_EQ(parent.childNodes().size(), 1);
    const QDomElement element = parent.firstChildElement();
    EXPECT_EQ(element.tagName(), "Derivative");
    EXPECT_EQ(element.attribute("Algorithm"), "3");
    EXPECT_EQ(element.attribute("Span"), "11");

    ZDerivativeSettings loaded;
    loaded.Load(parent);
    EXPECT_EQ(loaded.GetAlgorithm(), 3);
    EXPECT_EQ(loaded.GetSpan(), 11);
    EXPECT_TRUE(loaded.GetIsAdaptive());
}

TEST(ZDerivativeSettingsTest, LoadReadsWhatIsThereAndKeepsTheRest)
{
    const struct
    {
        const char* title;
        const char* children;
        int algorithm;
        int span;
        bool adaptive;
    } cases[] = {
        { "the older element name", "<Derivatives Algorithm='2' Span='7' IsAdaptive='false'/>", 2, 7, false },
        { "the newer name wins", "<Derivatives Algorithm='2'/><Derivative Algorithm='4' Span='9'/>", 4, 9,
            true },
        { "missing attributes give 0 and 5 and keep the flag", "<Derivative/>", 0, 5, true },
        { "text that is no number gives 0", "<Derivative Algorithm='fast' Span='many'/>", 0, 0, true },
        { "no element changes nothing", "<Smoothing Span='3'/>", 1, 6, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QDomDocument document;
        QDomElement parent = DerivativeParent(document, QString::fromLatin1(c.children));
        // The starting values 1, 6 and true show where each result comes from. An empty element
        // gives 0 and 5, so algorithm and span fall back to defaults instead of being kept, while
        // a missing flag stays true. Without any element all three stay.
        ZDerivativeSettings settings = Settings(1, 6, true);
        settings.Load(parent);
        EXPECT_EQ(settings.GetAlgorithm(), c.algorithm);
        EXPECT_EQ(settings.GetSpan(), c.span);
        EXPECT_EQ(settings.GetIsAdaptive(), c.adaptive);
    }
}

} // namespace
