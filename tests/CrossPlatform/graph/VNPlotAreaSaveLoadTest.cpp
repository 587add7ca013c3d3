/*
 * Saves plot area panes to XML, loads them back and checks the axes, locks, curve-fit ticks and
 * look that arrive. SaveOf and Parse build their XML in one document owned by the fixture, and
 * Load is given the node above the ZPlotArea element, not that element itself. Curve-fit ticks
 * pass through the owner on the way: menu indexes become types in the file and indexes again in
 * the pane. The test's owner gives the old and new conversions different arithmetic and logs the
 * filling of the menu, so the ticks and the log together show which path Load took.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// A display whose curve-fit menu does not list the fits by type, so a swapped mapping shows.
class CurveFitMenuOwner : public RecordingPlotAreaOwner
{
public:
    // Index 1 becomes type 3 and index 5 becomes type 11; the reverse below undoes this exactly,
    // as in (11 - 1) / 2 = 5.
    int CurveFitMenuIndexToType(int menuIndex) override { return menuIndex * 2 + 1; }
    int CurveFitTypeToMenuIndex(int curveFitType) override { return (curveFitType - 1) / 2; }
    // Shifts by two, so ticks at the old positions 0 and 2 arrive as 2 and 4. Taken over
    // unconverted they would stay 0 and 2, and through the type mapping they would become 1 and 5.
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex + 2; }
    // Leaves a tick at 4 and a log entry. The entry is needed because an older list can also end
    // up with a tick at 4.
    void InitCurveFitMenu(ZCheckListWithStateType& menu) override
    {
        menu.mChecks[4] = true;
        mLog << QStringLiteral("init menu");
    }
};

// A pane whose curve-fit menu the test fills, as its display does.
class MenuPane : public VNPlotArea
{
public:
    using VNPlotArea::VNPlotArea;
    ZCheckListWithStateType& Menu() { return mCurveFitSelections; }
};

class PaneSaveLoadTest : public ::testing::Test
{
protected:
    // Stored settings are cleared before and after a test, so that values left behind cannot
    // change a pane in the next one.
    PaneSaveLoadTest() { ZSettings().clear(); }
    ~PaneSaveLoadTest() override { ZSettings().clear(); }

    // The pane's element saved under a fresh root.
    QDomElement SaveOf(VNPlotArea& pane)
    {
        // Meant for one call per test: an XML document has a single root, and this root stays in
        // mDocument for later comparison.
        QDomElement root = mDocument.createElement(QStringLiteral("Display"));
        mDocument.appendChild(root);
        pane.Save(root);
        return root;
    }
    // Setting the content replaces the whole tree, so an element from an earlier call has to be
    // used before the next call. The tests pass the result straight to Load.
    QDomElement Parse(const QString& xml)
    {
        mDocument.setContent(xml);
        return mDocument.documentElement();
    }
    // Entries that are present but false are left out. The keys come in the container's own order,
    // and the tests expect them ascending.
    static QList<int> Ticked(const ZCheckListWithStateType& menu)
    {
        QList<int> ticked;
        for (auto tick = menu.mChecks.cbegin(); tick != menu.mChecks.cend(); ++tick) {
            if (tick.value())
                ticked << tick.key();
        }
        return ticked;
    }

    // Panes receive this owner's address. They are locals of the test bodies, so they are gone
    // before the fixture's members are destroyed.
    CurveFitMenuOwner mOwner;
    QDomDocument mDocument;
};

TEST_F(PaneSaveLoadTest, AxesLocksTicksAndLookComeBack)
{
    MenuPane saved(nullptr, &mOwner, nullptr, true);
    // The constructor has already made left axis 0, so this one goes in at 1 and the saved left
    // count is 2.
    saved.InsertAxis(saved.CreateLinearAxis(false), ZPlotArea::LeftAxis, 1);
    ZLinearAxis* right = saved.CreateLinearAxis(false);
    saved.InsertAxis(right, ZPlotArea::RightAxis, 0);
    ZRenderSet* second = saved.CreateRenderSet();
    second->SetDependentAxis(right);
    saved.AddRenderSet(second);
    saved.SetLockOrigin(true);
    saved.SetBehaviorWhenNewDataSetAdded(2);
    saved.mAutoScalingBehaviorWhenDataPointChanges = 4;
    saved.SetShowMinorGridLines(false);
    saved.SetOriginColor(QColor(10, 20, 30));
    saved.mDataPointSize = 11;
    ZCheckListWithStateType& menu = saved.Menu();
    menu.mNames = QStringList { "a", "b", "c", "d", "e", "f" };
    menu.mChecks[1] = true;
    menu.mChecks[5] = true;
    menu.mState = true;

    const QDomElement element = SaveOf(saved).firstChildElement(QStringLiteral("ZPlotArea"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute(QStringLiteral("ZPALeftSideDependentAxisCount")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("ZPARightSideDependentAxisCount")), QStringLiteral("1"));
    EXPECT_EQ(element.attribute(QStringLiteral("ZPASavedCurveFitTypeNotMenuIndex")), QStringLiteral("1"));
    // Starts as false, so that only a value really read from the attribute can make the second
    // check pass.
    bool originLocked = false;
    EXPECT_TRUE(XmlReadBoolAttribute(element, QStringLiteral("ZPAOriginLockedForMultiAxis"), originLocked));
    EXPECT_TRUE(originLocked);
    QList<int> savedTypes;
    const QDomElement selections = element.firstChildElement(QStringLiteral("ZPACurveFitSelections"));
    for (QDomElement checked = selections.firstChildElement(); !checked.isNull();
         checked = checked.nextSiblingElement())
        savedTypes << checked.attribute(QStringLiteral("ZPACurveFitType")).toInt();
    // The ticks at 1 and 5 are stored as 1 * 2 + 1 = 3 and 5 * 2 + 1 = 11, matching the mark above
    // that the numbers are types.
    EXPECT_EQ(savedTypes, (QList<int> { 3, 11 }));
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("ZPlotAreaRenderSet")).size(), 2);

    MenuPane loaded(nullptr, &mOwner, nullptr, true);
    loaded.Menu().mNames = menu.mNames;
    // Cleared after both panes are built and the first is saved, so a "layout" entry found below
    // was logged by the load.
    mOwner.mLog.clear();
    loaded.Load(element.parentNode());
    EXPECT_EQ(loaded.GetLeftAxes().size(), 2);
    EXPECT_EQ(loaded.GetRightAxes().size(), 1);
    EXPECT_TRUE(loaded.IsLockOrigin());
    EXPECT_FALSE(loaded.IsLockScales());
    // Mode 2 goes with a locked origin; locked scales give mode 1, as the last test shows.
    EXPECT_EQ(loaded.GetAxisSynchronizationMode(), 2);
    EXPECT_EQ(Ticked(loaded.GetCurveFitSelections()), (QList<int> { 1, 5 }));
    EXPECT_TRUE(loaded.GetCurveFitSelections().mState);
    EXPECT_EQ(loaded.GetBehaviorWhenNewDataSetAdded(), 2);
    EXPECT_EQ(loaded.mAutoScalingBehaviorWhenDataPointChanges, 4);
    EXPECT_FALSE(loaded.GetShowMinorGridLines());
    // The data area holds its own copy of this choice, so the load has to reach it as well as the
    // pane.
    EXPECT_FALSE(loaded.GetDataArea()->ShowMinorDivisions());
    // Compares red, green and blue only, since rgb() leaves the alpha out.
    EXPECT_EQ(loaded.GetOriginColor().rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(loaded.mDataPointSize, 11);
    EXPECT_EQ(loaded.GetRenderSets().size(), 2);
    EXPECT_FALSE(loaded.IsLoading());
    EXPECT_TRUE(mOwner.mLog.contains(QStringLiteral("layout")));

    // Saving what was loaded gives the same element.
    QDomDocument again;
    QDomElement root = again.createElement(QStringLiteral("Display"));
    again.appendChild(root);
    loaded.Save(root);
    // mDocument still holds the first save, so this also covers saved values that have no check of
    // their own above.
    EXPECT_EQ(again.toString(), mDocument.toString());
}

// A pane built with an axis starts with one on the left. Loading counts of 0 left and 1 right must
// remove it and make the right axis the primary one.
TEST_F(PaneSaveLoadTest, RightAxesOnlyDropTheConstructorsLeftAxis)
{
    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    pane.Load(Parse(QStringLiteral("<Display><ZPlotArea ZPALeftSideDependentAxisCount=\"0\" "
                                   "ZPARightSideDependentAxisCount=\"1\"/></Display>")));
    EXPECT_TRUE(pane.GetLeftAxes().isEmpty());
    ASSERT_EQ(pane.GetRightAxes().size(), 1);
    EXPECT_EQ(pane.GetPrimaryDependentAxis(), pane.GetRightAxes().first());
}

// An older list stores ticks by position under names and lacks the mark that its numbers are
// types, so Load has to use ConvertOldCurveFitMenuIndex.
TEST_F(PaneSaveLoadTest, OlderCurveFitListsGoThroughTheOwner)
{
    QDomDocument older;
    QDomElement root = older.createElement(QStringLiteral("Display"));
    older.appendChild(root);
    QDomElement element = older.createElement(QStringLiteral("ZPlotArea"));
    root.appendChild(element);
    CheckedNameList list;
    list.SetNames(QStringList { "Linear", "Quadratic", "Cubic" });
    list.SetChecked(0, true);
    list.SetChecked(2, true);
    list.mEnabled = true;
    ASSERT_TRUE(XmlWriteCheckedNameList(element, QStringLiteral("ZPACurveFitSelections"), list));

    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    pane.Load(root);
    // Positions 0 and 2 become 0 + 2 = 2 and 2 + 2 = 4, and the list's mEnabled arrives as the
    // menu's mState.
    EXPECT_EQ(Ticked(pane.GetCurveFitSelections()), (QList<int> { 2, 4 }));
    EXPECT_TRUE(pane.GetCurveFitSelections().mState);
    // Has to be checked before the next pane loads, because both panes write to the same owner's
    // log.
    EXPECT_FALSE(mOwner.mLog.contains(QStringLiteral("init menu")));

    // Without a readable list the owner fills the menu.
    VNPlotArea bare(nullptr, &mOwner, nullptr, true);
    bare.Load(Parse(QStringLiteral("<Display><ZPlotArea/></Display>")));
    EXPECT_EQ(Ticked(bare.GetCurveFitSelections()), (QList<int> { 4 }));
    EXPECT_TRUE(mOwner.mLog.contains(QStringLiteral("init menu")));
}

TEST_F(PaneSaveLoadTest, MissingPartsLeaveThePaneAsItWas)
{
    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    pane.SetLockScales(true);
    pane.SetBehaviorWhenNewDataSetAdded(2);

    // With no ZPlotArea element under the root, Load changes nothing, so the behaviour stays at 2
    // instead of being read as 0.
    pane.Load(Parse(QStringLiteral("<Display><Other/></Display>")));
    EXPECT_EQ(pane.GetBehaviorWhenNewDataSetAdded(), 2);
    EXPECT_EQ(pane.GetLeftAxes().size(), 1);

    // An element without the lock attributes keeps the locks; missing numbers read as 0.
    pane.Load(Parse(QStringLiteral("<Display><ZPlotArea ZPALeftSideDependentAxisCount=\"x\"/></Display>")));
    EXPECT_TRUE(pane.IsLockScales());
    EXPECT_EQ(pane.GetAxisSynchronizationMode(), 1);
    EXPECT_EQ(pane.GetBehaviorWhenNewDataSetAdded(), 0);
    // Both side counts read as 0 here, yet the left axis stays; it was dropped above when the
    // right side had an axis to take over.
    EXPECT_EQ(pane.GetLeftAxes().size(), 1);
    EXPECT_EQ(pane.GetRenderSets().size(), 1);
}

} // namespace
