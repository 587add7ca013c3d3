/*
 * Checks that the tools of a line graph survive being saved to XML and loaded into a new graph,
 * each under the plot area it belongs to. Saved writes a graph into mDocument, SavedWith adds
 * hand-written tool sections to such a save, and Reopened loads the result into a fresh graph
 * owned by mReopened. ToolsOf and ToolSection then turn graphs and saved sections into text that
 * can be compared. A DOM document takes only one root element, so a second save needs a new
 * mDocument or a document of its own.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>

#include <algorithm>
#include <memory>

namespace {

// The graph's tools as class names and plot-area positions, in list order.
QStringList ToolsOf(VNLineGraph* graph)
{
    QStringList tools;
    for (ZGraphTool* tool : graph->GetTools()) {
        // The cast only serves the lookup, which compares pointers. A tool whose plot area is not
        // in the graph's list would show up as @-1.
        const int index = graph->GetPlotAreas().indexOf(static_cast<VNPlotArea*>(tool->GetPlotArea()));
        tools << QStringLiteral("%1@%2").arg(QLatin1String(tool->metaObject()->className())).arg(index);
    }
    return tools;
}

// The owner section down to each tool's own attributes, sorted: where each tool is and what it holds
// directly. The layout of a tool's parts is the tool's own business and is laid out again on reading.
QString ToolSection(const QDomElement& owner)
{
    QString text;
    for (QDomElement area = owner.firstChildElement(); !area.isNull(); area = area.nextSiblingElement()) {
        text += area.tagName() + QLatin1Char('\n');
        for (QDomElement tool = area.firstChildElement(); !tool.isNull(); tool = tool.nextSiblingElement()) {
            QStringList attributes;
            const QDomNamedNodeMap map = tool.attributes();
            for (int index = 0; index < map.count(); ++index)
                attributes << map.item(index).nodeName() + QLatin1Char('=') + map.item(index).nodeValue();
            // The attribute map has no fixed order, so two equal saves could list the same
            // attributes differently. Sorted, an element SlopeTool with B=2 and A=1 gives the line
            // "SlopeTool A=1 B=2" below the tag of its plot area.
            std::sort(attributes.begin(), attributes.end());
            text += QStringLiteral("  ") + tool.tagName() + QLatin1Char(' ')
                + attributes.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
    }
    return text;
}

class LineGraphToolsPersistence : public LineGraphOnPage
{
protected:
    QDomElement Saved(VNLineGraph* graph)
    {
        QDomElement element = mDocument.createElement(QStringLiteral("VNLineGraph"));
        mDocument.appendChild(element);
        graph->Save(element);
        return element;
    }
    VNLineGraph* Reopened(QDomElement element)
    {
        // Replaces and frees the graph of an earlier call, so a pointer returned before is no
        // longer valid. The new graph is on no page; everything it holds comes from the element.
        mReopened = std::make_unique<VNLineGraph>();
        mReopened->Load(element);
        return mReopened.get();
    }
    // The saved graph of the fixture's plot areas with the given tool elements put in.
    QDomElement SavedWith(const QString& tools)
    {
        QDomElement graph = Saved(mGraph);
        QDomDocument part;
        // XML allows one root only, while a case may give several owner elements or none. The
        // wrapper makes all of these parse, and an empty string adds nothing.
        EXPECT_TRUE(part.setContent(QStringLiteral("<Tools>%1</Tools>").arg(tools))) << tools.toStdString();
        // A node belongs to its document, so a deep copy is imported for each child. The originals
        // stay in place, which keeps the walk along their siblings intact.
        for (QDomElement child = part.documentElement().firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            graph.appendChild(mDocument.importNode(child, true));
        return graph;
    }

    QDomDocument mDocument;
    std::unique_ptr<VNLineGraph> mReopened;
};

TEST_F(LineGraphToolsPersistence, ASlopeToolOnTheSecondOfThreePlotAreasComesBackThere)
{
    GrowTo(3);
    // A graph without tools writes no owner section at all, rather than an empty one.
    EXPECT_TRUE(Saved(mGraph).firstChildElement(QStringLiteral("SmartToolOwner")).isNull()) << "no tools";
    mDocument = QDomDocument();

    ASSERT_NE(mGraph->CreateToolOnPlotArea(3, PlotArea(1), QVariant()), nullptr);
    const QDomElement graph = Saved(mGraph);
    const QDomElement owner = graph.firstChildElement(QStringLiteral("SmartToolOwner"));
    ASSERT_FALSE(owner.isNull());
    const QDomNodeList areas = owner.elementsByTagName(QStringLiteral("PlotArea"));
    // Every plot area gets its element, with or without tools, because a tool is tied to its plot
    // area by position alone. Without the empty first element the slope tool would come back on
    // plot area 0.
    ASSERT_EQ(areas.size(), 3);
    EXPECT_FALSE(areas.at(0).hasChildNodes());
    EXPECT_EQ(areas.at(1).firstChildElement().tagName(), QStringLiteral("SlopeTool"));
    EXPECT_FALSE(areas.at(2).hasChildNodes());

    VNLineGraph* reopened = Reopened(graph);
    ASSERT_EQ(reopened->GetPlotAreas().size(), 3);
    EXPECT_EQ(ToolsOf(reopened), QStringList({ QStringLiteral("VNSlopeTool@1") }));
}

TEST_F(LineGraphToolsPersistence, EveryRestorableKindComesBackAndSavesTheSameSection)
{
    GrowTo(2);
    mGraph->CreateToolOnPlotArea(3, PlotArea(0), QVariant());
    // This kind is given a font as its argument, while the slope tools get an empty QVariant.
    mGraph->CreateToolOnPlotArea(8, PlotArea(1), QVariant::fromValue(mGraph->GetFont()));
    mGraph->CreateToolOnPlotArea(3, PlotArea(1), QVariant());
    const QDomElement first = Saved(mGraph);
    const QString section = ToolSection(first.firstChildElement(QStringLiteral("SmartToolOwner")));

    VNLineGraph* reopened = Reopened(first);
    EXPECT_EQ(ToolsOf(reopened),
        QStringList({ QStringLiteral("VNSlopeTool@0"), QStringLiteral("VNCoordinatesTool@1"),
            QStringLiteral("VNSlopeTool@1") }));
    // The first save is still the root of mDocument, so the second goes into its own document.
    // Comparing the two sections also catches attributes that were lost on loading, which the list
    // of tools would not show.
    QDomDocument again;
    QDomElement element = again.createElement(QStringLiteral("VNLineGraph"));
    again.appendChild(element);
    reopened->Save(element);
    EXPECT_EQ(ToolSection(element.firstChildElement(QStringLiteral("SmartToolOwner"))).toStdString(),
        section.toStdString());
}

// Files of the older layout group the tools by kind, one owner element per kind and plot area.
TEST_F(LineGraphToolsPersistence, TheOlderLayoutRestoresByPositionAndWinsOverTheCurrentOne)
{
    GrowTo(2);
    // In the older layout the position among owners of the same kind picks the plot area. The
    // first SlopeToolOwner is empty and the second has two entries, so both slope tools land on
    // plot area 1. The delta entry becomes a coordinate tool manager on plot area 0. The
    // CoordinatesTool of the current layout is not restored, since older owners are present.
    const QDomElement graph = SavedWith(
        QStringLiteral("<SmartToolOwner><PlotArea><CoordinatesTool/></PlotArea></SmartToolOwner>"
                       "<SlopeToolOwner/>"
                       "<SmartToolDeltaOwner><SmartToolDelta/></SmartToolDeltaOwner>"
                       "<SlopeToolOwner><SlopeTool><SlopeTool/></SlopeTool><SlopeTool/></SlopeToolOwner>"));
    VNLineGraph* reopened = Reopened(graph);
    EXPECT_EQ(ToolsOf(reopened),
        QStringList({ QStringLiteral("VNCoordinateToolManager@0"), QStringLiteral("VNSlopeTool@1"),
            QStringLiteral("VNSlopeTool@1") }));
}

// Text annotations and tangent line tools of a saved section come back as tools under their plot area.
TEST_F(LineGraphToolsPersistence, AnnotationsAndTangentToolsReopenUnderTheirPlotArea)
{
    GrowTo(2);
    // The empty first PlotArea moves both tools to position 1.
    const QDomElement graph = SavedWith(QStringLiteral("<SmartToolOwner><PlotArea/><PlotArea><TextAnnotation/"
                                                       "><TangentLineTool/></PlotArea></SmartToolOwner>"));
    VNLineGraph* reopened = Reopened(graph);
    EXPECT_EQ(ToolsOf(reopened),
        QStringList({ QStringLiteral("VNTextAnnotation@1"), QStringLiteral("VNTangentLineTool@1") }));
    QDomDocument again;
    QDomElement element = again.createElement(QStringLiteral("VNLineGraph"));
    again.appendChild(element);
    reopened->Save(element);
    // Looks at the second PlotArea of the new save, where both tools must stand again in their old
    // order.
    const QDomElement second = element.firstChildElement(QStringLiteral("SmartToolOwner"))
                                   .firstChildElement(QStringLiteral("PlotArea"))
                                   .nextSiblingElement(QStringLiteral("PlotArea"));
    QStringList tags;
    for (QDomElement tool = second.firstChildElement(); !tool.isNull(); tool = tool.nextSiblingElement())
        tags << tool.tagName();
    EXPECT_EQ(tags, QStringList({ QStringLiteral("TextAnnotation"), QStringLiteral("TangentLineTool") }));
}

// Each row adds a section to a save with two plot areas and names the tools that must come out of
// it. Whatever does not fit is left out without stopping the walk, so a good tool after a bad
// entry still has to appear.
TEST_F(LineGraphToolsPersistence, HostileToolSectionsRestoreOnlyWhatFits)
{
    struct Case
    {
        const char* name;
        const char* section;
        QStringList tools;
        const char* logged; // a line expected, or null
    };
    // In the first row the third PlotArea has no counterpart among the two plot areas, so its
    // slope tool is dropped. In the row with the interval of 0 both tools open, and a log line
    // names the attribute. The spanning tool is listed at 0 although the second PlotArea holds it.
    const Case cases[] = {
        { "extra plot areas are ignored",
            "<SmartToolOwner><PlotArea/><PlotArea><SlopeTool/></PlotArea><PlotArea><SlopeTool/></PlotArea>"
            "</SmartToolOwner>",
            { QStringLiteral("VNSlopeTool@1") }, nullptr },
        { "unknown tags and prediction leftovers are skipped",
            "<SmartToolOwner><PlotArea><Nonsense/><SmartToolBaseElement/><GraphToolElement/>"
            "<SlopeTool/></PlotArea></SmartToolOwner>",
            { QStringLiteral("VNSlopeTool@0") }, nullptr },
        { "a selection of no current renderer makes nothing",
            "<SmartToolOwner><PlotArea><GraphSelectionTool "
            "ZTDDRUniqueId=\"{00000000-0000-0000-0000-00000000abcd}\"/>"
            "</PlotArea></SmartToolOwner>",
            {}, nullptr },
        { "a tangent line tool with an interval of 0 opens and the walk goes on",
            "<SmartToolOwner><PlotArea><TangentLineTool SlopeToolInterval=\"0\"/><SlopeTool/></PlotArea>"
            "</SmartToolOwner>",
            { QStringLiteral("VNTangentLineTool@0"), QStringLiteral("VNSlopeTool@0") }, "SlopeToolInterval" },
        { "a spanning tool is made over all plot areas, whichever holds it",
            "<SmartToolOwner><PlotArea/><PlotArea><MultiCoordinatesTool/></PlotArea></SmartToolOwner>",
            { QStringLiteral("VNSpanMultiPlotAreaCoordinatesTool@0") }, nullptr },
        { "a text annotation of the older layout: an entry without its element makes a default one",
            "<TextAnnotationToolOwner><Other/><Skipped/></TextAnnotationToolOwner>",
            { QStringLiteral("VNTextAnnotation@0") }, nullptr },
        { "no section at all", "", {}, nullptr },
    };
    GrowTo(2);
    for (const Case& c : cases) {
        // SavedWith adds a root element in each pass, so the document has to be empty again.
        mDocument = QDomDocument();
        const QDomElement graph = SavedWith(QLatin1String(c.section));
        // Capturing starts after the save and before the load, so what saving logs is not mistaken
        // for a message from loading.
        LogCapture log;
        VNLineGraph* reopened = Reopened(graph);
        EXPECT_EQ(ToolsOf(reopened), c.tools) << c.name;
        // Null means that the log is not checked, not that it has to be empty.
        if (c.logged)
            EXPECT_TRUE(log.Contains(QLatin1String(c.logged))) << c.name;
        // Frees the graph at the end of its own pass, while the log capture still exists. The
        // local pointer must not be used after this.
        mReopened.reset();
    }
}

} // namespace
