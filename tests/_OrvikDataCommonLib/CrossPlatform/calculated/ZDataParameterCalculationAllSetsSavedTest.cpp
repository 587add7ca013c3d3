/*
 * Saves the settings of a parameter calculation into a DOM element, loads them into a second
 * calculation and checks what its data sets over all runs and all trials take from the saved
 * attributes. Names and symbols come back, while the rows are filled from the parameter manager
 * and the group, kind and number stay fixed. The fixture builds the repository and its runs, and
 * the tests share mElement as the place that is written, altered and read. Calculations from Make
 * are handed to the repository; the reopened ones live on the stack.
 */
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "tests/support/data/TwoTrialsOfThreeRuns.h"

#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The ids are spelled out here and compared with what is saved, so a change of these ids in the
// library makes the tests fail instead of passing unnoticed.
const QUuid SavedAllRunsId(QStringLiteral("{f88ead6d-7984-4edf-9f34-67fcfb3dfd1f}"));
const QUuid SavedAllTrialsId(QStringLiteral("{00d9c033-7e90-47c6-b2e6-cd79881d2dc2}"));

// Trial 1 with runs 1 and 2, trial 2 with run 3.
class AllSetsSaved : public ::testing::Test
{
protected:
    AllSetsSaved()
    {
        // Staging is set up before the repository is created, and the runs come last because they
        // are made through the instance.
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        MakeTwoTrialsOfThreeRuns(*mRepository);
        mElement = mDocument.createElement(QStringLiteral("DataSource"));
        mDocument.appendChild(mElement);
    }
    ~AllSetsSaved() override { ZDataRepository::DestroyInstance(); }

    // The parameter is registered with the manager first, under the same id that the calculation
    // is then built with. AddDataSource is handed the raw pointer, and the tests do not delete it.
    ZDataParameterCalculationMeasurement* Make(bool ofRuns)
    {
        const QUuid id = QUuid::createUuid();
        if (ofRuns)
            mManager->AddRunParameter(id, QStringLiteral("Per run"), 1);
        else
            mManager->AddTrialParameter(id, QStringLiteral("Per trial"), 1);
        auto* calculation = new ZDataParameterCalculationMeasurement(id, ofRuns);
        mRepository->AddDataSource(calculation);
        return calculation;
    }

    // Goes through the direct children of the current mElement in document order, so callers can
    // check the sequence as well as the ids.
    QStringList SavedAttributeIds() const
    {
        QStringList ids;
        for (QDomElement child = mElement.firstChildElement(QStringLiteral("DataSetAttributes"));
             !child.isNull(); child = child.nextSiblingElement(QStringLiteral("DataSetAttributes")))
            ids << child.attribute(QStringLiteral("DataSetID"));
        return ids;
    }

    // A QDomElement is a handle to a shared node, so the attributes set here and later through the
    // returned value end up in the document. The new child goes after the existing ones.
    QDomElement AddAttributes(const QUuid& id, const QString& name)
    {
        QDomElement child = mDocument.createElement(QStringLiteral("DataSetAttributes"));
        child.setAttribute(QStringLiteral("DataSetID"), id.toString());
        child.setAttribute(QStringLiteral("Name"), name);
        mElement.appendChild(child);
        return child;
    }

    static ZDataSymbol Symbol(uint32_t color, int32_t shape)
    {
        ZDataSymbol symbol;
        symbol.SetColor(color);
        symbol.SetShape(shape);
        return symbol;
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    QDomDocument mDocument;
    QDomElement mElement;
};
} // namespace

TEST_F(AllSetsSaved, TheAllSetsKeepTheirNamesAndSymbolsThroughSaveAndReopen)
{
    struct Case
    {
        const char* name;
        bool ofRuns;
        // The ids expected at the front of the saved attributes: the all-runs set alone for a
        // calculation of runs, followed by the all-trials set for one of trials.
        QStringList savedIds;
    };
    const QVector<Case> cases = {
        { "1016", true, { SavedAllRunsId.toString() } },
        { "1017", false, { SavedAllRunsId.toString(), SavedAllTrialsId.toString() } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZDataParameterCalculationMeasurement* calculation = Make(c.ofRuns);
        calculation->GetAllRunsDataSet()->SetNameDirect(QStringLiteral("Every run"));
        calculation->GetAllRunsDataSet()->SetSymbol(Symbol(0xff102030u, 3));
        if (!c.ofRuns) {
            // Both trials have their value in the manager before the refill. The reopened
            // all-trials data set is expected to hold 2 rows, one per trial.
            mManager->SetTrialParameterValue(1, calculation->GetEUID(), 2.5);
            mManager->SetTrialParameterValue(2, calculation->GetEUID(), 7.5);
            calculation->RefillAllDataSets();
            calculation->GetAllTrialsDataSet()->SetNameDirect(QStringLiteral("Every trial"));
            calculation->GetAllTrialsDataSet()->SetSymbol(Symbol(0xff405060u, 5));
        }
        // A new element per case keeps the second save from being appended to the children of the
        // first.
        mElement = mDocument.createElement(QStringLiteral("DataSource"));
        calculation->SaveSourceSettings(mElement);
        // mid cuts the saved list to the length of the expected one, because attributes for single
        // records may follow.
        EXPECT_EQ(SavedAttributeIds().mid(0, c.savedIds.size()), c.savedIds)
            << "the all sets' attributes first, then the records' symbols";
        EXPECT_TRUE(mElement.firstChildElement(QStringLiteral("DataSetAttributes"))
                        .firstChildElement(QStringLiteral("DataSegmentElement"))
                        .isNull())
            << "no values";

        // Built with a null id and not added to the repository, so what it knows comes from the
        // saved element and the manager.
        ZDataParameterCalculationMeasurement reopened(QUuid(), c.ofRuns);
        reopened.LoadSourceSettings(mElement);
        ZDataSet* allRuns = reopened.GetAllRunsDataSet();
        ASSERT_NE(allRuns, nullptr);
        EXPECT_EQ(allRuns->GetName(), "Every run");
        EXPECT_EQ(allRuns->GetSymbol(), Symbol(0xff102030u, 3));
        EXPECT_EQ(allRuns->GetID(), SavedAllRunsId);
        EXPECT_EQ(allRuns->GetDataGroup(), 2049);
        EXPECT_EQ(allRuns->GetCount(), 3u) << "the rows come from the parameter manager";
        EXPECT_EQ(reopened.GetDataSet(SavedAllRunsId), allRuns) << "one all-runs data set, the loaded one";
        if (c.ofRuns) {
            EXPECT_EQ(reopened.GetAllTrialsDataSet(), nullptr);
            // A calculation of runs has no all-trials data set, so the checks below would start
            // from a null pointer.
            continue;
        }
        ZDataSet* allTrials = reopened.GetAllTrialsDataSet();
        ASSERT_NE(allTrials, nullptr);
        EXPECT_EQ(allTrials->GetName(), "Every trial");
        EXPECT_EQ(allTrials->GetSymbol(), Symbol(0xff405060u, 5));
        EXPECT_EQ(allTrials->GetCount(), 2u);
    }
}

TEST_F(AllSetsSaved, SavedAttributesCannotMoveAnAllSetAndStrayOnesAreSkipped)
{
    ZDataParameterCalculationMeasurement* calculation = Make(true);
    calculation->SaveSourceSettings(mElement);
    // The default name, taken from the live calculation, for comparison once the saved name is
    // removed.
    const QString madeName = calculation->GetAllRunsDataSet()->GetName();
    // The saved all-runs attributes claim another group, kind, number and no name.
    QDomElement saved = mElement.firstChildElement(QStringLiteral("DataSetAttributes"));
    // The altered values differ from the expected ones, so a loader that took them over would be
    // noticed: group 1 against 2049, kind 2 against 7, and number 4000000000, which is beyond the
    // signed 32-bit range, against 1.
    saved.setAttribute(QStringLiteral("DataGroup"), 1);
    saved.setAttribute(QStringLiteral("DataSetIndVarType"), 2);
    saved.setAttribute(QStringLiteral("DataGroupNumber"), 4000000000u);
    saved.removeAttribute(QStringLiteral("Name"));
    // A repeated all-runs element, an all-trials one for a calculation of runs, a run's attributes.
    AddAttributes(SavedAllRunsId, QStringLiteral("Second"));
    // AddAttributes appends, so the genuine all-runs element stays ahead of the repeated one. The
    // name check below shows that "Second" does not replace it.
    AddAttributes(SavedAllTrialsId, QStringLiteral("Trials"));
    AddAttributes(mManager->GetRunRowId(1), QStringLiteral("Run 1"));

    ZDataParameterCalculationMeasurement reopened(QUuid(), true);
    reopened.LoadSourceSettings(mElement);
    ZDataSet* allRuns = reopened.GetAllRunsDataSet();
    ASSERT_NE(allRuns, nullptr);
    EXPECT_EQ(allRuns->GetDataGroup(), 2049);
    EXPECT_EQ(allRuns->GetIndVarType(), 7);
    EXPECT_EQ(allRuns->GetDataGroupNumber(), 1u);
    EXPECT_EQ(allRuns->GetName(), madeName) << "no saved name: its own";
    EXPECT_EQ(allRuns->GetCount(), 3u);
    EXPECT_EQ(reopened.GetAllTrialsDataSet(), nullptr);
    EXPECT_EQ(reopened.GetDataSet(SavedAllTrialsId), nullptr);
    EXPECT_EQ(reopened.GetDataSet(mManager->GetRunRowId(1)), nullptr) << "runs are computed again";
    // Equal counts show that the stray elements brought in no data set of their own.
    EXPECT_EQ(reopened.CountDataSets(ZData::IDataMeasurement::SelectAll),
        calculation->CountDataSets(ZData::IDataMeasurement::SelectAll));
}
