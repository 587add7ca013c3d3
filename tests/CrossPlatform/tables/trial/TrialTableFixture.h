/*
 * Builds the environment that the trial table tests share: a staging folder, a fresh repository,
 * the experiment controller with one active settings page, the undo stack and the table actions.
 * Tests first create trials and parameters, then make tables with NewTable and bind columns with
 * Show. The order of SetUp matters, since the trial control and the parameter manager are taken
 * from the repository instance created just before. TearDown takes it all down again, beginning
 * with the tables, because much of this state is shared by the whole process.
 */
#pragma once
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/controlbar/TrialTableActions.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QGraphicsScene>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A staging folder for the data caches, the real controller with one page's settings, the repository's trials
// and runs, the control bar's trial actions, the application's undo stack and trial tables made by class name
// on a scene.
class TrialTableTest : public StagingFolderTest
{
protected:
    // SetUp creates and activates the settings under this id and TearDown deletes them by it.
    static constexpr int SettingsId = 43;

    void SetUp() override
    {
        StagingFolderTest::SetUp();
        // A fatal assertion inside a helper ends only the helper; this wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        UseEnglishNumberTexts();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        // Cleared here and again in TearDown, so that numbers given out in one test don't shift
        // the run numbers that the next one expects.
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        mSettings = mControl->CreateSettings(SettingsId, false);
        ASSERT_NE(mSettings, nullptr);
        mControl->SetActiveSettings(SettingsId);
        mTrials = ZDataRepository::TrialControl();
        mManager = ZDataRepository::GetDataParameterManager();
        ASSERT_NE(mTrials, nullptr);
        ASSERT_NE(mManager, nullptr);
        RegisterDisplays();
        ITrialTableActions::Install(&TrialTableActions::Instance());
        Namespaces::ZNamespaceFactory& names = Namespaces::ZNamespaceFactory::Instance();
        names.Reset();
        // The pattern puts a number after the key, which is why tests can expect names such as
        // TrialParameter1.
        for (const QString* key :
            { &NamespaceKeys::RunParameterNamespace, &NamespaceKeys::TrialParameterNamespace })
            names.RegisterNamespace(*key, *key + QStringLiteral("%1"), true);
        // The flag is static and so shared by all tables in the process. Left set by an earlier
        // test, it would keep a new table from making its default parameters.
        VNTrialTable::SetDefaultColumnsMade(false);
    }
    void TearDown() override
    {
        // The tables belong to mTables, so they leave the scene first and are then destroyed while
        // the undo stack, the controller and the repository still exist.
        for (auto& table : mTables)
            mScene.removeItem(table.get());
        mTables.clear();
        ITrialTableActions::Install(nullptr);
        ZUndoStack::DestroyInstance();
        mSettings->SetToolMode(ExperimentControls::ToolMode::Record);
        mControl->DeleteAllRuns(false, 0);
        // The settings are deactivated before they are deleted, so the controller isn't left with
        // a deleted page as its active one.
        mControl->SetActiveSettings(0);
        mControl->DeleteSettings(SettingsId, false);
        mControl->Cleanup();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
        VNTrialTable::SetDefaultColumnsMade(false);
    }

    // The stack is found by its object name among the children of the ZUndoStack instance;
    // findChild gives null if no child has that name.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // Each entry is a trial (numbered from 1) with that many runs; the last trial stays current.
    void MakeTrials(const QList<int>& runCounts)
    {
        for (int i = 0; i < runCounts.size(); ++i) {
            const uint32_t number = uint32_t(i + 1);
            ASSERT_FALSE(mTrials->CreateTrial(number, QStringLiteral("Trial %1").arg(number)).isNull());
            // Runs go into the current trial, so this must come before they are created. With { 2,
            // 0, 3 }, trial 1 gets two runs, trial 2 stays empty and trial 3 gets three and
            // remains current.
            mTrials->SetCurrentTrial(number);
            for (int run = 0; run < runCounts[i]; ++run)
                mControl->CreateEmptyRun();
        }
    }
    // A trial parameter with one value per trial in trial order; an empty value stays unset.
    QUuid AddTrialParameter(const QString& name, const QStringList& values, int attributes = 1)
    {
        const QUuid id = QUuid::createUuid();
        EXPECT_EQ(mManager->AddTrialParameter(id, name, attributes), 0);
        // The value at index i belongs to trial i + 1, so the trials must exist already and be
        // numbered from 1 without gaps.
        for (int i = 0; i < values.size(); ++i)
            if (!values[i].isEmpty())
                mManager->SetTrialParameterValue(uint32_t(i + 1), id, values[i]);
        ZDataRepository::Instance()->CreateDataParameterMeasurement(id);
        return id;
    }
    // Run parameters start without values here. A test that needs some has to set them itself.
    QUuid AddRunParameter(const QString& name, int attributes)
    {
        const QUuid id = QUuid::createUuid();
        EXPECT_EQ(mManager->AddRunParameter(id, name, attributes), 0);
        ZDataRepository::Instance()->CreateDataParameterMeasurement(id);
        return id;
    }

    VNTrialTable* NewTable()
    {
        QObject* made = NamedCreatorRegistry::Instance().Create(DisplayClassNames::TrialTableClass);
        auto* table = qobject_cast<VNTrialTable*>(made);
        // An object of another class is deleted here, since nobody else owns it yet. A
        // VNTrialTable goes to mTables instead, and callers must not delete it.
        if (!table) {
            delete made;
            return nullptr;
        }
        mTables.emplace_back(table);
        mScene.addItem(table);
        table->resize(500, 400);
        return table;
    }
    // Shows the parameter in the column, mapped as the table maps a chosen parameter.
    static void Show(VNTrialTable* table, int column, const QUuid& parameter)
    {
        VNTableCommandSteps::Bind(
            table->GetContentTable(), column, table->ParameterToken(parameter, nullptr));
    }
    static int RowCount(VNTrialTable* table) { return table->GetRows().RowCount(); }
    // Neighbouring rows of one trial collapse into one entry, so the trials 1, 1, 2, 3, 3, 3 give
    // 1, 2, 3. A trial whose rows were torn apart would appear twice and fail the comparison.
    static QVector<int> TrialsOfRows(VNTrialTable* table)
    {
        QVector<int> trials;
        for (int trial : table->GetRows().RowTrials())
            if (trials.isEmpty() || trials.last() != trial)
                trials.append(trial);
        return trials;
    }
    // Counts only blocks that span exactly this column, and returns their first and last rows,
    // both inclusive.
    static QVector<QPair<int, int>> MergedRowsOfColumn(VNTrialTable* table, int column)
    {
        QVector<QPair<int, int>> rows;
        for (const ZTableSupport::CellRange& block : table->GetContentTable()->GetMergedBlocks())
            if (block.GetColumnSpan() == qMakePair(column, column))
                rows.append(block.GetRowSpan());
        return rows;
    }

    // These four pointers are borrowed. TearDown releases what is behind them through the
    // controller and the repository, so they must not be deleted here.
    ZExperimentControl* mControl = nullptr;
    ExperimentControls::IExperimentSettings* mSettings = nullptr;
    ZData::IRepositoryTrialControl* mTrials = nullptr;
    ZDataParameterManager* mManager = nullptr;
    QGraphicsScene mScene;
    std::vector<std::unique_ptr<VNTrialTable>> mTables;
};
