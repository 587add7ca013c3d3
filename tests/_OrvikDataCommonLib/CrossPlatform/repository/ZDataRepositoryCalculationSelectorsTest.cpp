// A formula naming data sets of its inputs: one that needs each of them computes nothing while one is
// gone, and one that gives a single result over all it reads has one data set.
#include "CalculationsFixture.h"

namespace {
class SelectingSumExpression : public PinnedSumExpression
{
public:
    SelectingSumExpression(const QUuid& a, const QUuid& pinnedA, const QUuid& b, bool needsEach, bool single)
        : PinnedSumExpression(a, pinnedA, b, QUuid())
        , mNeedsEach(needsEach)
        , mSingle(single)
    {
    }
    bool HasDataSetSelectors() override { return mNeedsEach; }
    bool AllReferencesSelectDataSets() override { return mSingle; }

private:
    bool mNeedsEach;
    bool mSingle;
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, AFormulaNamingDataSetsComputesAsItsSelectorsSay)
{
    TestDataMeasurement* input = RegisterInput();
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();
    const QUuid run2 = input->FindDataSet(1, 2)->GetID();
    struct Case
    {
        const char* name;
        bool pinnedExists;
        bool needsEach;
        bool single;
        int dataSets;
    };
    const Case cases[] = {
        { "follows the runs beside the one it names", true, true, false, 2 },
        { "one result over all it reads", true, true, true, 1 },
        { "a named data set is gone", false, true, false, 0 },
        { "a named data set is gone, one result", false, true, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalculationMeasurement* calculation = NewCalculation(QString::fromLatin1(c.name));
        SelectingSumExpression expression(input->GetEUID(), c.pinnedExists ? run1 : QUuid::createUuid(),
            input->GetEUID(), c.needsEach, c.single);
        calculation->SetExpression(&expression, true, false);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), c.dataSets);
        int32_t waiting = 0;
        QUuid id;
        // A run is computed only while each named data set is there and no single result exists.
        EXPECT_EQ(calculation->ResolveRunDataSets(run2, 1, 2, waiting, id), c.pinnedExists && !c.single);
        EXPECT_TRUE(calculation->StopCalculations());
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}
