// What the start screen's entry buttons do to the active page, each in one undo step.
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/ICalculatorRows.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/pages/VNEntryButtonListener.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/EntryButtonSetUps.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QAction>
#include <QDomDocument>

namespace {

// Calculator rows as plain texts; every call is noted as "row:text" or "add n".
class ScriptedRows final : public ICalculatorRows
{
public:
    explicit ScriptedRows(QStringList rows)
        : mRows(std::move(rows))
    {
    }
    int RowCount() const override { return mRows.size(); }
    // Walks back from the last row to the first text that is not empty. The rows "a", "", "" give
    // 2 and set first to 1; "a", "b" give 0 and leave first untouched, so a caller must look at
    // the count before it uses first.
    int CountTrailingEmptyRows(int& first) const override
    {
        int count = 0;
        while (count < mRows.size() && mRows.at(mRows.size() - 1 - count).isEmpty())
            ++count;
        if (count > 0)
            first = mRows.size() - count;
        return count;
    }
    // The flag is ignored and does not appear in mCalls, so these tests say nothing about its
    // value.
    void AddEmptyRows(int count, bool) override
    {
        mCalls << QStringLiteral("add %1").arg(count);
        for (int i = 0; i < count; ++i)
            mRows << QString();
    }
    // The call is noted even when the row does not exist, while the rows change only within range.
    // A wrong row number therefore shows up as a difference in mCalls, not as an access outside
    // the list.
    void OnAcceptExpression(int row, const QString& expression) override
    {
        mCalls << QStringLiteral("%1:%2").arg(row).arg(expression);
        if (row >= 0 && row < mRows.size())
            mRows[row] = expression;
    }

    QStringList mRows;
    QStringList mCalls;
};

// Adds to the workbook fixture what the set-ups need: a data repository, a creator for the table
// display and an empty undo stack. The helpers read the page's state afresh at each call, so a
// test can take it before a set-up and compare it again after the undo.
class EntryButtonSetUpsTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        // Remembers whether the repository was missing, so that TearDown destroys the one made
        // here and leaves alone one that was there before.
        mOwnRepository = !ZDataRepository::Instance();
        if (mOwnRepository)
            ZDataRepository::CreateInstance();
        // The table display comes later; the test box stands in for it (not as a kind of its own, which
        // would change the registry that other cases of this program read).
        NamedCreatorRegistry& registry = NamedCreatorRegistry::Instance();
        // The registry is shared by the whole program and TearDown does not take the creator out
        // again, so later tests find it registered and must not add it twice.
        if (!registry.IsRegistered(DisplayClassNames::DataTableClass))
            registry.Register(
                DisplayClassNames::DataTableClass, [] { return static_cast<QObject*>(new VNTestBox); });
        // Starts each test with an empty history, so that the steps it counts are its own.
        ZUndoStack::Instance()->Clear();
    }
    void TearDown() override
    {
        // Scripted rows are locals of a test, so the calculator must not keep a pointer to them
        // beyond it. The tool itself may be absent here.
        if (CalculatorTool* calculator = PageToolManager::Instance()->GetCalculatorTool())
            calculator->SetCalculatorRows(nullptr);
        Stop();
        if (mOwnRepository)
            ZDataRepository::DestroyInstance();
    }

    // Page() and Scene() dereference without a check, so they need an active page that has a
    // content scene.
    WorkbookPage& Page() { return *Book().GetActivePage(); }
    WorkbookPageContentScene& Scene() { return *Page().GetContentScene(); }
    static int RecordingMode()
    {
        return ZExperimentControl::Instance()->GetActiveSettings()->GetRecordingMode();
    }
    static bool Found(const QString& name)
    {
        return ZDataRepository::Instance()->FindSourceByName(name, 2) != nullptr;
    }
    // The control bar's items a sensor tile leaves shown: the sampling mode it chose and all the others.
    const QStringList SensorEntryItems { "RecordReplayModeSelector", "ContinuousMode", "Clock",
        "SampleRateSensorSelector", "SampleRateControl", "RecordingConditions", "DeleteLastRun" };
    // The control bar's items that show, by object name.
    QStringList ShownControlItems()
    {
        // The names are collected in the order of the bar's indices and later compared as lists,
        // so a changed order fails a test just as a missing item does. A page without a bar gives
        // an empty list, and objects that are not actions are skipped.
        QStringList names;
        PageControlBar* bar = Page().GetControlBar();
        for (int i = 0; bar && i < bar->GetConfigurableObjectCount(); ++i) {
            auto* action = qobject_cast<QAction*>(bar->GetConfigurableObject(i));
            if (action && action->isVisible())
                names << action->objectName();
        }
        return names;
    }
    struct Palettes
    {
        // True means open, the opposite of IsClosed(). The order of the three flags matters, since
        // the tests fill them by position: { true, false, true } is tools open, displays closed,
        // control bar open.
        bool mTools;
        bool mDisplays;
        bool mControlBar;
        bool operator==(const Palettes& other) const
        {
            return mTools == other.mTools && mDisplays == other.mDisplays && mControlBar == other.mControlBar;
        }
    };
    Palettes OpenPalettes()
    {
        return { !Page().GetToolPalette()->IsClosed(), !Page().GetDisplayPalette()->IsClosed(),
            !Page().GetControlBar()->IsClosed() };
    }

    bool mOwnRepository = false;
};

} // namespace

// Ids 1 to 16 are kept and 0 means no button. Numbers beyond either end, such as 17, -1 or 1 <<
// 20, also become 0, so a caller has one value to test for.
TEST(EntryButtonIdsTest, IdsOutsideTheTableAreNoButtonAndTheKindsAreTheTablesOwn)
{
    const struct
    {
        int mValue;
        int mId;
    } ids[] = { { 0, 0 }, { 1, 1 }, { 16, 16 }, { 17, 0 }, { -1, 0 }, { 1 << 20, 0 } };
    for (const auto& c : ids)
        EXPECT_EQ(int(ToEntryButtonId(c.mValue)), c.mId) << c.mValue;
    QString displays;
    QString videos;
    QString captures;
    // Runs from 0 to 17, one past each end of the table, to show that the kind checks refuse those
    // too. The kinds overlap: 13 is both video and capture, 14 both display and capture.
    for (int id = 0; id <= 17; ++id) {
        displays += IsDisplayEntryButtonId(id) ? QString::number(id) + " " : QString();
        videos += IsVideoEntryButtonId(id) ? QString::number(id) + " " : QString();
        captures += IsCaptureEntryButtonId(id) ? QString::number(id) + " " : QString();
    }
    EXPECT_EQ(displays, "6 7 8 9 14 ");
    EXPECT_EQ(videos, "12 13 ");
    EXPECT_EQ(captures, "13 14 ");
    EXPECT_EQ(ToEntryButtonMode(1), 1);
    EXPECT_EQ(ToEntryButtonMode(2), 2);
    // Modes other than 1 and 2 fall back to 0, as unknown ids do.
    EXPECT_EQ(ToEntryButtonMode(3), 0);
    EXPECT_EQ(ToEntryButtonMode(-2), 0);
}

TEST(EntryButtonIdsTest, TheAttributesComeFromTheExperimentRootAboveTheNode)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QStringLiteral("<KTProExperiment QuickStart='TRUE' EntryButtonID='7'>"
                                              "<Workbook><Page/></Workbook></KTProExperiment>")));
    const QDomElement root = doc.documentElement();
    const QDomElement page = root.firstChildElement().firstChildElement();
    // Both start with values that a failed read must overwrite; had they begun as false and 0, the
    // checks below could not tell a reset from an untouched variable.
    bool quickStart = true;
    int id = 5;
    // The root itself is not looked at.
    EXPECT_FALSE(ReadEntryButtonAttributes(root, quickStart, id));
    EXPECT_FALSE(quickStart);
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(ReadEntryButtonAttributes(page, quickStart, id));
    EXPECT_TRUE(quickStart);
    EXPECT_EQ(id, 7);

    const struct
    {
        const char* mRoot;
        bool mQuickStart;
        int mId;
    } roots[] = {
        { "<KTProExperiment><x/></KTProExperiment>", false, 0 },
        { "<KTProExperiment EntryButtonID='17'><x/></KTProExperiment>", false, 0 },
        { "<KTProExperiment EntryButtonID='-3' QuickStart='FALSE'><x/></KTProExperiment>", false, 0 },
        { "<KTProExperiment EntryButtonID='abc' QuickStart='1'><x/></KTProExperiment>", true, 0 },
    };
    // The return value tells whether the experiment root was found, not whether its attributes
    // were usable. A missing id, 17, -3 and "abc" thus still return true, with the id as 0. For
    // QuickStart, "1" counts as true just like "TRUE", while "FALSE" or no attribute gives false.
    for (const auto& c : roots) {
        SCOPED_TRACE(c.mRoot);
        ASSERT_TRUE(doc.setContent(QString::fromLatin1(c.mRoot)));
        EXPECT_TRUE(ReadEntryButtonAttributes(doc.documentElement().firstChildElement(), quickStart, id));
        EXPECT_EQ(quickStart, c.mQuickStart);
        EXPECT_EQ(id, c.mId);
    }
    // A root with another name is refused although it carries a valid id, and the 3 must not leak
    // into the result.
    ASSERT_TRUE(doc.setContent(QStringLiteral("<Other EntryButtonID='3'><x/></Other>")));
    EXPECT_FALSE(ReadEntryButtonAttributes(doc.documentElement().firstChildElement(), quickStart, id));
    EXPECT_EQ(id, 0);
}

TEST_F(EntryButtonSetUpsTest, SideBySideTheRightItemStartsAtAQuarterAndTheGapStays)
{
    WorkbookItem* left = Scene().AddDisplay(DisplayClassNames::DataTableClass);
    WorkbookItem* right = Scene().AddDisplay(DisplayClassNames::DataTableClass);
    ASSERT_TRUE(left && right);
    left->setGeometry(QRectF(0, 10, 385, 300));
    right->setGeometry(QRectF(400, 20, 400, 200));
    const int before = ZUndoStack::Instance()->ActiveIndex();

    // The pair spans 0 to 800, so the right item moves to 800 / 4 = 200 and grows to 600, which
    // keeps its right edge at 800. The gap of 400 - 385 = 15 is kept, so the left item shrinks to
    // 200 - 15 = 185. Tops and heights do not change.
    EntryButtonSetUps::ArrangeSideBySide(left, right);
    EXPECT_EQ(left->geometry(), QRectF(0, 10, 185, 300));
    EXPECT_EQ(right->geometry(), QRectF(200, 20, 600, 200));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    Undo();
    EXPECT_EQ(left->geometry(), QRectF(0, 10, 385, 300));
    EXPECT_EQ(right->geometry(), QRectF(400, 20, 400, 200));

    // Overlapping or touching items, and a missing one, stay where they are.
    right->setGeometry(QRectF(385, 20, 400, 200));
    // The right item now starts at 385, just where the left one ends, so the gap is 0. Neither
    // call may push even an empty step, which the unchanged index shows.
    EntryButtonSetUps::ArrangeSideBySide(left, right);
    EntryButtonSetUps::ArrangeSideBySide(nullptr, right);
    EXPECT_EQ(right->geometry(), QRectF(385, 20, 400, 200));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
}

TEST_F(EntryButtonSetUpsTest, EquationsEnterRangeAndConstantsBeforeTheEquationFromTheFirstTrailingEmptyRow)
{
    QVector<int> order;
    const QStringList linear = EntryButtonSetUps::EquationExpressions(2, order);
    ASSERT_EQ(linear.size(), 4);
    // The order holds indices into the returned texts and says when each is entered, not where.
    // The equation has index 0, so it takes the first of the rows but is entered last, once the
    // names it uses are defined.
    EXPECT_EQ(order, QVector<int>({ 1, 2, 3, 0 }));
    const QString v = ZResourceManager::GetString(18201);
    EXPECT_EQ(
        linear.at(0), ZResourceManager::GetString(18140) + " " + ZResourceManager::GetString(18206).arg(v));
    EXPECT_EQ(linear.at(1), v + "={0 .. 100; 1000}");
    EXPECT_EQ(linear.at(2), ZResourceManager::GetString(18004) + " = 3");
    EXPECT_EQ(linear.at(3), ZResourceManager::GetString(18005) + " = 20");
    // The sine's phase is defined before the constant that doubles it.
    const QStringList sine = EntryButtonSetUps::EquationExpressions(3, order);
    // The text at index 3 uses the symbol that index 4 defines, so 4 comes ahead of 3 here while
    // their rows stay in list order.
    EXPECT_EQ(order, QVector<int>({ 1, 2, 4, 5, 3, 0 }));
    EXPECT_TRUE(sine.at(3).endsWith("= 2" + ZResourceManager::GetString(18060)));
    EXPECT_TRUE(sine.at(4).startsWith(ZResourceManager::GetString(18060) + " = "));
    // A number with no equations gives an empty list.
    EXPECT_TRUE(EntryButtonSetUps::EquationExpressions(6, order).isEmpty());

    const struct
    {
        QStringList mRows;
        QStringList mCalls;
    } cases[] = {
        // Two empty rows at the end: two more are added, the texts go from row 1 on.
        { { "a", "", "" },
            { "add 2", "2:" + linear.at(1), "3:" + linear.at(2), "4:" + linear.at(3), "1:" + linear.at(0) } },
        // None at the end: the texts go into the rows appended.
        { { "a", "b" },
            { "add 4", "3:" + linear.at(1), "4:" + linear.at(2), "5:" + linear.at(3), "2:" + linear.at(0) } },
        // Enough already.
        { { "", "", "", "", "" },
            { "1:" + linear.at(1), "2:" + linear.at(2), "3:" + linear.at(3), "0:" + linear.at(0) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mRows.join('|').toStdString());
        ScriptedRows rows(c.mRows);
        PageToolManager::Instance()->GetCalculatorTool()->SetCalculatorRows(&rows);
        // Each text goes to the first free row plus its index, and rows are added only for what is
        // lacking. With "a", "", "" the first free row is 1 and 4 - 2 = 2 rows are added; with
        // "a", "b" it is 2 and all 4 are added.
        EntryButtonSetUps::SetUpLinearEntry();
        // The calls are compared as a whole list, so the rows must be added before the first text
        // is entered.
        EXPECT_EQ(rows.mCalls, c.mCalls);
        // The rows are destroyed at the end of this pass, so the calculator is detached from them
        // first.
        PageToolManager::Instance()->GetCalculatorTool()->SetCalculatorRows(nullptr);
    }
}

TEST_F(EntryButtonSetUpsTest, ManualSamplingIsOneUndoStepWithUserEnteredXInATableLeftOfTheGraph)
{
    // The control bar is closed beforehand so that both its opening by the set-up and its closing
    // by the undo can be seen.
    Page().GetControlBar()->SetClosed(true, false);
    const Palettes palettesBefore = OpenPalettes();
    const int modeBefore = RecordingMode();
    const QStringList itemsBefore = ShownControlItems();
    // If the mode were 2 already, neither the change nor its undo would show.
    ASSERT_NE(modeBefore, 2);
    const int before = ZUndoStack::Instance()->ActiveIndex();

    EntryButtonSetUps::SetUpManualSamplingEntry();
    // The data source, the recording mode, the bar's items, the palettes and both displays must
    // share this one step, because the single undo below has to take them all back.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    EXPECT_TRUE(Found("x"));
    EXPECT_EQ(RecordingMode(), 2);
    EXPECT_EQ(ShownControlItems(), SensorEntryItems);
    EXPECT_EQ(OpenPalettes(), (Palettes { true, false, true }));
    const QList<WorkbookItem*> items = Scene().GetItems();
    ASSERT_EQ(items.size(), 2);
    WorkbookItem* table = nullptr;
    WorkbookItem* graph = nullptr;
    // Whatever is not a table lands in graph, which is why its class is checked separately below.
    // Two tables would leave graph null and stop the test at the assertion.
    for (WorkbookItem* item : items)
        (item->GetContentClassName() == DisplayClassNames::DataTableClass ? table : graph) = item;
    ASSERT_TRUE(table && graph);
    EXPECT_EQ(graph->GetContentClassName(), DisplayClassNames::LineGraphClass);
    EXPECT_LT(table->geometry().right(), graph->geometry().left());

    Undo();
    EXPECT_TRUE(Scene().GetItems().isEmpty());
    EXPECT_FALSE(Found("x"));
    EXPECT_EQ(RecordingMode(), modeBefore);
    EXPECT_EQ(ShownControlItems(), itemsBefore);
    EXPECT_EQ(OpenPalettes(), palettesBefore);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
}

TEST_F(EntryButtonSetUpsTest, ScopeAndFftRecordInModeThreeWithTheSamplingModeAndEveryOtherItemShown)
{
    // Each pass undoes its own set-up, and the check that the mode has left 3 makes sure the
    // second pass cannot succeed on what the first one set.
    for (void (*setUp)() : { &EntryButtonSetUps::SetUpScopeEntry, &EntryButtonSetUps::SetUpFftEntry }) {
        const int before = ZUndoStack::Instance()->ActiveIndex();
        setUp();
        EXPECT_EQ(RecordingMode(), 3);
        EXPECT_EQ(ShownControlItems(), SensorEntryItems);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
        Undo();
        EXPECT_NE(RecordingMode(), 3);
    }
}

TEST_F(EntryButtonSetUpsTest, ManualEntryMakesXAndYWithTableAndGraphAndContinuousMakesNoTable)
{
    EntryButtonSetUps::SetUpManualEntry();
    EXPECT_TRUE(Found("x"));
    EXPECT_TRUE(Found("y"));
    EXPECT_EQ(Scene().GetItems().size(), 2);
    EXPECT_EQ(OpenPalettes(), (Palettes { false, false, false }));
    // Clears away x, y and both displays, so that the single graph and the missing x further down
    // can be put down to the continuous set-up alone.
    Undo();
    EXPECT_FALSE(Found("x"));
    EXPECT_FALSE(Found("y"));
    EXPECT_TRUE(Scene().GetItems().isEmpty());

    EntryButtonSetUps::SetUpContinuousEntry();
    ASSERT_EQ(Scene().GetItems().size(), 1);
    EXPECT_EQ(Scene().GetItems().first()->GetContentClassName(), DisplayClassNames::LineGraphClass);
    EXPECT_FALSE(Found("x"));
    EXPECT_EQ(RecordingMode(), 1);
    // Every sensor tile waits as the continuous one does.
    ASSERT_NE(Book().GetEntryButtonListener(), nullptr);
    // The set-up leaves id 6 among the listener's pending ids; the pointer is asserted first
    // because it is dereferenced here.
    EXPECT_TRUE(Book().GetEntryButtonListener()->GetPendingIds().contains(6));
}
