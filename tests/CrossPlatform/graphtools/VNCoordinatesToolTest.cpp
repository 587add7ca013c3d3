/*
 * Drives a coordinates tool on the plot area supplied by the fixture and checks its read-out text,
 * uncertainty text, saved formats and property metadata. Tests that need real data values drag the
 * tool's marker next to a point and wait for the association before they look at any text. The
 * others use the tool just as it was created. Settings are changed directly on the tool's fields,
 * so a test calls UpdateReadoutText before it reads the label again. The settings test passes
 * formats from one tool to others through an XML element.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QDeadlineTimer>
#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CoordinatesReadoutTest : public GraphToolsTest
{
protected:
    // Takes the newest tool to be the last in the owner's list. The result is null when the list
    // is empty or its last entry has another type, so callers assert on it first. Repeated calls
    // add further tools and leave the earlier ones in place.
    VNCoordinatesTool* MakeTool()
    {
        mToolOwner->CreateToolWithUndo(8, mPlotArea, QVariant());
        return mToolOwner->GetTools().isEmpty()
            ? nullptr
            : qobject_cast<VNCoordinatesTool*>(mToolOwner->GetTools().last());
    }
    QStringList Lines(VNCoordinatesTool* tool) const
    {
        QStringList lines;
        for (const ZTextElement* element : tool->GetLabel()->GetTextElements())
            lines << element->GetText();
        return lines;
    }
    // The marker dragged next to the data point, associated by the plot area's search.
    bool PlaceOn(VNCoordinatesTool* tool, double x, double y)
    {
        ZSmartToolBox* marker = tool->GetMarker();
        // The small offset keeps the pointer off the point itself, so the drag succeeds only if
        // the tool takes the values of the nearby point and not those under the pointer.
        const QPointF near = DataSceneOf(x, y) + QPointF(3, 2);
        mMouse.Press(marker->mapToScene(marker->rect().center()));
        mMouse.Move(near);
        // The press may first attach the tool to the point nearest the marker's start: wait for the
        // answer for the point it was moved to.
        const auto onTarget = [tool, x, y] {
            const QPointF point = tool->GetDataPoint();
            return tool->IsAssociatedWithData() && std::abs(point.x() - x) < 1e-9
                && std::abs(point.y() - y) < 1e-9;
        };
        // The association arrives through the event loop, so events are pumped in slices of up to
        // 10 ms for at most 5 seconds, with the button still held.
        const QDeadlineTimer deadline(5000);
        while (!onTarget() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        mMouse.Release(near);
        // Tested again after the release, so a timeout or an association lost on letting go both
        // give false.
        return onTarget();
    }
};

TEST_F(CoordinatesReadoutTest, AFreeToolReadsOutOneLinePerVerticalAxis)
{
    // The fixture's own vertical axis and these two make the three lines expected below.
    mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    VNCoordinatesTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    tool->UpdateReadoutText();
    const QStringList lines = Lines(tool);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    // Everything before the first comma is the x text: "2.50, 6.00" would give "2.50". Each line
    // must then repeat that x, so only the rest may vary by axis.
    const QString x = lines.first().section(QLatin1Char(','), 0, 0);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(x + QLatin1Char(','))) << line.toStdString();
}

TEST_F(CoordinatesReadoutTest, OnRunAAtRow25ItReadsTheRowThroughTheTemplate)
{
    VNCoordinatesTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PlaceOn(tool, 2.5, 6.0));
    ASSERT_EQ(tool->GetIndexPoint(), 25);
    EXPECT_EQ(Lines(tool), QStringList({ QStringLiteral("2.50, 6.00") }));

    struct Case
    {
        bool showX;
        bool showY;
        const char* text;
    };
    // With one value shown the text keeps a trailing space, which the exact comparison requires.
    // Both values shown is the state already checked above.
    const Case cases[] = {
        { true, false, "2.50 " },
        { false, true, "6.00 " },
        { false, false, "" },
    };
    for (const Case& c : cases) {
        tool->mShowXAxisValue = c.showX;
        tool->mShowYAxisValue = c.showY;
        tool->UpdateReadoutText();
        EXPECT_EQ(tool->GetLabelText(), QLatin1String(c.text)) << c.showX << c.showY;
    }

    // A measurement name that looks like a placeholder stays as typed.
    auto* named = new TestDataMeasurement(1007);
    named->SetGenericTypeAndUnit(1, -32600, true, 0);
    // If the text were filled in by successive arg() calls, a "%2" brought in with the name could
    // be replaced by a later value.
    named->SetLongName(QStringLiteral("Depth %2"));
    mRepository->AddDataSource(named);
    ZDataToken token;
    token.SetEUID(named->GetEUID());
    token.SetDataSourceType(1007);
    mAxis->SetMeasurement(token);
    // Confirms that the axis itself carries the name unchanged, so a mismatch further down points
    // to the read-out.
    ASSERT_EQ(mAxis->GetAxisLabel(), QStringLiteral("Depth %2"));
    // The last case left both values hidden.
    tool->mShowXAxisValue = true;
    tool->mShowYAxisValue = true;
    tool->UpdateReadoutText();
    EXPECT_EQ(tool->GetLabelText(), QStringLiteral("2.50, 6.00 Depth %2"));
}

TEST_F(CoordinatesReadoutTest, UncertaintiesUseTheTwoOrThreeArgumentText)
{
    VNCoordinatesTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PlaceOn(tool, 2.5, 6.0));
    // Only the y uncertainty is switched on, which is why coordinate 0 still reads as a plain
    // "2.50" at the end.
    tool->mShowYAxisErrorValue = true;
    // The row's lower and upper y uncertainties as the tool read them, set for the cases.
    auto* rows = const_cast<double*>(tool->GetRowValues());
    // Writes into the tool's own row buffer, which FormatCoordinate must read without fetching the
    // row again. Equal values give the ± form. With 0.5 here and 0.25 in the next slot, this one
    // is printed after the plus and the other after the minus.
    rows[2] = 0.5;
    rows[3] = 0.5;
    EXPECT_EQ(tool->FormatCoordinate(1), QStringLiteral("6.00 ± 0.50"));
    rows[3] = 0.25;
    EXPECT_EQ(tool->FormatCoordinate(1), QStringLiteral("6.00 (+0.50 −0.25)"));
    EXPECT_EQ(tool->FormatCoordinate(0), QStringLiteral("2.50"));
}

TEST_F(CoordinatesReadoutTest, TheFourFormatsAreSavedAndAMalformedOneKeepsTheDefault)
{
    VNCoordinatesTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    // Just two of the four formats are changed, so a format restored into the wrong slot shows up
    // when x and y are compared.
    tool->mXFormatter.SetOutputFormatMode(1);
    tool->mXFormatter.SetFixedDecimals(4);
    tool->mYErrorFormatter.SetOutputFormatMode(0);
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PlotArea"));
    document.appendChild(parent);
    tool->WriteSettings(parent);
    QDomElement saved = parent.firstChildElement(QLatin1String(VNCoordinatesTool::ElementName));
    ASSERT_FALSE(saved.isNull());
    for (const char* key : { VNCoordinatesTool::XFormatterKey, VNCoordinatesTool::YFormatterKey,
             VNCoordinatesTool::XErrorFormatterKey, VNCoordinatesTool::YErrorFormatterKey })
        EXPECT_FALSE(saved.firstChildElement(QLatin1String(key)).isNull()) << key;

    VNCoordinatesTool* restored = MakeTool();
    ASSERT_NE(restored, nullptr);
    restored->ReadSettings(saved);
    EXPECT_FALSE(restored->mXFormatter.DiffersFrom(tool->mXFormatter));
    EXPECT_FALSE(restored->mYErrorFormatter.DiffersFrom(tool->mYErrorFormatter));
    EXPECT_TRUE(restored->mXFormatter.DiffersFrom(restored->mYFormatter));

    // A malformed y format and a missing x-error format keep what the tool had.
    QDomElement y = saved.firstChildElement(QLatin1String(VNCoordinatesTool::YFormatterKey));
    // QDomElement is a handle to a shared node, so this edit also changes what is read from the
    // saved element.
    y.setAttribute(NumberFormatterKeys::SignificantFigures, QStringLiteral("many"));
    saved.removeChild(saved.firstChildElement(QLatin1String(VNCoordinatesTool::XErrorFormatterKey)));
    VNCoordinatesTool* fresh = MakeTool();
    ASSERT_NE(fresh, nullptr);
    // Copies taken before reading, to compare with afterwards.
    const ZNumberFormatter yBefore = fresh->mYFormatter;
    const ZNumberFormatter xErrorBefore = fresh->mXErrorFormatter;
    fresh->ReadSettings(saved);
    EXPECT_FALSE(fresh->mYFormatter.DiffersFrom(yBefore));
    EXPECT_FALSE(fresh->mXErrorFormatter.DiffersFrom(xErrorBefore));
    // The intact x format is still loaded, so one bad entry doesn't discard the rest.
    EXPECT_FALSE(fresh->mXFormatter.DiffersFrom(tool->mXFormatter));

    // A null element keeps every setting and still refreshes the read-out.
    fresh->GetLabel()->SetText(QStringLiteral("stale"), fresh->GetFont());
    fresh->ReadSettings(QDomElement());
    EXPECT_FALSE(fresh->mXFormatter.DiffersFrom(tool->mXFormatter));
    EXPECT_NE(fresh->GetLabelText(), QStringLiteral("stale"));
}

TEST_F(CoordinatesReadoutTest, TheMetaDataHidesTheErrorRowsOnlyOnAHistogram)
{
    VNCoordinatesTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    const QString shown = tool->GetMetaData(QStringLiteral("ShowXAxisErrorValue"));
    EXPECT_TRUE(shown.contains(QStringLiteral("<Category>Show</Category>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<visible>true</visible>"))) << shown.toStdString();
    // On this same plot the uncertainty row is visible while the histogram format row is hidden.
    const QString histogram = tool->GetMetaData(QStringLiteral("HistogramVerticalValueFormat"));
    EXPECT_TRUE(histogram.contains(QStringLiteral("<visible>false</visible>"))) << histogram.toStdString();
    // Category and sub-category, joined by the panel's separator.
    const QString format = tool->GetMetaData(QStringLiteral("OverrideXAxisErrorNumberFormatter"));
    EXPECT_TRUE(format.contains(QChar(ZPropertyMetaData::CategoryXmlSeparator))) << format.toStdString();
    // A name with no entry of its own still gets a category.
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("Anything"))
                    .contains(QStringLiteral("<Category>Coordinates</Category>")));
    QList<QPair<QObject*, bool>> objects;
    tool->CollectPropertyObjects(objects);
    // The tool lists itself and nothing else; an extra object would fail the comparison.
    EXPECT_EQ(objects, (QList<QPair<QObject*, bool>>({ { tool, true } })));
}

} // namespace
