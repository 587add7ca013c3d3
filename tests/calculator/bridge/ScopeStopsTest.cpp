/*
 * Drives edits of a calculator scope against a calculation that writes its stops and unbinds to a
 * log. The fixture places two lines, the constant c and the calculation v that reads c and a
 * measurement, and the tests then redefine, rename, remove or clear them. The first two tests read
 * the log to check that a stop comes before the unbind. The last one leaves a row running after
 * the stop and touches the line and its expression once that row ends. Changes within one test
 * build on the lines the former change left, so their order matters.
 */
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/CountingCalculation.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A line bound to a calculated measurement that logs its stops; every change of the line must stop
// the calculation before the expression the measurement holds goes.
class ScopeStopsTest : public BridgeRepositoryFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the sources registered below go into the repository
        // it sets up.
        BridgeRepositoryFixture::SetUp();
        mVoltage = Register(1000, QStringLiteral("Voltage"));
        mCalculation = new CountingCalculation();
        mCalculation->SetLongName(QStringLiteral("v"));
        mRepository->AddDataSource(mCalculation);
        mFrontEnd = std::make_unique<FormulaFrontEnd>();
        ASSERT_GE(Place(-1, QStringLiteral("c = 2"), false, QUuid()), 0);
        ASSERT_GE(Place(1, QStringLiteral("v = c*[Voltage]"), false, mCalculation->GetEUID()), 0);
        ASSERT_EQ(Scope().GetLine(1)->GetDataSourceId(), mCalculation->GetEUID());
        // Placing the lines may itself have logged something; the tests must see just what their
        // own change causes.
        mCalculation->mLog.clear();
    }
    void TearDown() override
    {
        // The front end goes first, so that its scopes and lines are released while the repository
        // they are bound to still stands.
        mFrontEnd.reset();
        BridgeRepositoryFixture::TearDown();
    }

public:
    ZCalcScopeContainer& Scope() { return *mFrontEnd->Scope(ZCalcScopeSet::CalculatorScope); }
    // Both paths parse the text and then pass the parser's result on: storing works on a line that
    // exists, inserting puts in a new one. The parse is reset before and after, so no call starts
    // from, or leaves behind, the tree of another formula. Returns the line number, which callers
    // check to be at least 0.
    int Place(int line, const QString& text, bool store, const QUuid& id)
    {
        ZCalcParser& parser = mFrontEnd->Parser();
        parser.ResetParse();
        parser.Parse(text, false);
        ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
        const int placed = store ? parser.StoreExpression(1, line, true, id, &info)
                                 : parser.InsertExpression(1, line, false, id, &info);
        parser.ResetParse();
        return placed;
    }

    // Public, like the two methods above, because the lambdas in the change tables reach the
    // fixture through a ScopeStopsTest reference, and a test class may not use protected members
    // of its base that way.
    TestDataMeasurement* mVoltage = nullptr;

protected:
    // Handed to the repository in SetUp and not deleted here. A test that has the source deleted
    // must clear this pointer first.
    CountingCalculation* mCalculation = nullptr;
    std::unique_ptr<FormulaFrontEnd> mFrontEnd;
};

} // namespace

TEST_F(ScopeStopsTest, EveryChangeOfTheLineStopsBeforeItsExpressionGoes)
{
    const struct
    {
        const char* change;
        std::function<void(ScopeStopsTest&)> apply;
    } changes[] = {
        { "redefine",
            [](ScopeStopsTest& t) { t.Place(1, QStringLiteral("v = 3*c*[Voltage]"), true, QUuid()); } },
        { "constant changed", [](ScopeStopsTest& t) { t.Place(0, QStringLiteral("c = 5"), true, QUuid()); } },
        { "source renamed", [](ScopeStopsTest& t) { t.mVoltage->SetLongName(QStringLiteral("U")); } },
        { "remove", [](ScopeStopsTest& t) { t.Scope().RemoveExpression(1, false, nullptr); } },
    };
    for (const auto& c : changes) {
        if (HasFatalFailure())
            return;
        SCOPED_TRACE(c.change);
        mCalculation->mLog.clear();
        c.apply(*this);
        const QStringList log = mCalculation->mLog;
        // The index is -1 when the change did not unbind, and then a stop anywhere in the log is
        // enough. With the log "stop unbind" it is 1, and the part before it holds the stop.
        const int unbind = log.indexOf(QStringLiteral("unbind"));
        if (unbind >= 0)
            EXPECT_TRUE(log.mid(0, unbind).contains(QStringLiteral("stop"))) << log.join(' ').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("stop"))) << log.join(' ').toStdString();
    }
}

TEST_F(ScopeStopsTest, ClearingStopsEachLineAndDeletesTheSourcesOnlyWhenAsked)
{
    // Read before clearing, as the line that knows the id goes with it.
    const QUuid constant = Scope().GetLine(0)->GetDataSourceId();
    ASSERT_FALSE(constant.isNull());
    Scope().Clear(false);
    EXPECT_EQ(mCalculation->mLog.mid(0, 2), QStringList({ "stop", "unbind" }));
    EXPECT_NE(DataSourceBridge::GetDataSource(constant), nullptr) << "left in the repository";
    EXPECT_NE(DataSourceBridge::GetDataSource(mCalculation->GetEUID()), nullptr);

    // Passing the old ids ties the new lines to the two sources that the first clearing left, so
    // the second clearing has the same sources to delete.
    ASSERT_GE(Place(-1, QStringLiteral("c = 2"), false, constant), 0);
    ASSERT_GE(Place(1, QStringLiteral("v = c*[Voltage]"), false, mCalculation->GetEUID()), 0);
    const QUuid calculation = mCalculation->GetEUID();
    // The calculation is about to be deleted; the id copied above is enough to look it up
    // afterwards.
    mCalculation = nullptr;
    Scope().Clear(true);
    EXPECT_EQ(DataSourceBridge::GetDataSource(constant), nullptr) << "deleted with the lines";
    EXPECT_EQ(DataSourceBridge::GetDataSource(calculation), nullptr);
}

TEST_F(ScopeStopsTest, ARowLeftRunningByAStopKeepsTheLineAndExpressionItReadsUntilItEnds)
{
    const struct
    {
        const char* change;
        std::function<void(ScopeStopsTest&)> apply;
    } changes[] = {
        { "redefine",
            [](ScopeStopsTest& t) { t.Place(1, QStringLiteral("v = 3*c*[Voltage]"), true, QUuid()); } },
        { "remove", [](ScopeStopsTest& t) { t.Scope().RemoveExpression(1, false, nullptr); } },
        { "clear", [](ScopeStopsTest& t) { t.Scope().Clear(false); } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        if (Scope().GetLineCount() < 2 || Scope().GetLine(1)->GetDataSourceId() != mCalculation->GetEUID())
            ASSERT_GE(Place(1, QStringLiteral("v = c*[Voltage]"), false, mCalculation->GetEUID()), 0);
        // Both pointers are taken before the change, because they name the very objects that the
        // change lets go of.
        ZCalcScopedExpression* line = Scope().GetLine(1);
        ZCalcExpression* evaluated = line->GetWorkingExpression();
        ASSERT_NE(evaluated, nullptr);
        int reads = 0;
        // Freed too early, either read fails under AddressSanitizer.
        mCalculation->rowReads = [&] {
            reads += int(evaluated->HasTree());
            reads += int(line->GetLinkIndex() == line->GetLinkIndex());
        };
        // Parking is on just while the change is applied, so that placing the line again in the
        // next pass stops normally.
        mCalculation->parkOnStop = true;
        c.apply(*this);
        mCalculation->parkOnStop = false;
        // No read may have happened yet: the row is still running. Ending it adds 1 for the tree
        // and 1 for comparing the link index with itself, which is true whatever the index, so 2
        // means one run of the callback.
        EXPECT_EQ(reads, 0);
        mCalculation->EndRunningRow();
        EXPECT_EQ(reads, 2);
    }
}
