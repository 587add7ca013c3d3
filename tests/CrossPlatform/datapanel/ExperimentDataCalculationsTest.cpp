#include "tests/CrossPlatform/datapanel/CalculationsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/datapanel/CalculationVisibilityHelper.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DeleteRunNumberCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include <limits>

namespace {

// A formula whose answer to the data test a test sets, announcing each change as the calculator would.
class SwitchableExpression : public FixedCalculationExpression
{
public:
    SwitchableExpression()
        : FixedCalculationExpression([](double, double& y) {
            y = 1.0;
            return true;
        })
    {
    }
    bool IsDataDependent() override { return mDataDependent; }
    QUuid GetDataSourceId() override { return mSourceId; }
    void SetDataDependent(bool dependent)
    {
        mDataDependent = dependent;
        ZExpressionChangedEventArgs args(0, true, true);
        ExpressionChanged.Raise(*this, args);
    }

    bool mDataDependent = false;
    QUuid mSourceId;
};

class CalculationsPageTest : public CalculationsPageFixture
{
protected:
    QString Volts() const { return VoltsOf(mSensors.value(0))->GetLongName(); }
    QStringList Texts(int group) const
    {
        QStringList texts;
        QTreeWidgetItem* row = mCalculations->GetGroupRow(group);
        for (int i = 0; i < row->childCount(); ++i)
            texts << row->child(i)->text(0);
        return texts;
    }
    // A calculation the calculator does not hold.
    static ZData::IDataMeasurement* Loose()
    {
        ZData::IDataMeasurement* calculation
            = ZDataRepository::Instance()->NewCalculation(QStringLiteral("loose"));
        ZDataRepository::Instance()->AddDataSource(calculation);
        return calculation;
    }
    static constexpr int Metres = 1280;
    static constexpr int Centimetres = 1281;
    static constexpr int Millimetres = 1282;
    static void SetUnits(ZData::IDataSource* source, int base, int shown)
    {
        auto* held = dynamic_cast<ZExperimentalConstant*>(source);
        ASSERT_NE(held, nullptr);
        held->SetDefinedUnit(source->GetGenericType(), base);
        source->SetDefaultUnit(shown);
    }
    ZData::IExperimentalConstant* AddConstant(const QString& name, double value)
    {
        const ZDataToken token
            = ZDataRepository::Instance()->CreateConstant(name, ZDataValue::MakeSet(value), true);
        return dynamic_cast<ZData::IExperimentalConstant*>(
            ZDataRepository::Instance()->GetDataSource(token.GetEUID()));
    }
    // The entries the group's menu shows when its button is pressed: "text" or "-text" when unchecked.
    QStringList PressGroupButton(int group, ScriptedAsker& asker, const QString& untick = QString())
    {
        QStringList shown;
        asker.AnswerMenu(QStringLiteral("CalculationVisibilityMenu"), [&](QMenu&) -> QAction* {
            ZMenu* entries = mCalculations->GetVisibilityHelper(group)->GetKeepOpenMenu();
            for (QAction* action : entries->actions()) {
                shown << (action->isChecked() ? QString() : QStringLiteral("-")) + action->text();
                if (action->text() == untick)
                    action->trigger();
            }
            return nullptr;
        });
        mCalculations->GetVisibilityHelper(group)->VisibleCalcToolButtonHit();
        return shown;
    }
};

// A new experiment: three groups each boxed by a 10-pixel spacer and closing row, the constants group
// collapsed, no group row selectable.
TEST_F(CalculationsPageTest, ANewExperimentShowsTheThreeGroups)
{
    MakeCalculations();
    EXPECT_EQ(DumpCalculations(),
        QStringLiteral("1010 | 1012 \"%1\" | 1011 | 1010 | 1012 \"%2\" | 1011 | 1010 | 1012 \"%3\" | 1011")
            .arg(ZResourceManager::GetString(10498), ZResourceManager::GetString(10499),
                ZResourceManager::GetString(10500)));
    EXPECT_TRUE(mCalculations->GetGroupRow(0)->isExpanded());
    EXPECT_TRUE(mCalculations->GetGroupRow(1)->isExpanded());
    EXPECT_FALSE(mCalculations->GetGroupRow(2)->isExpanded());
    for (int group = 0; group < 3; ++group)
        EXPECT_FALSE(mCalculations->GetGroupRow(group)->flags() & Qt::ItemIsSelectable);
    mCalculations->show();
    EXPECT_EQ(mCalculations->visualItemRect(mCalculations->topLevelItem(0)).height(), 10);
    for (int column = 1; column < 4; ++column)
        EXPECT_EQ(mCalculations->columnWidth(column), 20);
    // The height is fitted to the rows once the turn that built them is done.
    QCoreApplication::processEvents();
    EXPECT_GT(mCalculations->minimumHeight(), 0);
    EXPECT_EQ(mCalculations->minimumHeight(), mCalculations->UpdateContentHeight());
    // Pressing a group button without sources opens nothing.
    ScriptedAsker asker;
    mCalculations->GetVisibilityHelper(0)->VisibleCalcToolButtonHit();
    EXPECT_TRUE(asker.Requests().isEmpty());
}

// A data calculation goes to the calculations group with a run row per data set and its formula in
// text 10158; one typed while the page is open lands at the end of the group; a formula without
// data goes to the values group.
TEST_F(CalculationsPageTest, CalculationsAreListedByTheirKindWithTheirFormulas)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    Record(500);
    Record(500);
    ZData::IDataSource* doubled = Type(QStringLiteral("a = 2*[%1]").arg(Volts()));
    ASSERT_NE(doubled, nullptr);
    ASSERT_EQ(doubled->GetSourceType(), 1007);
    MakeCalculations();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(doubled);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), mCalculations->GetGroupRow(0));
    EXPECT_EQ(row->childCount(), 2);
    EXPECT_TRUE(mCalculations->IsRunItem(row->child(0)));
    const QString formula = QStringLiteral("2*[%1 (V)]").arg(Volts());
    EXPECT_TRUE(
        row->text(0).startsWith(ZResourceManager::GetString(10158).arg(QStringLiteral("a"), QString())))
        << qPrintable(row->text(0));
    EXPECT_TRUE(QString(row->text(0)).remove(QChar(0x200E)).contains(formula)) << qPrintable(row->text(0));
    EXPECT_EQ(row->toolTip(0), row->text(0));
    EXPECT_EQ(row->flags(), Qt::ItemFlags(39));

    ZData::IDataSource* tripled = Type(QStringLiteral("b = 3*[%1]").arg(Volts()));
    ZData::IDataSource* plain = Type(QStringLiteral("c = 2*3"));
    ASSERT_NE(tripled, nullptr);
    ASSERT_NE(plain, nullptr);
    QTreeWidgetItem* calculations = mCalculations->GetGroupRow(0);
    EXPECT_EQ(
        calculations->child(calculations->childCount() - 1), mCalculations->FindDataSourceItem(tripled));
    EXPECT_EQ(mCalculations->FindDataSourceItem(plain)->parent(), mCalculations->GetGroupRow(1));
    EXPECT_TRUE(mCalculations->IsCalculationItem(mCalculations->FindDataSourceItem(plain)));
    EXPECT_EQ(mCalculations->GetCalculationItemSource(mCalculations->FindDataSourceItem(plain)), plain);

    // A page opened later lists the same, each source once.
    ExperimentDataCalculations loaded(nullptr);
    EXPECT_EQ(loaded.GetGroupRow(0)->childCount(), calculations->childCount());
    EXPECT_EQ(loaded.GetGroupRow(1)->childCount(), mCalculations->GetGroupRow(1)->childCount());

    // A new run adds a run row under every calculation row.
    Record(500);
    EXPECT_EQ(mCalculations->FindDataSourceItem(doubled)->childCount(), 3);
}

// Renaming a measurement that formulas use rewrites every formula row when the changed name is the
// one it shows; the measurement's other names change nothing.
TEST_F(CalculationsPageTest, RenamingAnInputRewritesTheFormulaRows)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ZData::IDataSource* doubled = Type(QStringLiteral("a = 2*[%1]").arg(Volts()));
    ASSERT_NE(doubled, nullptr);
    MakeCalculations();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(doubled);
    const QString before = row->text(0);
    ZSensorMeasurement* volts = VoltsOf(mSensors[0]);
    volts->SetShortName(QStringLiteral("Vx"));
    EXPECT_EQ(row->text(0), before);
    volts->SetLongName(QStringLiteral("Potential"));
    EXPECT_NE(row->text(0), before);
    EXPECT_TRUE(row->text(0).contains(QStringLiteral("Potential"))) << qPrintable(row->text(0));
}

// A constant shows text 11990; its value, held in the base unit, in its default unit; NaN as NaN and
// an overflowing conversion as the formatter's infinity, never a crash or a wrong number.
TEST_F(CalculationsPageTest, ConstantRowsShowTheirValueInTheDefaultUnit)
{
    MakeCalculations();
    ZData::IExperimentalConstant* g = AddConstant(QStringLiteral("g"), 9.81);
    ASSERT_NE(g, nullptr);
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(g);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), mCalculations->GetGroupRow(2));
    EXPECT_FALSE(row->isExpanded());
    EXPECT_EQ(row->text(0), mCalculations->BuildConstantText(g));
    EXPECT_TRUE(row->text(0).contains(QStringLiteral("9.81"))) << qPrintable(row->text(0));

    // Metres held, centimetres shown; the units are those of the shipped catalog.
    ZDatasheetCatalog shipped;
    ASSERT_TRUE(shipped.Load());
    ZUnitGroups::LoadFrom(shipped);
    SetUnits(g, Metres, Centimetres);
    ASSERT_EQ(g->GetBaseUnit(), Metres);
    ASSERT_EQ(g->GetDefaultUnit(), Centimetres);
    EXPECT_TRUE(mCalculations->BuildConstantText(g).contains(QStringLiteral("981")))
        << qPrintable(mCalculations->BuildConstantText(g));
    EXPECT_EQ(row->text(0), mCalculations->BuildConstantText(g));

    ZData::IExperimentalConstant* unknown = AddConstant(QStringLiteral("u"), std::nan(""));
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(mCalculations->FindDataSourceItem(unknown)->text(0).contains(QStringLiteral("NaN")));
    ZData::IExperimentalConstant* huge = AddConstant(QStringLiteral("h"), 1e308);
    ASSERT_NE(huge, nullptr);
    SetUnits(huge, Metres, Millimetres);
    const QString hugeText = mCalculations->BuildConstantText(huge);
    EXPECT_FALSE(hugeText.contains(QStringLiteral("1e+308"))) << qPrintable(hugeText);
    for (double value :
        { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() }) {
        ZData::IExperimentalConstant* endless = AddConstant(QStringLiteral("i%1").arg(value > 0), value);
        ASSERT_NE(endless, nullptr);
        EXPECT_FALSE(mCalculations->BuildConstantText(endless).isEmpty());
    }
    // Turning units off leaves constant rows as they were.
    const QString constantText = row->text(0);
    mCalculations->SetShowMeasurementUnits(false);
    EXPECT_EQ(row->text(0), constantText);
}

// An immediate calculation whose formula starts depending on data moves to the end of the
// calculations group, and back to the values group when it stops.
TEST_F(CalculationsPageTest, AnImmediateCalculationMovesWithItsDataTest)
{
    MakeCalculations();
    ZData::ISingleValueDataSource* value
        = ZDataRepository::Instance()->NewImmediateCalculation(QStringLiteral("v"));
    ASSERT_NE(value, nullptr);
    ZDataRepository::Instance()->AddDataSource(value);
    auto* immediate = dynamic_cast<ZData::IImmediateCalculation*>(value);
    ASSERT_NE(immediate, nullptr);
    SwitchableExpression expression;
    expression.mSourceId = value->GetEUID();
    // Bound before it is listed, so that the page listens to its expression.
    mCalculations.reset();
    immediate->SetExpression(&expression, false, false);
    MakeCalculations();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(value);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), mCalculations->GetGroupRow(1));

    expression.SetDataDependent(true);
    EXPECT_EQ(row->parent(), mCalculations->GetGroupRow(0));
    QTreeWidgetItem* calculations = mCalculations->GetGroupRow(0);
    EXPECT_EQ(calculations->child(calculations->childCount() - 1), row);
    expression.SetDataDependent(false);
    EXPECT_EQ(row->parent(), mCalculations->GetGroupRow(1));
    mCalculations.reset();
    immediate->SetExpression(nullptr, false, false);
}

// The group's menu lists its sources, a hidden one unchecked; unchecking the other is one undoable
// visibility change that hides its row; a removed last source takes the menu with it.
TEST_F(CalculationsPageTest, GroupMenusShowAndHideTheirSources)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ZData::IDataSource* a = Type(QStringLiteral("a = 2*[%1]").arg(Volts()));
    ZData::IDataSource* b = Type(QStringLiteral("b = 3*[%1]").arg(Volts()));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b->SetVisible(false);
    MakeCalculations();
    EXPECT_TRUE(mCalculations->FindDataSourceItem(b)->isHidden());
    const int before = StackCount();
    ScriptedAsker asker;
    EXPECT_EQ(PressGroupButton(0, asker, QStringLiteral("a")), (QStringList { "a", "-b" }));
    ASSERT_EQ(StackCount(), before + 1);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(mCalculations->FindDataSourceItem(a)->isHidden());
    Undo();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(mCalculations->FindDataSourceItem(a)->isHidden());

    // A source shown from elsewhere shows its row; the next opening follows the rename.
    b->SetVisible(true);
    EXPECT_FALSE(mCalculations->FindDataSourceItem(b)->isHidden());
    b->SetLongName(QStringLiteral("bee"));
    EXPECT_TRUE(PressGroupButton(0, asker).contains(QStringLiteral("bee")));
}

// The group's cell holds the button bound for the last source listed or added: the helper's, with that
// source's identifier and the menu, opening the menu when pressed; after construction, after a
// calculation typed on the open page and after a reset alike.
TEST_F(CalculationsPageTest, TheGroupButtonIsBoundForTheLastSourceListed)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ASSERT_NE(Type(QStringLiteral("a = 2*[%1]").arg(Volts())), nullptr);
    ZData::IDataSource* b = Type(QStringLiteral("b = 3*[%1]").arg(Volts()));
    ASSERT_NE(b, nullptr);
    MakeCalculations();
    const auto checkButton = [&](ZData::IDataSource* last, int entries) {
        CalculationVisibilityHelper* helper = mCalculations->GetVisibilityHelper(0);
        QToolButton* button = helper->GetButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(mCalculations->itemWidget(mCalculations->GetGroupRow(0), 3), button);
        EXPECT_EQ(button->property("UserId").toInt(), int(last->GetEUID().data1));
        EXPECT_NE(button->menu(), nullptr);
        ScriptedAsker asker;
        int shown = -1;
        asker.AnswerMenu(QStringLiteral("CalculationVisibilityMenu"), [&](QMenu&) -> QAction* {
            shown = helper->GetKeepOpenMenu()->actions().size();
            return nullptr;
        });
        emit button->pressed();
        EXPECT_EQ(shown, entries);
    };
    checkButton(b, 2);
    ZData::IDataSource* c = Type(QStringLiteral("c = 4*[%1]").arg(Volts()));
    ASSERT_NE(c, nullptr);
    checkButton(c, 3);
    mCalculations->ResetPage();
    checkButton(c, 3);
}

// Deleting a calculation the calculator holds asks first (No changes nothing); one it does not hold
// is deleted at once, and undo brings its row back with its menu entry at the end.
TEST_F(CalculationsPageTest, DeletingACalculationAsksOnlyWhenTheCalculatorHoldsIt)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ZData::IDataSource* held = Type(QStringLiteral("a = 2*[%1]").arg(Volts()));
    ASSERT_NE(held, nullptr);
    ZData::IDataMeasurement* loose = Loose();
    ASSERT_NE(loose, nullptr);
    MakeCalculations();
    ASSERT_NE(mCalculations->FindDataSourceItem(loose), nullptr);
    const int before = StackCount();

    ScriptedAsker asker;
    asker.Answer(QStringLiteral("DeleteCalculation"), ZAskButton::No);
    mCalculations->DeleteCalculation(held->GetEUID(), held->GetLongName());
    EXPECT_EQ(StackCount(), before);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("DeleteCalculation")).size(), 1);
    EXPECT_EQ(asker.Requests().last().mTitle, ZResourceManager::GetString(11750));
    EXPECT_EQ(asker.Requests().last().mText, ZResourceManager::GetString(11749).arg(QStringLiteral("a")));
    asker.Answer(QStringLiteral("DeleteCalculation"), ZAskButton::Yes);
    mCalculations->DeleteCalculation(held->GetEUID(), held->GetLongName());
    EXPECT_EQ(StackCount(), before + 1);
    EXPECT_TRUE(mCalculations->FindDataSourceItem(held) == nullptr
        || mCalculations->FindDataSourceItem(held)->isHidden());

    QTreeWidgetItem* looseRow = mCalculations->FindDataSourceItem(loose);
    mCalculations->DeleteCalculation(loose->GetEUID(), loose->GetLongName());
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteCalculation")).size(), 2);
    EXPECT_EQ(StackCount(), before + 2);
    EXPECT_TRUE(looseRow->isHidden());
    const auto& entries = mCalculations->GetVisibilityHelper(0)->GetEntries();
    EXPECT_TRUE(
        std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == loose; }));
    Undo();
    EXPECT_FALSE(mCalculations->FindDataSourceItem(loose)->isHidden());
    EXPECT_EQ(mCalculations->GetVisibilityHelper(0)->GetEntries().last().first, loose);

    mCalculations->show();
    const QImage picture = mCalculations->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariableIsSet("VELMARIN_PICTURES")
        ? qEnvironmentVariable("VELMARIN_PICTURES")
        : QDir::currentPath();
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/CalculationsPage.png")));
}

// The options column opens the dialog only on the second click; a constant row shows no delete icon
// and a click in its column 3 deletes nothing; a constant drags out as its token but answers no
// source type.
TEST_F(CalculationsPageTest, RowClicksIconsAndDrags)
{
    MakeCalculations();
    ZData::IExperimentalConstant* g = AddConstant(QStringLiteral("g"), 9.81);
    ZData::IDataMeasurement* loose = Loose();
    QTreeWidgetItem* constantRow = mCalculations->FindDataSourceItem(g);
    QTreeWidgetItem* calculationRow = mCalculations->FindDataSourceItem(loose);
    ASSERT_NE(constantRow, nullptr);
    ASSERT_NE(calculationRow, nullptr);

    mCalculations->SlotCurrentItemChanged(constantRow, nullptr);
    EXPECT_FALSE(constantRow->icon(2).isNull());
    EXPECT_TRUE(constantRow->icon(3).isNull());
    mCalculations->SlotCurrentItemChanged(calculationRow, constantRow);
    EXPECT_TRUE(constantRow->icon(2).isNull());
    EXPECT_FALSE(calculationRow->icon(3).isNull());
    EXPECT_EQ(calculationRow->toolTip(3), ZResourceManager::GetString(11750));

    const int before = StackCount();
    ScriptedAsker asker;
    mCalculations->SlotItemClicked(constantRow, 3);
    mCalculations->SlotItemClicked(constantRow, 3);
    EXPECT_EQ(StackCount(), before);
    EXPECT_TRUE(asker.Requests().isEmpty());

    int type = 0;
    QMimeData mime;
    EXPECT_FALSE(mCalculations->GetItemSourceType(constantRow, type));
    EXPECT_FALSE(mCalculations->WriteItemMimeData(constantRow, mime));
    EXPECT_TRUE(mCalculations->GetItemSourceType(calculationRow, type));
    EXPECT_EQ(type, 1007);
    asker.AnswerDrag(QStringLiteral("QDrag"), Qt::IgnoreAction);
    mCalculations->StartItemDrag(constantRow, false);
    EXPECT_EQ(asker.Requests().size(), 1);
}

// A reset lists the new experiment's sources only and holds no subscription of the old one.
TEST_F(CalculationsPageTest, ResetForgetsTheOldExperiment)
{
    MakeCalculations();
    Loose();
    AddConstant(QStringLiteral("g"), 9.81);
    EXPECT_GT(mCalculations->SubscribedSourceCount(), 0);
    EXPECT_EQ(mCalculations->GetGroupRow(0)->childCount(), 1);
    ZCalcManager::Instance()->Reset();
    ZDataRepository::Instance()->Reset();
    mCalculations->ResetPage();
    EXPECT_EQ(mCalculations->SubscribedSourceCount(), mCalculations->GetGroupRow(2)->childCount());
    EXPECT_EQ(mCalculations->GetGroupRow(0)->childCount(), 0);
    EXPECT_EQ(mCalculations->topLevelItemCount(), 9);
}

// A source row's selector and the adapters on it are made when first asked for: the second click on the
// options column hands the dialog the row's adapters, the label's among them, and a later one the same
// kinds; with units hidden on the page a new source hides its units at once and its selector shows none.
TEST_F(CalculationsPageTest, ARowsSelectorAndAdaptersComeWhenFirstAskedFor)
{
    MakeCalculations();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(Loose());
    ASSERT_NE(row, nullptr);
    TrackingWorkspace workspace;
    mCalculations->SlotItemClicked(row, 2);
    EXPECT_TRUE(workspace.mPropertyDialogs.isEmpty());
    mCalculations->SlotItemClicked(row, 2);
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mClasses,
        QStringList({ "PropertyDataMeasurementAdapter", "PropertyNumberFormatterAdapter",
            "PropertyDataSelectorAdapter", "PropertyMeasurementDefaultsAdapter" }));
    mCalculations->SlotItemClicked(row, 2);
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 2);
    EXPECT_EQ(workspace.mPropertyDialogs[1].mClasses, workspace.mPropertyDialogs[0].mClasses);

    mCalculations->SetShowMeasurementUnits(false);
    ZData::IDataMeasurement* later = Loose();
    QTreeWidgetItem* laterRow = mCalculations->FindDataSourceItem(later);
    ASSERT_NE(laterRow, nullptr);
    EXPECT_FALSE(later->GetShowUnits());
    later->SetShowUnits(true);
    ZDataSelector* selector = mCalculations->FindTreeItemEntry(laterRow);
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(selector->GetShowUnits());
    EXPECT_TRUE(later->GetShowUnits());
}

// A reset drops the run rows' name and symbol subscriptions, also those of a run deleted (undoably),
// which is alive but no longer listed.
TEST_F(CalculationsPageTest, ResetDropsTheRunRowsSubscriptions)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    Record(500);
    const int second = Record(500);
    auto* doubled = dynamic_cast<ZData::IDataMeasurement*>(Type(QStringLiteral("a = 2*[%1]").arg(Volts())));
    ASSERT_NE(doubled, nullptr);
    QList<ZDataSet*> dataSets;
    doubled->GetDataSets(dataSets, 13);
    ASSERT_EQ(dataSets.size(), 2);
    ZData::IDataInfo* run = dataSets.last();
    const int names = run->NameChanged.HandlerCount();
    const int symbols = run->SymbolChanged.HandlerCount();
    MakeCalculations();
    QTreeWidgetItem* runRow = mCalculations->GetDataSetItem(run);
    ASSERT_NE(runRow, nullptr);
    EXPECT_EQ(run->NameChanged.HandlerCount(), names + 1);
    EXPECT_EQ(run->SymbolChanged.HandlerCount(), symbols + 1);

    ZUndoStack::Instance()->Push(new DeleteRunNumberCommand(second));
    EXPECT_TRUE(runRow->isHidden());
    mCalculations->ResetPage();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(doubled);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->childCount(), 1);
    EXPECT_EQ(mCalculations->GetDataSetItem(run), nullptr);
    EXPECT_EQ(run->NameChanged.HandlerCount(), names);
    EXPECT_EQ(run->SymbolChanged.HandlerCount(), symbols);
}

// The same run deleted, a reset, then undo: the run's row comes back under the calculation, in run
// order, and follows the run's name again.
TEST_F(CalculationsPageTest, ARunUndeletedAfterAResetGetsItsRowBack)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    Record(500);
    const int second = Record(500);
    Record(500);
    auto* doubled = dynamic_cast<ZData::IDataMeasurement*>(Type(QStringLiteral("a = 2*[%1]").arg(Volts())));
    ASSERT_NE(doubled, nullptr);
    QList<ZDataSet*> dataSets;
    doubled->GetDataSets(dataSets, 13);
    ASSERT_EQ(dataSets.size(), 3);
    ZData::IDataInfo* run = dataSets.at(1);
    MakeCalculations();
    const QString listed = DumpCalculations();

    ZUndoStack::Instance()->Push(new DeleteRunNumberCommand(second));
    mCalculations->ResetPage();
    EXPECT_EQ(mCalculations->GetDataSetItem(run), nullptr);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(DumpCalculations(), listed);
    QTreeWidgetItem* row = mCalculations->GetDataSetItem(run);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), mCalculations->FindDataSourceItem(doubled));
    run->SetName(QStringLiteral("Back"));
    EXPECT_EQ(row->text(0), QStringLiteral("Back"));
}

} // namespace

namespace {

// A calculation deleted while its group's menu is open: its entry then changes nothing.
TEST_F(CalculationsPageTest, AnEntryOfACalculationDeletedMeanwhileDoesNothing)
{
    MakeCalculations();
    ZData::IDataMeasurement* loose = Loose();
    const QUuid id = loose->GetEUID();
    const int before = StackCount();
    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("CalculationVisibilityMenu"), [&](QMenu&) -> QAction* {
        ZMenu* entries = mCalculations->GetVisibilityHelper(0)->GetKeepOpenMenu();
        EXPECT_EQ(entries->actions().size(), 1);
        ZDataRepository::Instance()->DeleteDataSource(id, true);
        if (!entries->actions().isEmpty())
            entries->actions().first()->trigger();
        return nullptr;
    });
    mCalculations->GetVisibilityHelper(0)->VisibleCalcToolButtonHit();
    EXPECT_EQ(StackCount(), before);
    EXPECT_TRUE(mCalculations->FindDataSourceItem(loose)->isHidden());
}

// A formula of 10,000 characters is listed whole, as plain text.
// With units shown, a calculation whose unit has no name shows none: no empty parentheses.
TEST_F(CalculationsPageTest, ACalculationWithoutAUnitNameShowsNoUnit)
{
    ZData::IDataSource* calculation = Type(QStringLiteral("c = 2*3"));
    ASSERT_NE(calculation, nullptr);
    MakeCalculations();
    mCalculations->SetShowMeasurementUnits(true);
    calculation->SetShowUnits(true);
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(calculation);
    ASSERT_NE(row, nullptr);
    // A new calculation has no unit until one is typed.
    EXPECT_TRUE(calculation->GetUnitName().isEmpty());
    calculation->SetCustomUnitString(QStringLiteral("furlong"), 0);
    const QString unit = calculation->GetUnitName();
    ASSERT_EQ(unit, QStringLiteral("furlong"));
    EXPECT_TRUE(row->text(0).endsWith(QStringLiteral(" (%1)").arg(unit))) << qPrintable(row->text(0));

    calculation->SetCustomUnitString(QString(), 0);
    ASSERT_TRUE(calculation->GetUnitName().isEmpty());
    EXPECT_FALSE(row->text(0).contains(QStringLiteral("()"))) << qPrintable(row->text(0));
    EXPECT_TRUE(QString(row->text(0)).remove(QChar(0x200E)).endsWith(QStringLiteral("2*3")))
        << qPrintable(row->text(0));
}

TEST_F(CalculationsPageTest, AVeryLongFormulaIsListedAsPlainText)
{
    QString formula = QStringLiteral("long = 1");
    while (formula.size() < 10000)
        formula += QStringLiteral("+1");
    ZData::IDataSource* source = Type(formula);
    ASSERT_NE(source, nullptr);
    MakeCalculations();
    QTreeWidgetItem* row = mCalculations->FindDataSourceItem(source);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->text(0).size(), 10000);
    EXPECT_EQ(row->toolTip(0), DataTreeWidgetItem::PlainToolTip(row->text(0)));
}

} // namespace

namespace {

// The calculator's data test: a formula over a measurement depends on data, one of numbers alone does
// not; an expression of another kind answers no.
TEST_F(CalculationsPageTest, TheCalculatorsDataTestFollowsTheFormula)
{
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    const auto dependent = [](ZData::IDataSource* source) {
        auto* calculated = dynamic_cast<ZData::ICommonCalculationSource*>(source);
        ZCalculationSupport::ICalculationExpression* expression
            = calculated ? calculated->GetExpression() : nullptr;
        return expression && expression->IsDataDependent();
    };
    EXPECT_TRUE(dependent(Type(QStringLiteral("m = singleMax([%1])").arg(Volts()))));
    EXPECT_FALSE(dependent(Type(QStringLiteral("n = 2*3"))));
    SwitchableExpression other;
    EXPECT_FALSE(other.FixedCalculationExpression::IsDataDependent());
}

} // namespace
