/*
 * Drives a CalculatorWidget, and later a CalculatorTool with a window of its own, through public
 * calls and checks the table rows, the main undo stack and the visible components. The fixture
 * builds the undo stack anew for each test and the window on first use, so a test can change the
 * scope or the manager beforehand. Rows go in through the table model's edit path and come back as
 * short strings compared row by row. Undo steps are judged by the stack's count before and after
 * an action. The closing tests save and load the window layout as XML and attach a tool to a
 * restarted calculator.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/calculatorui/window/SetCalculatorConfigurationCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/language/ICalculationParserConfiguration.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using ZCalcParserLib::ICalculationExpressionAccess;

class CalculatorWindowTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The stack is then destroyed and built again, so its count
        // starts at zero whatever ran earlier; tests that expect a count of 0 or 1 rely on this.
        CalculatorUiTest::SetUp();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The window goes first, while the undo stack and the base fixture's objects still exist.
        // Resetting is harmless when a test never made a window or has already dropped it.
        mWindow.reset();
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    // Constructs the window without showing it. The moment of the first call matters: whatever the
    // test did to the manager or scope before it is what the constructor meets.
    CalculatorWidget& Window()
    {
        if (!mWindow)
            mWindow = std::make_unique<CalculatorWidget>();
        return *mWindow;
    }
    // Dereferences both the manager and scope 1 unchecked, so a test that sets mManager to null
    // must call StartCalculator() before using this or the helpers built on it.
    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    static QUndoStack* MainStack()
    {
        // Found by object name among the singleton's children. If that name changes, this returns
        // null and the tests crash on the dereference.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Accepts the text into the trailing row as the table's commit does.
    void Accept(const QString& text)
    {
        CalculatorTableModel* model = Window().CalcEntryWidget->GetModel();
        // Needs at least one line, since an empty scope would give row -1 and an invalid index. A
        // new empty row follows each accepted one, so successive calls append: "a=3" lands in row
        // 0, "b=a*2" in row 1.
        const int row = Scope().GetLineCount() - 1;
        model->setData(model->index(row, 0), text, Qt::EditRole);
    }
    // One line per row of the table: its text, status and whether its data source has an id.
    QStringList Dump()
    {
        QStringList rows;
        CalculatorTableModel* model = Window().CalcEntryWidget->GetModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            ICalculationExpressionAccess* expression = model->ExpressionOfRow(model->index(row, 0));
            // A row without an expression and an empty line both become "-", which is why the
            // expected lists end with that entry.
            if (!expression || Scope().IsLineEmpty(row)) {
                rows << QStringLiteral("-");
                continue;
            }
            // Spaces are stripped so the comparison does not depend on how the formula is laid
            // out: "a = 3" with state 0 and a source id reads "a=3 | 0 | id".
            rows << QStringLiteral("%1 | %2 | %3")
                        .arg(model->data(model->index(row, 0), Qt::EditRole)
                                 .toString()
                                 .remove(QLatin1Char(' ')))
                        .arg(expression->GetState())
                        .arg(expression->GetDataSourceId().isNull() ? QStringLiteral("no id")
                                                                    : QStringLiteral("id"));
        }
        return rows;
    }
    QUuid IdOf(int row)
    {
        // A null id can mean either no expression or an expression without a source, so compare
        // ids only for rows known to be defined.
        ICalculationExpressionAccess* expression = Scope().GetExpressionAccess(row);
        return expression ? expression->GetDataSourceId() : QUuid();
    }
    QAction* VisibilityAction(int component)
    {
        for (QAction* action : Window().GetVisibilityList()->actions()) {
            // A separator carrying no data would convert to 0 and pass for component 0, hence the
            // check before the number is compared.
            if (!action->isSeparator() && action->data().toInt() == component)
                return action;
        }
        return nullptr;
    }
    static void WritePicture(QWidget& widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // Null until Window() is first called. A test may reset it early to observe what the window's
    // destruction releases.
    std::unique_ptr<CalculatorWidget> mWindow;
};

TEST_F(CalculatorWindowTest, TwoAcceptedRowsAreTwoUndoStepsAndRedoKeepsTheSource)
{
    Window().resize(320, 700);
    // A child's isVisible() is true only while its ancestors are shown, so the formula check below
    // depends on this call.
    Window().show();
    Accept(QStringLiteral("a=3"));
    Accept(QStringLiteral("b=a*2"));
    EXPECT_EQ(Dump(), (QStringList { "a=3 | 0 | id", "b=a*2 | 0 | id", "-" }));
    ASSERT_EQ(MainStack()->count(), 2);
    // Remembered before the undo takes the row away. A redo that parsed the text into a fresh
    // source would bring back the same dump but a different id.
    const QUuid b = IdOf(1);

    MainStack()->undo();
    EXPECT_EQ(Dump(), (QStringList { "a=3 | 0 | id", "-" }));
    MainStack()->redo();
    EXPECT_EQ(Dump(), (QStringList { "a=3 | 0 | id", "b=a*2 | 0 | id", "-" }));
    EXPECT_EQ(IdOf(1), b);

    Window().SelectRow(1);
    EXPECT_EQ(Window().CalcEntryWidget->currentIndex().row(), 1);
    EXPECT_TRUE(Window().CalcExpressionFrame->findChild<ZMathMLWidget*>()->isVisible());
    // Starts at a value that is not expected back, so reading 0 proves DescribeRow() wrote it.
    // With a = 3, row 1 evaluates a*2 to the 6 expected in the description.
    int status = -1;
    const QString description = Window().DescribeRow(1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(description, ZResourceManager::GetString(15097).arg(QStringLiteral("6")));
    Window().OnHoveredOverFunctionText(ZCalcParserLib::FuncSin);
    EXPECT_FALSE(Window().CalcHintLabel->text().isEmpty());
    // The picture is for looking at; nothing compares it.
    WritePicture(Window(), QStringLiteral("CalculatorWindow.png"));
}

TEST_F(CalculatorWindowTest, AnEmptyScopeShowsOneEmptyRowThatDeleteKeeps)
{
    // Must precede the first Window() call, so that the window meets a scope with no lines and has
    // to supply the empty row itself.
    Scope().Clear(false);
    ASSERT_EQ(Scope().GetLineCount(), 0);
    Window().show();
    EXPECT_EQ(Scope().GetLineCount(), 1);
    EXPECT_TRUE(Scope().IsLineEmpty(0));
    Window().SlotDeleteCalculation();
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_EQ(Scope().GetLineCount(), 1);

    Accept(QStringLiteral("a=1"));
    Accept(QStringLiteral("b=2"));
    Window().SelectRow(0);
    EXPECT_FALSE(Window().MoveCalcUp->isEnabled());
    EXPECT_TRUE(Window().MoveCalcDown->isEnabled());
    // The rows are now a=1, b=2 and the empty one, so this selects row 2: it has a neighbour above
    // and none below.
    Window().SelectRow(Scope().GetLineCount() - 1);
    EXPECT_TRUE(Window().MoveCalcUp->isEnabled());
    EXPECT_FALSE(Window().MoveCalcDown->isEnabled());
    // The trailing empty row stays; a defined row goes as one step.
    const int before = MainStack()->count();
    Window().SlotDeleteCalculation();
    EXPECT_EQ(MainStack()->count(), before);
    Window().SelectRow(0);
    Window().SlotDeleteCalculation();
    EXPECT_EQ(MainStack()->count(), before + 1);
    EXPECT_EQ(Dump(), (QStringList { "b=2 | 0 | id", "-" }));
}

TEST_F(CalculatorWindowTest, OnlyARealAngleModeChangeOutsideAnEditPushesACommand)
{
    Window().show();
    Accept(QStringLiteral("a=1"));
    const int before = MainStack()->count();
    ZCalcParserLib::ICalculationParserConfiguration* configuration = mManager->GetParserConfiguration();
    const bool degrees = configuration->GetUsesDegrees();

    Window().OnAngleModeChanged(degrees);
    EXPECT_EQ(MainStack()->count(), before) << "the mode already set";

    CalculatorTableView* table = Window().CalcEntryWidget;
    // With an editor open, a mode change still reaches the configuration but must add no undo
    // step.
    table->edit(table->GetModel()->index(0, 0));
    ASSERT_TRUE(table->IsEditing());
    Window().OnAngleModeChanged(!degrees);
    EXPECT_EQ(MainStack()->count(), before) << "while a row is edited";
    EXPECT_EQ(configuration->GetUsesDegrees(), !degrees);
    table->CancelEditing();
    ASSERT_FALSE(table->IsEditing());

    // The change made during the edit left the mode at !degrees, so returning to the starting
    // value is a real change. If degrees was true, the calls pass true (no change), false (no
    // command) and true (one command).
    Window().OnAngleModeChanged(degrees);
    ASSERT_EQ(MainStack()->count(), before + 1);
    // Commands are indexed from zero, so index "before" is the one just pushed.
    EXPECT_NE(dynamic_cast<const SetCalculatorConfigurationCommand*>(MainStack()->command(before)), nullptr);
}

TEST_F(CalculatorWindowTest, AStatusWithoutMessageShowsItsNumberEvenWithAPrintfStyleText)
{
    Window().show();
    for (const char* table : { "STR_X\t15147\tStatus %1 is unknown.\n", "STR_X\t15147\t%s %d\n" }) {
        // The empty row's status without a message.
        QByteArray bytes = QByteArray("STR_EMPTY\t15104\n") + table;
        // QBuffer works on the byte array it is given without copying it, so bytes has to outlive
        // the buffer.
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(buffer));
        int status = -1;
        const QString text = Window().DescribeRow(Scope().GetLineCount() - 1, status);
        EXPECT_EQ(status, 4) << text.toStdString();
        // Takes the text after the second tab and drops the line end. "Status %1 is unknown." must
        // become "Status 4 is unknown.", while "%s %d" has no %1 and must become "%s %d 4", its
        // printf markers left as plain text.
        const QString format = QString::fromUtf8(table).section(QLatin1Char('\t'), 2).trimmed();
        EXPECT_EQ(text, format.contains(QLatin1String("%1")) ? format.arg(4) : format + QStringLiteral(" 4"));
    }
}

TEST_F(CalculatorWindowTest, AFunctionErrorPutsTheFunctionsHintIntoTheHintLine)
{
    Window().show();
    Accept(QStringLiteral("a=sin(1,2)"));
    Accept(QStringLiteral("b=1"));
    ICalculationExpressionAccess* expression = Scope().GetExpressionAccess(0);
    ASSERT_NE(expression, nullptr);
    const int state = expression->GetState();
    // Pins the error state before the hint is tested, so a changed parser result fails here and
    // not in the text comparison.
    ASSERT_GE(state, 5);
    ASSERT_LE(state, 15);
    Window().SelectRow(1);
    // The marker is set after row 1 was first selected, so any write by the second selection would
    // show.
    Window().CalcHintLabel->setText(QStringLiteral("before"));
    Window().SelectRow(1);
    EXPECT_EQ(Window().CalcHintLabel->text(), QStringLiteral("before")) << "a usable row leaves the hint";
    Window().SelectRow(0);
    EXPECT_EQ(Window().CalcHintLabel->text(), GetFunctionHint(ZCalcParserLib::FuncSin));
    // Rules out a match between two empty texts.
    EXPECT_FALSE(Window().CalcHintLabel->text().isEmpty());
}

TEST_F(CalculatorWindowTest, VisibilityActionsBeyondTheComponentsChangeNothing)
{
    Window().show();
    EXPECT_EQ(Window().GetVisibilityList()->actions().size(), CalculatorWidget::ComponentCount + 1);
    EXPECT_TRUE(Window().GetVisibilityList()->GetKeepOpen());

    QAction stray(QStringLiteral("stray"), &Window());
    stray.setCheckable(true);
    // Checked before the connection is made, so the slot runs just once, for the later
    // setChecked(false), with 15 as a component number out of range.
    stray.setChecked(true);
    stray.setData(15);
    QObject::connect(&stray, &QAction::toggled, &Window(), &CalculatorWidget::SlotToggleComponentVisibility);
    stray.setChecked(false);
    // Called directly and not through a signal, so the slot has no sender() to take a component
    // from. It too must leave the stack empty.
    Window().SlotToggleComponentVisibility(false);
    EXPECT_EQ(MainStack()->count(), 0);

    ZMathMLWidget* formula = Window().CalcExpressionFrame->findChild<ZMathMLWidget*>();
    ASSERT_TRUE(formula->isVisible());
    // Goes through the action's toggled signal as a click would, which is what records the undo
    // step. Undo must then restore both the formula and the check mark.
    VisibilityAction(4)->setChecked(false);
    EXPECT_FALSE(formula->isVisible());
    EXPECT_FALSE(Window().IsComponentVisible(4));
    ASSERT_EQ(MainStack()->count(), 1);
    MainStack()->undo();
    EXPECT_TRUE(formula->isVisible());
    EXPECT_TRUE(VisibilityAction(4)->isChecked());
}

TEST_F(CalculatorWindowTest, EveryComponentHidesAndShowsThroughTheWindow)
{
    Window().show();
    for (int component = 0; component < CalculatorWidget::ComponentCount; ++component) {
        ASSERT_TRUE(Window().IsComponentVisible(component)) << component;
        Window().SetComponentVisible(component, false);
        EXPECT_FALSE(Window().IsComponentVisible(component)) << component;
        Window().SetComponentVisible(component, true);
        EXPECT_TRUE(Window().IsComponentVisible(component)) << component;
    }
    // An index past the last component reads as hidden.
    EXPECT_FALSE(Window().IsComponentVisible(15));
    Window().SetComponentVisible(3, false);
    Window().SetComponentVisible(0, false);
    Window().ResetLayout();
    EXPECT_TRUE(Window().IsComponentVisible(3));
    EXPECT_TRUE(Window().IsComponentVisible(0));
}

TEST_F(CalculatorWindowTest, AWindowMadeBeforeTheManagerListsTheRowsOnceAttached)
{
    ZCalcManager::DestroyInstance();
    // The base fixture's pointer would otherwise dangle until StartCalculator() provides a new
    // manager.
    mManager = nullptr;
    Window();
    EXPECT_EQ(Window().CalcEntryWidget->GetModel()->rowCount(), 0);
    Window().show();
    StartCalculator();
    // The row is stored before the window attaches, so attaching must list rows that already exist
    // and not wait for a change event.
    const int line = Scope().EnsureLine(-1, true);
    ASSERT_EQ(mManager->GetParser()->ParseAndStore(QStringLiteral("a = 3"), 1, line, false, QUuid(), nullptr),
        line);
    Window().AttachToCalculationManager();
    CalculatorTableModel* model = Window().CalcEntryWidget->GetModel();
    ASSERT_EQ(model->rowCount(), Scope().GetLineCount()) << Scope().GetLineCount();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::EditRole).toString().remove(QLatin1Char(' ')), "a=3");
    // Now bound: a change of the row reaches the window through the scope's event.
    Window().OnAcceptExpression(0, QStringLiteral("a=5"));
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(Window().GetRowCount(), Scope().GetLineCount());
    int status = -1;
    EXPECT_EQ(Window().DescribeRow(0, status), ZResourceManager::GetString(15097).arg(QStringLiteral("5")));
}

TEST_F(CalculatorWindowTest, ThePropertiesButtonShowsThePopUpWithTheSourcesAdapters)
{
    // Stands in as the workspace and records each property dialog request, so the test can read
    // the arguments.
    TrackingWorkspace workspace;
    Window().show();
    Accept(QStringLiteral("a=3"));
    Window().SelectRow(0);
    Window().OnEditCalculationProperties();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    const TrackingWorkspace::PropertyDialogCall& call = workspace.mPropertyDialogs.first();
    EXPECT_TRUE(call.mPopup);
    EXPECT_EQ(call.mWidget, &Window());
    EXPECT_EQ(call.mId, IdOf(0));
    EXPECT_EQ(call.mClasses,
        (QStringList {
            "PropertyDataMeasurementAdapter", "PropertyNumberFormatterAdapter", "PropertyDataSetAdapter" }));
    EXPECT_EQ(call.mFlags, (QList<int> { 1, 1, 1 }));
    ZData::IDataSource* source = mRepository->FindDataSource(IdOf(0));
    ASSERT_NE(source, nullptr);
    // Counted after the first showing, so it includes the use the window took. If it is 3, a
    // second showing leaves 3 and destroying the window gives 2.
    const int uses = source->GetUseCount();
    // A second showing reuses the adapters and takes no further use.
    Window().OnEditCalculationProperties();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 2);
    EXPECT_EQ(workspace.mPropertyDialogs.at(1).mObjects.first(), call.mObjects.first());
    EXPECT_EQ(source->GetUseCount(), uses);
    mWindow.reset();
    EXPECT_EQ(source->GetUseCount(), uses - 1);
}

TEST_F(CalculatorWindowTest, TheFormulaDragCarriesTheTokenAndBothMathMLForms)
{
    Window().show();
    Accept(QStringLiteral("a=3"));
    Window().SelectRow(0);
    QMimeData data;
    Window().OnMMLDragStarted(7, &data);
    EXPECT_TRUE(data.hasFormat(ZDataToken::MimeFormat));
    const QByteArray windows = data.data(QStringLiteral("application/x-qt-windows-mime;value=\"MathML\""));
    const QString mathml = QString::fromUtf8(data.data(QStringLiteral("application/mathml+xml")));
    ASSERT_FALSE(mathml.isEmpty());
    // The Windows form holds UTF-16, two bytes per unit, so the size is halved: 40 bytes are 20
    // units. The other form is UTF-8, and decoding both allows a direct comparison.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(windows.constData()), windows.size() / 2),
        mathml);

    QMimeData none;
    Window().SelectRow(1);
    Window().OnMMLDragStarted(0, &none);
    EXPECT_TRUE(none.formats().isEmpty()) << "the empty row has no data source";
}

// The "Calculator" element as files hold it.
struct LoadCase
{
    const char* mName;
    const char* mXml;
    // The components hidden after loading into a window whose component 3 was hidden.
    QList<int> mHidden;
};

// Adds nothing to the fixture but a suite name. Its tests use the window owned by each tool, not
// mWindow.
class CalculatorToolLoadTest : public CalculatorWindowTest
{
};

TEST_F(CalculatorToolLoadTest, SavedFlagsRoundTripAndFilesReadAsTheyAreMeant)
{
    CalculatorTool tool;
    CalculatorWidget* window = tool.GetCalculatorWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tool.GetTitleLabel()->text(), ZResourceManager::GetString(15002));
    // Mixes hidden and shown components so that both FALSE and TRUE are written. The tool is not
    // shown here, so IsComponentVisible() has to report the setting, not what is on screen.
    for (int component : { 1, 4, 9, 14 })
        window->SetComponentVisible(component, false);
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("PageToolManager"));
    document.appendChild(section);
    tool.Save(section);
    const QDomElement saved = section.firstChildElement(QStringLiteral("Calculator"));
    ASSERT_FALSE(saved.isNull());
    // Shown components are written too, one attribute for each component.
    ASSERT_EQ(saved.attributes().size(), CalculatorWidget::ComponentCount);
    EXPECT_EQ(saved.attribute(QStringLiteral("ShowFunctionButtons")), QStringLiteral("FALSE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ShowTableHeaders")), QStringLiteral("TRUE"));

    CalculatorTool other;
    other.Load(section);
    for (int component = 0; component < CalculatorWidget::ComponentCount; ++component)
        EXPECT_EQ(
            other.GetCalculatorWidget()->IsComponentVisible(component), window->IsComponentVisible(component))
            << component;

    // Once the element exists, a missing or empty attribute shows its component, as does '1',
    // while '0', 'yes' and 'true' hide it. In the third case ShowPrettyPrint='true' hides
    // component 4, and component 3, hidden beforehand, comes back.
    const LoadCase cases[] = {
        { "no element keeps the layout", "<PageToolManager/>", { 3 } },
        { "empty element shows all", "<PageToolManager><Calculator/></PageToolManager>", {} },
        { "1 shows, lower-case true hides",
            "<PageToolManager><Calculator ShowTableHeaders='1' ShowHintText='1' ShowPrettyPrint='true'/>"
            "</PageToolManager>",
            { 4 } },
        { "yes and FALSE hide, empty shows",
            "<PageToolManager><Calculator ShowSymbolButtons='yes' ShowLogicButton='FALSE' ShowHintText=''"
            " Extra='FALSE'/></PageToolManager>",
            { 2, 12 } },
        { "only the first element counts",
            "<PageToolManager><Calculator ShowTimerModeButton='0'/><Calculator ShowHintText='0'/>"
            "</PageToolManager>",
            { 6 } },
    };
    for (const LoadCase& entry : cases) {
        CalculatorTool loaded;
        // Hiding component 3 first separates "layout kept" from "layout replaced": without a
        // Calculator element it stays hidden, with an empty one it is shown again.
        loaded.GetCalculatorWidget()->SetComponentVisible(3, false);
        QDomDocument file;
        ASSERT_TRUE(file.setContent(QString::fromLatin1(entry.mXml))) << entry.mName;
        QDomElement root = file.documentElement();
        loaded.Load(root);
        // Checks every component, so an attribute that moved the wrong one is caught as well.
        for (int component = 0; component < CalculatorWidget::ComponentCount; ++component)
            EXPECT_EQ(loaded.GetCalculatorWidget()->IsComponentVisible(component),
                !entry.mHidden.contains(component))
                << entry.mName << ", component " << component;
    }
}

TEST_F(CalculatorToolLoadTest, TheToolAttachesAgainAndResetsItsLayout)
{
    CalculatorTool tool;
    CalculatorWidget* window = tool.GetCalculatorWidget();
    window->SetComponentVisible(3, false);
    tool.ResetTool();
    EXPECT_TRUE(window->IsComponentVisible(3));
    tool.SetVisibilityButtonHidden(true);
    // isHidden() reads the button's own flag; isVisible() would be false here anyway, since the
    // tool is not shown.
    EXPECT_TRUE(window->GetVisibilityButton()->isHidden());
    tool.SetVisibilityButtonHidden(false);
    EXPECT_FALSE(window->GetVisibilityButton()->isHidden());

    StartCalculator();
    // Called after the restart so that the tool attaches to the manager and scope that now exist.
    tool.OnExperimentReplaced();
    EXPECT_EQ(mManager->GetScope(1)->GetLineCount(), 1) << "the new scope gets its empty row";
    EXPECT_EQ(window->CalcEntryWidget->GetModel()->rowCount(), 1);
}

} // namespace
