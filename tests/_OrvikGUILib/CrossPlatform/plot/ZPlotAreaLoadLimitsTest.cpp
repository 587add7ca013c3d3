/*
 * Writes small or deliberately damaged plot-area XML, loads it into a pane, and compares the
 * resulting axes, curve-fit ticks and scale divisions with fixed limits. The XML comes from string
 * literals, from a helper that writes the older list form, or from a pane's own save with two
 * attributes overwritten. In each test the pane's Load receives the element that encloses the
 * plot-area element, not that element itself. The curve-fit tests depend on the owner given to the
 * pane, whose mapping decides which saved entries survive, so the owner has to outlive the pane.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/plot/PlotAreaFixtures.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A display whose curve-fit menu knows the types 1 to 5 only, at entries 0 to 4.
class SmallMenuOwner : public RecordingPlotAreaOwner
{
public:
    int CurveFitMenuIndexToType(int menuIndex) override { return menuIndex + 1; }
    // Type and entry differ by one: type 2 sits at entry 1 and type 5 at entry 4. Types such as 99
    // or -4 give -1, meaning no entry.
    int CurveFitTypeToMenuIndex(int curveFitType) override
    {
        return curveFitType >= 1 && curveFitType <= 5 ? curveFitType - 1 : -1;
    }
    // Older entries 0 to 4 keep their place; 5 and above give -1.
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex < 5 ? menuIndex : -1; }
};

QString RenderSets(int count)
{
    QString elements;
    for (int index = 0; index < count; ++index)
        elements += QStringLiteral("<ZPlotAreaRenderSet/>");
    return elements;
}

// Returns only the keys whose value is true, so an entry stored as unticked compares equal to one
// that is absent.
QList<int> Ticked(const ZCheckListWithStateType& menu)
{
    QList<int> ticked;
    for (auto tick = menu.mChecks.cbegin(); tick != menu.mChecks.cend(); ++tick) {
        if (tick.value())
            ticked << tick.key();
    }
    return ticked;
}

// Damaged plot-area elements of experiment files: axis counts held to what the pane can use (with a
// log line), curve-fit types and older menu entries the menu does not have ignored.
TEST_F(PlotAreaTest, DamagedPlotAreaElementsLoadWithinLimits)
{
    // One damaged element and what the pane should hold after loading it. A null mLog skips the
    // log check; it does not demand a silent load.
    struct Case
    {
        const char* mName;
        QString mXml;
        int mLeft;
        int mRight;
        QList<int> mTicks;
        const char* mLog;
    };
    const QString fitsNew = QStringLiteral(
        "<ZPACurveFitSelections ZPACurveFitState=\"1\"><ZPACurveFitChecked ZPACurveFitType=\"2\"/>"
        "<ZPACurveFitChecked ZPACurveFitType=\"99\"/><ZPACurveFitChecked ZPACurveFitType=\"-4\"/>"
        "</ZPACurveFitSelections>");
    // The expected counts follow the number of render sets, with a floor of 1 and a ceiling of 16:
    // a billion axes with no sets gives 1, with three sets 3, and forty axes with twenty sets
    // gives 16. In the last case only type 2 is within the menu, leaving entry 1 ticked.
    const Case cases[] = {
        { "a billion left axes, no render sets",
            QStringLiteral("<ZPlotArea ZPALeftSideDependentAxisCount=\"1000000000\"/>"), 1, 0, {},
            "held to 1" },
        { "a billion right axes, three render sets",
            QStringLiteral("<ZPlotArea ZPARightSideDependentAxisCount=\"1000000000\">%1</ZPlotArea>")
                .arg(RenderSets(3)),
            0, 3, {}, "held to 3" },
        { "forty left axes, twenty render sets",
            QStringLiteral("<ZPlotArea ZPALeftSideDependentAxisCount=\"40\">%1</ZPlotArea>")
                .arg(RenderSets(20)),
            16, 0, {}, "held to 16" },
        { "a negative count", QStringLiteral("<ZPlotArea ZPALeftSideDependentAxisCount=\"-5\"/>"), 0, 0, {},
            "read as 0" },
        { "two left and one right axis",
            QStringLiteral("<ZPlotArea ZPALeftSideDependentAxisCount=\"2\" "
                           "ZPARightSideDependentAxisCount=\"1\">%1</ZPlotArea>")
                .arg(RenderSets(3)),
            2, 1, {}, nullptr },
        { "fit types outside the menu",
            QStringLiteral("<ZPlotArea ZPASavedCurveFitTypeNotMenuIndex=\"1\">%1</ZPlotArea>").arg(fitsNew),
            0, 0, { 1 }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SmallMenuOwner owner;
        // Declared after the owner, so the pane is destroyed first. A fresh pair for each case
        // keeps axes and ticks from carrying over.
        std::unique_ptr<ConcretePlotArea> pane(Make(&owner));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<Display>%1</Display>").arg(c.mXml)));
        LogCapture log;
        pane->Load(document.documentElement());
        EXPECT_EQ(pane->GetLeftAxes().size(), c.mLeft);
        EXPECT_EQ(pane->GetRightAxes().size(), c.mRight);
        EXPECT_EQ(Ticked(pane->GetCurveFitSelections()), c.mTicks);
        if (c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << log.Lines().join('\n').toStdString();
    }
}

// An old-form entry and a new-form one name the same menu entries; older entries past the menu are
// dropped.
TEST_F(PlotAreaTest, OldAndNewCurveFitFormsLoadToTheSameMenuEntries)
{
    SmallMenuOwner owner;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Display"));
    document.appendChild(root);
    QDomElement oldElement = document.createElement(QStringLiteral("ZPlotArea"));
    root.appendChild(oldElement);
    CheckedNameList list;
    // Seven names against a menu of five: ticks 1 and 4 fit, while tick 6 lies past the end and
    // must disappear on loading.
    list.SetNames(QStringList { "a", "b", "c", "d", "e", "f", "g" });
    list.SetChecked(1, true);
    list.SetChecked(4, true);
    list.SetChecked(6, true);
    list.mEnabled = true;
    ASSERT_TRUE(XmlWriteCheckedNameList(oldElement, QStringLiteral("ZPACurveFitSelections"), list));
    std::unique_ptr<ConcretePlotArea> fromOld(Make(&owner));
    fromOld->Load(root);

    QDomDocument newer;
    // Here the saved numbers are types, so 2 and 5 must arrive as entries 1 and 4, the same ones
    // the older form names directly.
    ASSERT_TRUE(newer.setContent(QStringLiteral(
        "<Display><ZPlotArea ZPASavedCurveFitTypeNotMenuIndex=\"1\"><ZPACurveFitSelections "
        "ZPACurveFitState=\"1\"><ZPACurveFitChecked ZPACurveFitType=\"2\"/><ZPACurveFitChecked "
        "ZPACurveFitType=\"5\"/></ZPACurveFitSelections></ZPlotArea></Display>")));
    std::unique_ptr<ConcretePlotArea> fromNew(Make(&owner));
    fromNew->Load(newer.documentElement());

    EXPECT_EQ(Ticked(fromOld->GetCurveFitSelections()), (QList<int> { 1, 4 }));
    EXPECT_EQ(Ticked(fromNew->GetCurveFitSelections()), Ticked(fromOld->GetCurveFitSelections()));
    EXPECT_TRUE(fromOld->GetCurveFitSelections().mState);
    EXPECT_TRUE(fromNew->GetCurveFitSelections().mState);
}

// Saved divisions that cannot be drawn (a minor count of a billion, a size far below the values'
// precision) are fitted afresh when the pane's independent axis loads, so the first paint ends.
TEST_F(PlotAreaTest, UndrawableSavedDivisionsAreRefittedOnLoad)
{
    std::unique_ptr<ConcretePlotArea> saved(Make(&mOwner));
    // Near 1e6 neighbouring doubles lie about 1e-10 apart, so adding a division size of 1e-300
    // leaves a value unchanged and stepping by it would never reach the maximum.
    saved->GetIndependentAxis()->SetRange(1e6, 1e6 + 10);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Display"));
    document.appendChild(root);
    saved->Save(root);
    QDomElement scale
        = root.elementsByTagName(QStringLiteral("ZLinearAxisScaleValueController")).item(0).toElement();
    // A missing element would come back null and the attributes below would be set on nothing,
    // leaving the test to pass on undamaged data.
    ASSERT_FALSE(scale.isNull());
    scale.setAttribute(QStringLiteral("ZLASVCNumberOfMinorDivisions"), QStringLiteral("1000000000"));
    scale.setAttribute(QStringLiteral("ZLASVCMajorDivisionSize"), QStringLiteral("1e-300"));

    std::unique_ptr<ConcretePlotArea> loaded(Make(&mOwner));
    loaded->Load(root);
    const ZLinearScaleValues& values = loaded->GetIndependentAxis()->GetScaleValues();
    EXPECT_GE(values.GetNumberOfMinorDivisions(), 1.0);
    EXPECT_LE(values.GetNumberOfMinorDivisions(), 10.0);
    const double size = values.GetMajorDivisionSize();
    // Checked before the division below, since a zero, negative or non-finite size would make the
    // quotient meaningless.
    ASSERT_TRUE(std::isfinite(size) && size > 0.0);
    // At most 50 major divisions: a span of 10, for instance, needs a size of at least 0.2.
    EXPECT_LE((values.GetMaximum() - values.GetMinimum()) / size, 50.0);
}

} // namespace
