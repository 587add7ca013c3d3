/*
 * Gives table tests a ready repository, undo stack and calculation editor double, and builds the
 * displays through the same registry that creates them by class name. SetUp installs the shared
 * instances before any table exists, and TearDown drops the tables before it takes those instances
 * away. Tests get tables from NewTable, read the steps through Stack and look at the saved XML
 * through Saved.
 */
#pragma once
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/tables/CalculationEditorDouble.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDomDocument>
#include <QUndoStack>

#include <memory>

// A repository with a time source of user-entered data "Mass" (1, 3, 2, 1, 3) and a calculation
// "Double" of one run, the table displays made by class name, a recording undo stack, the recorded
// calculation editor and the test clock.
class TableDisplayTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Statistics are computed on a worker that reports to this thread's queue.
        mMainQueue.Attach(QThread::currentThread());
        UseEnglishNumberTexts();
        // The undo stack is a shared instance, so an old one is replaced to keep steps of an
        // earlier test out of the counts.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        RegisterDisplays();
        // Set before any table is made, so that each table's editor is the double that Editor
        // casts to.
        VNDataTable::SetCalculationEditorCreator(&CalculationEditorDouble::Create);

        mUser = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        mUser->SetLongName(QStringLiteral("Mass"));
        mRepository->AddDataSource(mUser);
        QUuid id;
        mUser->CreateDataSet(id, QStringLiteral("Set"));
        mUserData = mUser->GetDataSet(id);
        const double masses[] = { 1, 3, 2, 1, 3 };
        // The first value is the row number and the second the mass, so row 1 holds 3. Repeated
        // masses give the data duplicates.
        for (int row = 0; row < 5; ++row)
            mUserData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(masses[row]));
        mCalculated = Register(1007, QStringLiteral("Double"));
        mCalculatedData = mCalculated->Add(1);
        // Four rows, 10 to 40, one fewer than the masses, so the two data sets differ in length.
        for (int row = 0; row < 4; ++row)
            mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(10.0 * (row + 1)));
    }
    void TearDown() override
    {
        // Tables go first, while the undo stack and the repository they work with still exist.
        mTables.clear();
        VNDataTable::SetCalculationEditorCreator(nullptr);
        ZUndoStack::DestroyInstance();
        RepositoryTest::TearDown();
    }

    // The fixture owns the table and the caller only borrows it. Returns null if the registry
    // makes nothing or an object of another type, which is deleted here because nobody else holds
    // it.
    VNDataTable* NewTable()
    {
        QObject* made = NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataTableClass);
        auto* table = qobject_cast<VNDataTable*>(made);
        if (!table) {
            delete made;
            return nullptr;
        }
        mTables.emplace_back(table);
        table->resize(400, 300);
        return table;
    }

    // The cast is unchecked and relies on the creator installed in SetUp. A table that has no
    // editor yet gives null.
    static CalculationEditorDouble* Editor(VNDataTable* table)
    {
        return static_cast<CalculationEditorDouble*>(table->GetCalculationEditor());
    }

    // The base names the application gives new measurements, calculations and parameters.
    static void RegisterTableNamespaces()
    {
        Namespaces::ZNamespaceFactory& names = Namespaces::ZNamespaceFactory::Instance();
        // Clears names used by earlier tests so that numbering starts over and the first
        // measurement is called UserEnteredData1.
        names.Reset();
        for (const QString* key :
            { &NamespaceKeys::UserEnteredDataNamespace, &NamespaceKeys::CalculationNamespace,
                &NamespaceKeys::RunParameterNamespace, &NamespaceKeys::TrialParameterNamespace })
            names.RegisterNamespace(*key, *key + QStringLiteral("%1"), true);
    }

    // The QUndoStack is a child object found by its name; a different name would give null. Fetch
    // it anew after the instance is replaced.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // The table's saved element.
    static QDomElement Saved(VNDataTable* table, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("Page"));
        document.appendChild(root);
        table->Save(root);
        // The table adds its own element below the page, so the result is a null element if
        // nothing was saved under the class name.
        return root.firstChildElement(VNDataTable::ClassName);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZUserEnteredDataMeasurement* mUser = nullptr;
    ZDataSet* mUserData = nullptr;
    WatchedMeasurement* mCalculated = nullptr;
    ZDataSet* mCalculatedData = nullptr;
    std::vector<std::unique_ptr<VNDataTable>> mTables;
};
