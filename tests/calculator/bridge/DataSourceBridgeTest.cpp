/*
 * Checks DataSourceBridge from both ends: by direct calls with ids and pointers, and through
 * formulas whose expressions create, bind and delete their sources. Sources come from Register or
 * from the bridge itself, live in the fixture's repository, and are mostly followed by EUID,
 * because an id survives deletion, saving and reloading where a pointer does not. Formula tests
 * let a FormulaFrontEnd parse the text and then work on the resulting expression, tree and
 * symbols. Order matters in them: bindings to local expressions are undone before those locals go,
 * and ids are noted before the repository is reset. The flag predicates at the end need no
 * repository.
 */
#include "calculator/bridge/DataSourceBridge.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include <QDomDocument>

#include <memory>

#include <gtest/gtest.h>

namespace {

class DataSourceBridgeTest : public BridgeRepositoryFixture
{
};

TEST_F(DataSourceBridgeTest, LookupsAndClasses)
{
    // One source of each kind is enough here, because the functions below answer by the id, the
    // type or the name of a source and not by its data.
    TestDataMeasurement* sensor = Register(1000, QStringLiteral("a"));
    TestDataMeasurement* entered = Register(DataSourceBridge::UserEnteredType, QStringLiteral("b"));
    TestDataMeasurement* range = Register(DataSourceBridge::ModelRangeType, QStringLiteral("r"));
    TestDataMeasurement* calculation = Register(DataSourceBridge::DataCalculationType, QStringLiteral("c"));

    EXPECT_EQ(DataSourceBridge::GetDataSource(sensor->GetEUID()), sensor);
    // A null id is an ordinary input for the lookup: it yields nullptr, as an id that was deleted
    // does in the tests below.
    EXPECT_EQ(DataSourceBridge::GetDataSource(QUuid()), nullptr);
    // Starts at 0 so that the 1001 checked below can only have been written by the call.
    qint32 type = 0;
    EXPECT_TRUE(DataSourceBridge::GetSourceType(entered->GetEUID(), type));
    EXPECT_EQ(type, 1001);
    EXPECT_FALSE(DataSourceBridge::GetSourceType(QUuid::createUuid(), type));

    // The flag picks between two classes for the same source: a model range gives 6 with it and 3
    // without, a data calculation 5 with it and 2 without. Entered data is class 0, and so is an
    // id that finds no source, which the nullptr row stands for.
    const struct
    {
        ZData::IDataSource* source;
        bool flag;
        qint32 expected;
    } classes[] = { { range, true, 6 }, { range, false, 3 }, { entered, false, 0 }, { calculation, false, 2 },
        { calculation, true, 5 }, { nullptr, true, 0 } };
    for (const auto& c : classes) {
        // The row without a source is turned into a null id, because GetCalculationClass takes an
        // id and not a pointer.
        const QUuid id = c.source ? c.source->GetEUID() : QUuid();
        EXPECT_EQ(DataSourceBridge::GetCalculationClass(id, c.flag), c.expected) << c.expected;
    }

    // The two successful calls must both write this variable: the range turns false into true, and
    // the sensor has to turn it back to false. For a null source the return value alone is
    // checked.
    bool modelRange = false;
    EXPECT_TRUE(DataSourceBridge::GetSourceKind(range, modelRange));
    EXPECT_TRUE(modelRange);
    EXPECT_TRUE(DataSourceBridge::GetSourceKind(sensor, modelRange));
    EXPECT_FALSE(modelRange);
    EXPECT_FALSE(DataSourceBridge::GetSourceKind(nullptr, modelRange));

    // The symbol goes through three states. With the sensor's name and no id assigned yet the
    // match is 1; once it carries the sensor's id, asking about the entered source gives 2; once
    // it carries the id that is asked about, the result is 0.
    ZCalcSymbol* named = NewSymbol("a");
    EXPECT_EQ(DataSourceBridge::MatchSourceName(sensor->GetEUID(), named), 1);
    named->id = sensor->GetEUID();
    EXPECT_EQ(DataSourceBridge::MatchSourceName(entered->GetEUID(), named), 2);
    named->id = entered->GetEUID();
    EXPECT_EQ(DataSourceBridge::MatchSourceName(entered->GetEUID(), named), 0);
    DestroySymbol(named);
    // A symbol without a name also gives 0, so that result does not by itself prove that the
    // symbol is bound to the source.
    ZCalcSymbol nameless;
    EXPECT_EQ(DataSourceBridge::MatchSourceName(sensor->GetEUID(), &nameless), 0);

    QString text;
    EXPECT_TRUE(DataSourceBridge::FormatSourceValue(sensor->GetEUID(), ZDataValue::MakeSet(2.5), text));
    // The exact text is left open, since it depends on how the source formats its values.
    EXPECT_FALSE(text.isEmpty());
    // The text still holds the earlier result at this point, so a caller has to go by the return
    // value and not by whether the text is empty.
    EXPECT_FALSE(DataSourceBridge::FormatSourceValue(QUuid::createUuid(), ZDataValue::MakeSet(2.5), text));
    EXPECT_TRUE(DataSourceBridge::RenameDataSource(sensor->GetEUID(), QStringLiteral("renamed")));
    // Read from the object itself, which shows that renaming by id reaches the same source and not
    // a copy.
    EXPECT_EQ(sensor->GetLongName(), QStringLiteral("renamed"));
}

// A constant formula gets an immediate calculation holding its value; the experiment saves it and
// opens it again with its EUID, type and name.
TEST_F(DataSourceBridgeTest, ConstantFormulaGetsAnImmediateCalculationThatIsSavedAndReopened)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = 2*3");
    ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
    ASSERT_NE(expression, nullptr);
    // A reference into the expression, so it has to be used while the parser still holds that
    // expression.
    const ZCalcCheckResult& check = expression->GetCheckResult();
    // The kind of source follows from the check result, so the flags are passed on exactly as the
    // check left them. The tree goes along so that the assigned symbol can receive the new id, and
    // the final true puts the source into the repository, where the save below finds it.
    ZData::IDataSource* source
        = DataSourceBridge::CreateBoundDataSource(QStringLiteral("y"), check.resultKind,
            expression->GetTree(), qint32(check.checkFlags), qint32(check.referenceFlags), true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetSourceType(), DataSourceBridge::ImmediateCalculationType);
    const QUuid id = source->GetEUID();
    // In "y = 2*3" the left side of the root is the symbol y, and it now carries the id of the
    // source that holds its value.
    EXPECT_EQ(frontEnd.Tree()->left.symbol->id, id);
    // Nobody writes an immediate calculation: its value comes with the binding of its expression.
    auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->SetValue(ZDataValue::MakeSet(6.0)), 3);
    // The function handed to the base returns false and yields no value, so a 6.0 read from the
    // source can only have come through GetConstantValue.
    struct SixExpression : FixedCalculationExpression
    {
        SixExpression()
            : FixedCalculationExpression([](double, double&) { return false; })
        {
        }
        bool GetConstantValue(bool& usable, ZDataValue& value) override
        {
            // A constant is accepted through three outputs together: the usable mark, the value
            // and the true result.
            usable = true;
            value = ZDataValue::MakeSet(6.0);
            return true;
        }
    } six;
    DataSourceBridge::BindExpressionToSource(source, &six, true);
    ZDataValue value;
    single->GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 6.0);
    // The expression is a local of this test, so the source must let go of it before the test
    // ends. Unbinding first also means that nothing but the source itself goes into the save.
    DataSourceBridge::BindExpressionToSource(source, nullptr, true);

    QDomDocument document;
    // Save and Load work on this one element in memory; the document has to stay alive between
    // them.
    QDomElement section = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(section);
    mRepository->Save(section);
    // From here on the old source pointers are not used again. The lookup by id must fail after
    // the reset, otherwise finding the source after Load would prove nothing about the saved data.
    mRepository->Reset();
    EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
    mRepository->Load(section);
    ZData::IDataSource* reopened = DataSourceBridge::GetDataSource(id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetSourceType(), DataSourceBridge::ImmediateCalculationType);
    EXPECT_EQ(reopened->GetLongName(), QStringLiteral("y"));
    // The expression goes; its source with it.
    frontEnd.Parser().ResetParse();
}

// Each formula kind gets its source from the repository, registered, saved and opened again.
TEST_F(DataSourceBridgeTest, FormulaKindsGetTheirSourcesWhichAreSavedAndReopened)
{
    struct Case
    {
        qint32 resultKind;
        qint32 expressionFlags;
        qint32 type;
    };
    // With flag 0x80 the result kind decides: 0 gives a data calculation, 7 and 9 a run parameter,
    // 8 and 10 a trial parameter. Without 0x80, flag 0x2 gives a model range, and no flags at all
    // give an immediate calculation.
    const Case cases[] = {
        { 0, 0x80, DataSourceBridge::DataCalculationType },
        { 7, 0x80, DataSourceBridge::RunParameterCalculationType },
        { 9, 0x80, DataSourceBridge::RunParameterCalculationType },
        { 8, 0x80, DataSourceBridge::TrialParameterCalculationType },
        { 10, 0x80, DataSourceBridge::TrialParameterCalculationType },
        { 0, 0x2, DataSourceBridge::ModelRangeType },
        { 0, 0, DataSourceBridge::ImmediateCalculationType },
    };
    QList<QUuid> ids;
    for (const Case& c : cases) {
        // Names run from s0 to s6 in table order. Ids are appended in the same order, so index i
        // later finds the case, the id and the name that belong together.
        const QString name = QStringLiteral("s%1").arg(ids.size());
        // No tree is passed, which shows that the result kind and the flags are enough to choose
        // the type; there is then no assigned symbol to receive the id.
        ZData::IDataSource* source = DataSourceBridge::CreateBoundDataSource(
            name, c.resultKind, nullptr, c.expressionFlags, 0, true);
        ASSERT_NE(source, nullptr) << c.type;
        EXPECT_EQ(source->GetSourceType(), c.type);
        EXPECT_EQ(DataSourceBridge::GetDataSource(source->GetEUID()), source);
        ids.append(source->GetEUID());
    }
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(section);
    mRepository->Save(section);
    mRepository->Reset();
    // Loading into the emptied repository has to rebuild each type from the saved section, so the
    // comparison below does not touch the objects created above.
    mRepository->Load(section);
    for (int i = 0; i < ids.size(); ++i) {
        ZData::IDataSource* reopened = DataSourceBridge::GetDataSource(ids[i]);
        ASSERT_NE(reopened, nullptr) << cases[i].type;
        EXPECT_EQ(reopened->GetSourceType(), cases[i].type);
        EXPECT_EQ(reopened->GetLongName(), QStringLiteral("s%1").arg(i));
    }
}

// An expression makes its source, finds it again by id (restoring a deleted one), binds a scoped
// expression to it and removes it.
TEST_F(DataSourceBridgeTest, ExpressionMakesFindsAttachesAndRemovesItsSource)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = 2*3");
    ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->GetNameOrText(), QStringLiteral("y"));
    // The result tells who holds the new source: false when it was stored in the repository, true
    // when the caller has to take it over, as with the unnamed formula further down.
    EXPECT_FALSE(expression->CreateDataSource(true));
    const QUuid id = expression->GetDataSourceIdValue();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(DataSourceBridge::GetDataSource(id), expression->GetDataSource());
    EXPECT_EQ(DataSourceBridge::GetDataSource(id)->GetLongName(), QStringLiteral("y"));
    EXPECT_EQ(frontEnd.Tree()->left.symbol->id, id);

    // Deleted for undo, the source comes back when asked for.
    ASSERT_TRUE(DataSourceBridge::DeleteDataSource(id, true));
    // With false the id is looked up among the live sources, so a deleted one leaves the
    // expression without a source. With true the deleted source is restored first, under its old
    // id.
    expression->SetDataSourceId(id, false);
    EXPECT_EQ(expression->GetDataSource(), nullptr);
    expression->SetDataSourceId(id, true);
    ASSERT_NE(expression->GetDataSource(), nullptr);
    EXPECT_EQ(expression->GetDataSource()->GetEUID(), id);

    // The source evaluates through the scoped expression it is attached to.
    FixedCalculationExpression scoped([](double, double& y) {
        y = 6.0;
        return true;
    });
    EXPECT_TRUE(expression->AttachToDataSource(nullptr, false, &scoped));
    // The source is known here by its general interface, so the cast is needed to reach the
    // expression it holds.
    auto* holder = dynamic_cast<ZData::ICommonCalculationSource*>(expression->GetDataSource());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetExpression(), &scoped);

    // Clears the expression's id as well as removing the source, and that is why the attachment
    // tried afterwards has nothing to bind to and returns false.
    expression->DeleteOwnDataSource(false);
    EXPECT_TRUE(expression->GetDataSourceIdValue().isNull());
    EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
    EXPECT_FALSE(expression->AttachToDataSource(nullptr, false, &scoped));

    // A formula that assigns nothing is named by its text; unstored, its source is handed back.
    frontEnd.ParseText("2 + 3");
    ZCalcExpression* unnamed = frontEnd.Parser().GetLastExpression();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->GetNameOrText(), QStringLiteral("2 + 3"));
    EXPECT_TRUE(unnamed->CreateDataSource(false));
    // Takes ownership, since a source that was not stored has no repository to free it. The lookup
    // by its id accordingly finds nothing.
    std::unique_ptr<ZData::IDataSource> made(unnamed->GetDataSource());
    EXPECT_EQ(DataSourceBridge::GetDataSource(made->GetEUID()), nullptr);
    // The expression lets go of the source before ResetParse drops the expression, which leaves
    // the unique_ptr as the one owner.
    unnamed->DetachDataSource();
    frontEnd.Parser().ResetParse();
}

TEST_F(DataSourceBridgeTest, DeleteAndUndelete)
{
    TestDataMeasurement* entered = Register(DataSourceBridge::UserEnteredType, QStringLiteral("b"));
    const QUuid id = entered->GetEUID();
    EXPECT_FALSE(DataSourceBridge::DeleteDataSource(QUuid(), true));
    // Deleting with true hides the source from lookups but keeps the object, so the restore below
    // returns the very pointer that was registered.
    EXPECT_TRUE(DataSourceBridge::DeleteDataSource(id, true));
    EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
    EXPECT_EQ(DataSourceBridge::RestoreDataSource(id), entered);
    EXPECT_FALSE(DataSourceBridge::UndeleteDataSource(id)) << "nothing is marked deleted any more";
    // Commands to a source of another kind do nothing.
    EXPECT_FALSE(DataSourceBridge::StopCalculation(id));
    EXPECT_EQ(DataSourceBridge::RecalculateSource(id), nullptr);
    EXPECT_EQ(DataSourceBridge::RecalculateModelRange(id), nullptr);
    EXPECT_FALSE(DataSourceBridge::RecalculateCommonSource(id));
}

TEST_F(DataSourceBridgeTest, InputsReadingTheSameSourceShareABinding)
{
    TestDataMeasurement* a = Register(1000, QStringLiteral("a"));
    TestDataMeasurement* b = Register(1000, QStringLiteral("b"));
    ZDataSet* second = b->Add(2);
    ASSERT_NE(second, nullptr);

    FormulaFrontEnd frontEnd;
    ASSERT_EQ(frontEnd.Parse("a + a*b"), 0);
    // The binding step writes state and slots into the nodes, so it works on a copy and leaves the
    // parser's own tree as it was.
    ASTNode* root = CloneTree(frontEnd.Tree());
    // The names resolve to the sources' own symbols.
    ZCalcSymbol* aSymbol = frontEnd.Parser().FindDataSourceSymbol(QStringLiteral("[a]"));
    ZCalcSymbol* bSymbol = frontEnd.Parser().FindDataSourceSymbol(QStringLiteral("[b]"));
    ASSERT_TRUE(aSymbol && bSymbol);
    EXPECT_EQ(aSymbol->id, a->GetEUID());
    EXPECT_EQ(bSymbol->stype, ZCalcSymbol::SensorSource);

    // A qualified reference to b's run 2 in unit 7 reads another input.
    ASTNode* selector = NewNode(ASTNode::DataSetSelector, nullptr);
    selector->left.integer = 1;
    selector->right.integer = 2;
    ASTNode* qualifier = NewNode(ASTNode::RefQualifier, nullptr);
    qualifier->left.integer = 7;
    qualifier->right.node = selector;
    ASTNode* qualified = NewNode(ASTNode::MeasRef, nullptr);
    qualified->left.symbol = bSymbol;
    qualified->right.node = qualifier;

    ZCalcNodeList inputs;
    // The formula "a + a*b" gives three inputs in reading order: a, a, b. A source that is read
    // twice is listed twice, and the merging is left to the next step.
    CollectDataInputs(root, inputs);
    ASSERT_EQ(inputs.size(), 3);
    inputs.append(qualified);
    // Sized for the worst case of one binding per input; the call cuts it down to the number of
    // distinct bindings.
    QVector<ZCalcSymbolBinding> bindings(4);
    DataSourceBridge::BuildSymbolBindings(inputs, bindings);
    ASSERT_EQ(bindings.size(), 3);
    EXPECT_EQ(bindings[0].sourceId, a->GetEUID());
    EXPECT_EQ(bindings[1].sourceId, b->GetEUID());
    EXPECT_EQ(bindings[2].unitCode, 7);
    EXPECT_EQ(bindings[2].dataSetId, second->GetID());
    // Both reads of a share slot 0 and plain b takes slot 1. The qualified b gets slot 2, because
    // its unit and data set differ although the source is the same.
    const qint64 expectedSlots[] = { 0, 0, 1, 2 };
    for (int i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i]->evalState, ASTNode::DataInput);
        EXPECT_EQ(inputs[i]->evalValue.slot, expectedSlots[i]) << i;
    }
    // This node was added to the input list but never hung into the cloned tree, so freeing the
    // root would not reach it.
    FreeTree(qualified);
    FreeTree(root);
}

TEST(DataSourceBridgePredicatesTest, FlagWords)
{
    // In the check word 1, 0x200 and 0x1000 each ask for history while 0x2000 does not. In the
    // reference word 0x80 means both history and reading data, and 0x100 means neither.
    const struct
    {
        quint32 check;
        quint32 reference;
        bool history;
        bool reads;
    } cases[] = { { 0, 0, false, false }, { 1, 0, true, false }, { 0x200, 0, true, false },
        { 0x1000, 0, true, false }, { 0x2000, 0, false, false }, { 0, 0x80, true, true },
        { 0, 0x100, false, false } };
    for (const auto& c : cases) {
        EXPECT_EQ(DataSourceBridge::NeedsHistory(c.check, c.reference), c.history)
            << c.check << " " << c.reference;
        EXPECT_EQ(DataSourceBridge::ReadsData(c.reference), c.reads) << c.reference;
    }
    EXPECT_TRUE(DataSourceBridge::HasThirdByte(0x10000));
    // Bits 16 to 23 decide. 0x10000 has a 1 there, while 0x100FFFF has its bits set just above and
    // below them and a zero byte between.
    EXPECT_FALSE(DataSourceBridge::HasThirdByte(0x100FFFF));
    EXPECT_TRUE(DataSourceBridge::IsCalculatedType(101));
    EXPECT_FALSE(DataSourceBridge::IsCalculatedType(1001));
}

} // namespace
