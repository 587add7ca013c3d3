/*
 * Checks how the data area's appearance settings are written to XML, read back and announced
 * through virtual hooks. A subclass that records its hook calls shows which setters and loads
 * report a change. Save adds one child element to the plot-area element it is given, with the
 * colours as child elements and the switches as attributes. Load looks for that child under the
 * same parent, so the tests pass the parent to both. The last test runs through incomplete and
 * out-of-range input.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataAreaAppearanceSettings.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Settings that list the hooks they hear and show the switch that has no accessor.
class HookListingSettings : public ZDataAreaAppearanceSettings
{
public:
    void ShowMajorDivisionsChanged() override { mHooks << "major"; }
    void ShowMinorDivisionsChanged() override { mHooks << "minor"; }
    void UseOpacityChanged() override { mHooks << "opacity switch"; }
    void OpacityChanged() override { mHooks << "opacity"; }
    void AppearanceLoaded() override { mHooks << "loaded"; }
    void ColorsChanged() override { mHooks << "colours"; }
    // Returned by reference so that a test can both set the switch before a save or load and read
    // it afterwards.
    bool& OriginLine() { return mShowHorizontalOriginLine; }
    QStringList mHooks;
};

QString ColourText(const QDomElement& element, const QString& name)
{
    // The channels are joined as text, so the written digits themselves are compared. A missing
    // channel leaves its place empty, as in "1,2,3,", and a missing colour element gives ",,,".
    const QDomElement child = element.firstChildElement(name);
    return QStringList(
        { child.attribute("R"), child.attribute("G"), child.attribute("B"), child.attribute("A") })
        .join(',');
}

// A plot-area element holding the appearance element given as text.
QDomElement PlotAreaWith(QDomDocument& document, const QString& appearance)
{
    // Malformed text in a table row is reported here instead of showing up as an odd load result.
    // ASSERT_TRUE cannot be used, because it needs a function that returns void.
    EXPECT_TRUE(document.setContent("<ZPlotArea>" + appearance + "</ZPlotArea>"));
    return document.documentElement();
}

} // namespace

TEST(DataAreaAppearanceSettingsTest, SavesTheDefaultsInWriterOrder)
{
    const ZDataAreaAppearanceSettings settings;
    QDomDocument document;
    QDomElement plotArea = document.createElement("ZPlotArea");
    document.appendChild(plotArea);
    settings.Save(plotArea);

    const QDomElement element = plotArea.firstChildElement("ZDataAreaAppearanceSettings");
    ASSERT_FALSE(element.isNull());
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children,
        QStringList(
            { "ZDAASMajorGridColor", "ZDAASMinorGridColor", "ZDAASOriginColor", "ZDAASBorderColor" }));
    // The alpha stays 166 in the saved form although the opacity switch is on; the switch affects
    // painting, not the stored colour.
    EXPECT_EQ(ColourText(element, "ZDAASMajorGridColor"), "192,192,192,166");
    EXPECT_EQ(ColourText(element, "ZDAASMinorGridColor"), "240,240,240,166");
    EXPECT_EQ(ColourText(element, "ZDAASOriginColor"), "0,0,0,166");
    EXPECT_EQ(ColourText(element, "ZDAASBorderColor"), "188,202,255,180");
    EXPECT_EQ(element.attribute("ZDAASUseOpacity"), "1");
    EXPECT_EQ(element.attribute("ZDAASShowMajorDivisions"), "1");
    EXPECT_EQ(element.attribute("ZDAASShowMinorDivisions"), "1");
    EXPECT_EQ(element.attribute("ZDAASShowBorder"), "0");
    EXPECT_EQ(element.attribute("ZDAASShowHorizontalOriginLine"), "1");
    // The exact count makes the test fail when an attribute is added, so the list above has to be
    // kept complete.
    EXPECT_EQ(element.attributes().count(), 5);
}

TEST(DataAreaAppearanceSettingsTest, RoundTripRestoresColoursAndSwitchesWithoutDivisionHooks)
{
    // Each value set below differs from its default, and no two colour channels are alike, so a
    // skipped field or a swapped channel shows up after loading.
    HookListingSettings saved;
    saved.SetMajorGridColor(QColor(1, 2, 3, 4));
    saved.SetMinorGridColor(QColor(5, 6, 7, 8));
    saved.SetOriginColor(QColor(9, 10, 11, 12));
    saved.SetBorderColor(QColor(13, 14, 15, 16));
    saved.SetUseOpacity(false);
    saved.SetShowMajorDivisions(false);
    saved.SetShowMinorDivisions(false);
    saved.SetShowBorder(true);
    saved.SetOpacity(90);
    saved.OriginLine() = false;
    // Only the division setters call hooks.
    EXPECT_EQ(saved.mHooks, QStringList({ "major", "minor" }));

    QDomDocument document;
    QDomElement plotArea = document.createElement("ZPlotArea");
    document.appendChild(plotArea);
    saved.Save(plotArea);

    HookListingSettings loaded;
    loaded.Load(plotArea);
    EXPECT_EQ(loaded.MajorGridColor(), QColor(1, 2, 3, 4));
    EXPECT_EQ(loaded.MinorGridColor(), QColor(5, 6, 7, 8));
    EXPECT_EQ(loaded.OriginColor(), QColor(9, 10, 11, 12));
    EXPECT_EQ(loaded.BorderColor(), QColor(13, 14, 15, 16));
    EXPECT_FALSE(loaded.UseOpacity());
    EXPECT_FALSE(loaded.ShowMajorDivisions());
    EXPECT_FALSE(loaded.ShowMinorDivisions());
    EXPECT_TRUE(loaded.ShowBorder());
    EXPECT_FALSE(loaded.OriginLine());
    // Opacity is not saved.
    EXPECT_EQ(loaded.Opacity(), 255);
    // Both division switches went from on to off during the load, yet neither division hook ran;
    // the load is announced by its own hook alone.
    EXPECT_EQ(loaded.mHooks, QStringList({ "loaded" }));
}

TEST(DataAreaAppearanceSettingsTest, LoadKeepsWhatTheElementLacks)
{
    struct Case
    {
        const char* name;
        const char* appearance;
        bool originLineBefore;
        QColor major; // after loading
        bool useOpacity;
        bool originLine;
        bool loaded;
    };
    const QColor defaultMajor(192, 192, 192, 166);
    // The two switches treat absence differently. Without ZDAASUseOpacity the opacity switch goes
    // off although its default is on, while a missing origin-line attribute leaves the earlier
    // value, off in the "empty element" row and on in the others. A colour without R, or with B at
    // 300, is dropped whole and the default stays. A missing A counts as 255.
    const Case cases[] = {
        { "no element", "<Other ZDAASUseOpacity=\"0\"/>", true, defaultMajor, true, true, false },
        { "empty element", "<ZDataAreaAppearanceSettings/>", false, defaultMajor, false, false, true },
        { "origin line kept on", "<ZDataAreaAppearanceSettings ZDAASUseOpacity=\"1\"/>", true, defaultMajor,
            true, true, true },
        { "origin line read", "<ZDataAreaAppearanceSettings ZDAASShowHorizontalOriginLine=\"0\"/>", true,
            defaultMajor, false, false, true },
        { "non-zero is true", "<ZDataAreaAppearanceSettings ZDAASUseOpacity=\"7\"/>", true, defaultMajor,
            true, true, true },
        { "colour without R",
            "<ZDataAreaAppearanceSettings><ZDAASMajorGridColor G=\"1\" B=\"2\" A=\"3\"/>"
            "</ZDataAreaAppearanceSettings>",
            true, defaultMajor, false, true, true },
        { "colour without A",
            "<ZDataAreaAppearanceSettings><ZDAASMajorGridColor R=\"1\" G=\"2\" B=\"3\"/>"
            "</ZDataAreaAppearanceSettings>",
            true, QColor(1, 2, 3, 255), false, true, true },
        { "colour out of range",
            "<ZDataAreaAppearanceSettings><ZDAASMajorGridColor R=\"1\" G=\"2\" B=\"300\"/>"
            "</ZDataAreaAppearanceSettings>",
            true, defaultMajor, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookListingSettings settings;
        // Set before loading, so that a kept value can be told from one that the load wrote.
        settings.OriginLine() = c.originLineBefore;
        QDomDocument document;
        settings.Load(PlotAreaWith(document, c.appearance));
        EXPECT_EQ(settings.MajorGridColor(), c.major);
        // No row carries a minor colour, so it must keep its default even when the major colour
        // beside it changes.
        EXPECT_EQ(settings.MinorGridColor(), QColor(240, 240, 240, 166));
        EXPECT_EQ(settings.UseOpacity(), c.useOpacity);
        EXPECT_EQ(settings.OriginLine(), c.originLine);
        EXPECT_EQ(settings.mHooks.contains("loaded"), c.loaded);
    }
}
