// The golden item files held against the format's own field lists rather than against the writer's
// earlier output: every element and attribute a display record writes, with its fixed values.
#include "tests/CrossPlatform/import/ImportItemsXml.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Attributes = QMap<QString, QString>;

// Qt promises no order for an element's attributes, so the names are sorted to make two lists
// comparable. Expected lists must be in sorted order too.
QStringList FieldNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    names.sort();
    return names;
}

// Each fixed attribute with its value; an empty value only asks that the attribute be there.
void ExpectFields(const QDomElement& element, const Attributes& expected)
{
    // Names the element in every failure below, since this helper is called for many elements. It
    // looks only for what is expected; further attributes pass unnoticed, which is why the exact
    // sets are compared through FieldNames.
    SCOPED_TRACE(element.tagName().toStdString());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // A missing attribute ends this call only, and the test goes on with the next check. An
        // element that does not exist fails here on its first expected attribute.
        ASSERT_TRUE(element.hasAttribute(it.key())) << it.key().toStdString();
        if (!it.value().isEmpty())
            EXPECT_EQ(element.attribute(it.key()), it.value()) << it.key().toStdString();
    }
}

// The four channels are compared as decimal text, so 192 has to appear as "192".
Attributes FieldColour(int r, int g, int b, int a)
{
    return { { QStringLiteral("R"), QString::number(r) }, { QStringLiteral("G"), QString::number(g) },
        { QStringLiteral("B"), QString::number(b) }, { QStringLiteral("A"), QString::number(a) } };
}

// Takes a copy, so expected names can be listed in any order and still match the sorted result of
// FieldNames.
QStringList SortedNames(QStringList names)
{
    names.sort();
    return names;
}

// A bundle's own attributes and its inputs' as the bundle records list them.
void ExpectBundleFields(const QDomElement& bundle, int alignment)
{
    // A missing bundle stops the helper here, before its attributes are reported as missing one
    // after another.
    ASSERT_FALSE(bundle.isNull());
    EXPECT_EQ(FieldNames(bundle),
        SortedNames({ QStringLiteral("BundleAlignmentMode"), QStringLiteral("BundleGenericTokenMode"),
            QStringLiteral("BundleBurstMode"), QStringLiteral("BundleAllInputLocked") }));
    EXPECT_EQ(bundle.attribute(QStringLiteral("BundleAlignmentMode")), QString::number(alignment));
    // The names an input may carry. Unlike the bundle's own attributes they are not all required,
    // so an input may leave some out but may not add others.
    const QStringList inputFields { QStringLiteral("BundleIndex"), QStringLiteral("BundleMeasID"),
        QStringLiteral("BundleDataSetID"), QStringLiteral("InputTrackLatestDataSet"),
        QStringLiteral("ConverterBaseUnit"), QStringLiteral("ConverterConverterUnit") };
    // Walks every child element, whatever its tag, so that a foreign one is reported and not
    // skipped.
    for (QDomElement input = bundle.firstChildElement(); !input.isNull();
         input = input.nextSiblingElement()) {
        EXPECT_EQ(input.tagName(), QStringLiteral("BundleInput"));
        for (const QString& name : FieldNames(input))
            EXPECT_TRUE(inputFields.contains(name)) << name.toStdString();
        // A unit conversion is written only as a pair.
        EXPECT_EQ(input.hasAttribute(QStringLiteral("ConverterBaseUnit")),
            input.hasAttribute(QStringLiteral("ConverterConverterUnit")));
    }
}

// One row of the table below: an item file and what every case in it has to contain.
struct Kind
{
    // The name of the XML file without its extension.
    const char* mFile;
    // Used twice: as the value of the item's GUID attribute and as the tag of its content element.
    const char* mContent;
    // Decides both ShowFrame and ToolBarPinned, which are expected to be equal.
    bool mFramed;
    // The order counts, since each button's index is its place in this list. An empty list means
    // that the tool bar has no VisibleButtons element at all.
    QStringList mButtons;
    Attributes mAttributes;
    // The content's first children in order (plot areas and the rest follow).
    QStringList mFirstChildren;
};

// Goes through the table file by file and through each file case by case. The frame, colours,
// geometry and tool bar common to all items come first, then the content by its row in the table,
// and last the details of the single kinds.
TEST(ImportItemsFieldsTest, EveryGoldenItemWritesTheFieldsOfItsKind)
{
    // The format writes some flags as TRUE or FALSE and others as 1 or 0, so the expected text has
    // to match the spelling used for each attribute.
    const QString T = QStringLiteral("TRUE");
    const QString F = QStringLiteral("FALSE");
    // Stands for a value that may differ between cases; ExpectFields then asks only for the
    // attribute's presence.
    const QString any;
    const Kind kinds[] = {
        { "digits", "VNDataDigits", true,
            { "IncreasePrecision", "DecreasePrecision", "DefaultPrecision", "Statistics", "Settings" }, {},
            { "Statistics", "FontColor", "DataBundle" } },
        { "meter", "VNDataMeter", true,
            { "ScaleToFit", "AutoScale", "IncreaseTicks", "DecreaseTicks", "Statistics", "Settings" },
            { { "MeterStyle", "2" }, { "AutoScale", T }, { "ShowScaleValues", T }, { "ShowUnits", T },
                { "TicksEndOnEndPoints", T }, { "DataAngular", F } },
            {} },
        { "table", "VNDataTable", true, {}, { { "IndexColumnVisible", F } },
            { "Content", "Header", "StatisticsFooter", "DataBundle" } },
        { "graph", "VNLineGraph", true, {},
            { { "LineGraphAllowAxisAndPlotAreaMovement", "0" },
                { "LineGraphShowMirroredIndependentAxes", "0" }, { "LineGraphAddDataSets", "0" },
                { "LineGraphShowAreaUnderCurve", "0" } },
            { "LineGraphAutoScalingBehavior" } },
        { "fft", "VNSpectralAnalyzer", true, {}, { { "SpectralAnalyzerNormalization", "0" } }, {} },
        { "histogram", "VNHistogramDisplay", true, {},
            { { "HistogramDisplayBinWidth", any }, { "HistogramDisplayBinMode", any } }, {} },
        { "scope", "VNScope", true, {},
            { { "ScopeDisplayAutoModeEnabled", T }, { "ScopeDisplayMoveModeEnabled", F } },
            { "ScopeDisplayTriggerElement" } },
        { "picture", "VNImageElement", false, { "OpenFile", "UseColor Mask", "ColorMaskColor", "Properties" },
            { { "FileName", any }, { "UseColorMask", "0" } }, { "ScaleOption", "ColorMask" } },
        { "movie", "VNVideoPlayer", true, {},
            { { "PlayOnActivate", "0" }, { "CurrentPage", "1" }, { "DisplayMode", "0" } },
            { "VideoPlayer" } },
    };
    for (const Kind& kind : kinds) {
        // The fixtures are found through an environment variable. If it is not set, the path lacks
        // its beginning and the open below fails with the name of the kind.
        QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/tests/fixtures/import/items/") + QLatin1String(kind.mFile)
            + QStringLiteral(".xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kind.mFile;
        QDomDocument document;
        ASSERT_TRUE(document.setContent(&file)) << kind.mFile;
        // Counted so that a file without any Case element fails at the end and does not pass with
        // nothing checked.
        int cases = 0;
        for (QDomElement each = document.documentElement().firstChildElement(QStringLiteral("Case"));
             !each.isNull(); each = each.nextSiblingElement(QStringLiteral("Case")), ++cases) {
            // A failure names both the file and the case, as the same checks run for all of them.
            SCOPED_TRACE(
                std::string(kind.mFile) + ": " + each.attribute(QStringLiteral("Name")).toStdString());
            const QDomElement item = each.firstChildElement();
            // An ASSERT, because everything below reads from this element. It ends the whole test,
            // so later kinds are not examined either.
            ASSERT_EQ(item.tagName(), QStringLiteral("WorkbookItem"));
            // The set of attributes must be exact. The value of ToolBarHiddenWhenLocked is not
            // checked here, only that it is written.
            EXPECT_EQ(FieldNames(item),
                SortedNames({ QStringLiteral("GUID"), QStringLiteral("ShowFrame"),
                    QStringLiteral("ToolBarPinned"), QStringLiteral("ToolBarHiddenWhenLocked") }));
            // Despite its name, the attribute holds the content's tag and not a unique id.
            EXPECT_EQ(item.attribute(QStringLiteral("GUID")), QLatin1String(kind.mContent));
            const QString framed = kind.mFramed ? T : F;
            EXPECT_EQ(item.attribute(QStringLiteral("ShowFrame")), framed);
            EXPECT_EQ(item.attribute(QStringLiteral("ToolBarPinned")), framed);
            // The children are compared as a complete list in order, with the content element
            // last, so an additional or moved element fails.
            EXPECT_EQ(ChildTags(item),
                (QStringList { QStringLiteral("BackgroundColor"), QStringLiteral("FrameColor"),
                    QStringLiteral("Position"), QStringLiteral("Size"), QStringLiteral("WorkbookToolBar"),
                    QLatin1String(kind.mContent) }));
            ExpectFields(
                item.firstChildElement(QStringLiteral("BackgroundColor")), FieldColour(255, 255, 255, 255));
            ExpectFields(
                item.firstChildElement(QStringLiteral("FrameColor")), FieldColour(192, 192, 192, 255));
            EXPECT_EQ(FieldNames(item.firstChildElement(QStringLiteral("Position"))),
                (QStringList { QStringLiteral("X"), QStringLiteral("Y") }));
            // FieldNames returns sorted names, so Height has to be listed before Width.
            EXPECT_EQ(FieldNames(item.firstChildElement(QStringLiteral("Size"))),
                (QStringList { QStringLiteral("Height"), QStringLiteral("Width") }));

            // The tool bar's buttons in the kind's order, each ticked; none, an empty tool bar.
            const QDomElement bar = item.firstChildElement(QStringLiteral("WorkbookToolBar"));
            const QDomElement buttons = bar.firstChildElement(QStringLiteral("VisibleButtons"));
            // The element is present exactly when the kind lists buttons, so both a missing list
            // and an unexpected one fail.
            EXPECT_EQ(buttons.isNull(), kind.mButtons.isEmpty());
            if (!buttons.isNull()) {
                // NumberOfNames has to agree with the buttons that follow. The meter has six, so
                // it says 6 and their indexes run from 0 to 5.
                ExpectFields(buttons,
                    { { QStringLiteral("NumberOfNames"), QString::number(kind.mButtons.size()) },
                        { QStringLiteral("Enabled"), QStringLiteral("0") } });
                QStringList names;
                int index = 0;
                for (QDomElement button = buttons.firstChildElement(QStringLiteral("CheckedItem"));
                     !button.isNull();
                     button = button.nextSiblingElement(QStringLiteral("CheckedItem")), ++index) {
                    names << button.attribute(QStringLiteral("Name"));
                    // Indexes start at 0 and leave no gap, because the counter moves on with every
                    // CheckedItem.
                    EXPECT_EQ(button.attribute(QStringLiteral("Index")), QString::number(index));
                    EXPECT_EQ(button.attribute(QStringLiteral("IsChecked")), QStringLiteral("1"));
                }
                EXPECT_EQ(names, kind.mButtons);
            } else {
                EXPECT_TRUE(ChildTags(bar).isEmpty());
            }

            const QDomElement content = item.firstChildElement(QLatin1String(kind.mContent));
            ExpectFields(content, kind.mAttributes);
            // Only the beginning of the list is compared, so further children are allowed. With
            // too few children the list is shorter than expected and fails; a kind that lists none
            // passes.
            EXPECT_EQ(ChildTags(content).mid(0, kind.mFirstChildren.size()), kind.mFirstChildren);
            // Details that do not fit into the table are chosen by the content tag. The spectral
            // analyzer and the histogram have no branch here and rest on the table alone.
            const QString kindName = QLatin1String(kind.mContent);
            if (kindName == QLatin1String("VNDataDigits") || kindName == QLatin1String("VNDataMeter")) {
                ExpectFields(content.firstChildElement(QStringLiteral("Statistics")),
                    { { QStringLiteral("Enabled"), QStringLiteral("0") },
                        { QStringLiteral("Index"), QStringLiteral("2") } });
                ExpectFields(
                    content.firstChildElement(QStringLiteral("FontColor")), FieldColour(0, 0, 0, 255));
                // Digits and meter expect alignment 1 in their bundle, while the table expects 2.
                ExpectBundleFields(content.firstChildElement(QStringLiteral("DataBundle")), 1);
            } else if (kindName == QLatin1String("VNDataTable")) {
                const QDomElement bundle = content.firstChildElement(QStringLiteral("DataBundle"));
                ExpectBundleFields(bundle, 2);
                // One column per input, sharing the width.
                const QDomElement columns = content.firstChildElement(QStringLiteral("Content"));
                int count = 0;
                for (QDomElement input = bundle.firstChildElement(); !input.isNull();
                     input = input.nextSiblingElement())
                    ++count;
                QStringList indexes;
                for (QDomElement column = columns.firstChildElement(); !column.isNull();
                     column = column.nextSiblingElement()) {
                    EXPECT_EQ(column.tagName(), QStringLiteral("Column"));
                    EXPECT_EQ(column.attribute(QStringLiteral("UserSized")), QStringLiteral("0"));
                    // The columns share the full width equally, so four inputs give 0.25 each. The
                    // number comes from the bundle, so a missing or additional column does not
                    // change the expected width.
                    EXPECT_DOUBLE_EQ(column.attribute(QStringLiteral("Width")).toDouble(), 1.0 / count);
                    indexes << column.attribute(QStringLiteral("DataInputIndex"));
                }
                QStringList inputIndexes;
                // An input may leave out its index, which then counts as 0. A column gets no such
                // default and has to write its index.
                for (QDomElement input = bundle.firstChildElement(); !input.isNull();
                     input = input.nextSiblingElement())
                    inputIndexes << input.attribute(QStringLiteral("BundleIndex"), QStringLiteral("0"));
                // Comparing the lists checks three things at once: the number of columns, their
                // order and the input each one shows.
                EXPECT_EQ(indexes, inputIndexes);
                // Header and footer have to be present but empty, which the list of first children
                // and this check prove together.
                EXPECT_TRUE(ChildTags(content.firstChildElement(QStringLiteral("Header"))).isEmpty());
                EXPECT_TRUE(
                    ChildTags(content.firstChildElement(QStringLiteral("StatisticsFooter"))).isEmpty());
            } else if (kindName == QLatin1String("VNLineGraph")) {
                // Autoscaling is enabled with index 0, unlike the Statistics element of digits and
                // meter, which is disabled but still carries index 2.
                ExpectFields(content.firstChildElement(QStringLiteral("LineGraphAutoScalingBehavior")),
                    { { QStringLiteral("Enabled"), QStringLiteral("1") },
                        { QStringLiteral("Index"), QStringLiteral("0") } });
            } else if (kindName == QLatin1String("VNScope")) {
                // The points per trace and the trigger type are fixed. The level and the two
                // switches may vary between cases, so only their presence is required.
                ExpectFields(content.firstChildElement(QStringLiteral("ScopeDisplayTriggerElement")),
                    { { QStringLiteral("ScopeDisplayTriggerPointsPerTrace"), QStringLiteral("0") },
                        { QStringLiteral("ScopeDisplayTriggerLevel"), any },
                        { QStringLiteral("ScopeDisplayTriggerType"), QStringLiteral("2") },
                        { QStringLiteral("ScopeDisplayTriggerEnabled"), any },
                        { QStringLiteral("ScopeDisplayTriggerOneShotEnabled"), any } });
            } else if (kindName == QLatin1String("VNImageElement")) {
                // The picture must be referred to by a path that starts in the images folder. The
                // rest of the name depends on the case, which is why the table leaves FileName
                // open.
                EXPECT_TRUE(
                    content.attribute(QStringLiteral("FileName")).startsWith(QStringLiteral("images/")));
                ExpectFields(content.firstChildElement(QStringLiteral("ScaleOption")),
                    { { QStringLiteral("Index"), QStringLiteral("0") } });
                ExpectFields(
                    content.firstChildElement(QStringLiteral("ColorMask")), FieldColour(255, 255, 255, 255));
            } else if (kindName == QLatin1String("VNVideoPlayer")) {
                const QDomElement player = content.firstChildElement(QStringLiteral("VideoPlayer"));
                EXPECT_TRUE(
                    player.attribute(QStringLiteral("FileName")).startsWith(QStringLiteral("videos/")));
                // The file name was checked by its folder above, so only the fixed playback values
                // are listed here. Volume is a whole number and IsMuted is spelled as a word,
                // unlike PlayOnActivate on the parent element, which uses 0.
                ExpectFields(player,
                    { { QStringLiteral("PlaybackRate"), QStringLiteral("1") },
                        { QStringLiteral("Volume"), QStringLiteral("256") },
                        { QStringLiteral("IsMuted"), F } });
            }
        }
        EXPECT_GT(cases, 0) << kind.mFile;
    }
}

} // namespace
