/*
 * Sets up a real document in a temporary folder for tests that open lab archives. SetUp fills the
 * services and MakeDocument builds the document from them, so a test that changes a service or
 * wants another staging folder calls MakeDocument again. Tests write an archive into the folder,
 * load it, then read back the staged main.xml and the run values. The repository and the name
 * factory are shared by the whole process, so TearDown clears them between tests.
 */
#pragma once
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/import/LabArchiveFixture.h"

#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/import/CreateExperimentFileImporter.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ISavable.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The program's own document over a staging folder of its own, with the real importer choice, the
// name factory and repository, and the code tool as the page tool section; no hardware, controller
// or user.
class LabImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        ASSERT_TRUE(mFolder.isValid());
        DocumentServices services = DefaultDocumentServices();
        // Looks up mCreateImporter at each call, so a test can swap the importer after SetUp.
        services.mCreateImporter = [this](const QString& path) { return mCreateImporter(path); };
        services.mAVDeviceEnumerator = nullptr;
        services.mHardware = nullptr;
        services.mExperimentControl = nullptr;
        services.mCalculationManager = nullptr;
        services.mSetCalculationImportMode = nullptr;
        services.mPageToolManager = [this] { return static_cast<ISavable*>(&mTool); };
        services.mNotifyExperimentLoaded = nullptr;
        services.mUsbEventReceiver = nullptr;
        services.mAskNewerVersion = [](QWidget*, const QString&, const QString&) { return false; };
        services.mShowWarning
            = [this](QWidget*, const QString& title, const QString&) { mWarnings << title; };
        mServices = services;
        // A failed ASSERT in a helper only leaves that helper; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(MakeDocument(QStringLiteral("temp")));
    }
    // A new document over a staging folder below that sub-folder, with a new repository.
    void MakeDocument(const QString& stagingBase)
    {
        ZDataRepository::DestroyInstance();
        // Assigning the new document directly would build it before the old one is destroyed; the
        // reset keeps two documents from existing at once.
        mDocument.reset();
        ASSERT_TRUE(QDir().mkpath(mFolder.filePath(stagingBase)));
        mDocument = std::make_unique<VelmarinDocument>(mServices, mFolder.filePath(stagingBase));
        ZDataRepository::CreateInstance();
    }
    void TearDown() override
    {
        ZDataRepository::DestroyInstance();
        mDocument.reset();
        Namespaces::ZNamespaceFactory::Instance().Reset();
    }

    QString StagingRoot() const { return QDir::cleanPath(GetContentFolder(ContentRoot).absolutePath()); }

    // The archive written into the test's folder under that name.
    QString Write(const QString& name, const LabArchiveContent& content)
    {
        const QString path = mFolder.filePath(name);
        // EXPECT and not ASSERT, as ASSERT can only return from a void function.
        EXPECT_TRUE(WriteZipFixture(path, LabArchiveFixture::Entries(content)));
        return path;
    }

    // The main.xml that the open left in the staging folder.
    QDomElement StagedRoot()
    {
        // Held in a member so that the document outlives this call and the returned element; the
        // next call replaces it.
        mStaged = QDomDocument();
        mStaged.setContent(ReadFileBytes(StagingRoot() + QStringLiteral("/main.xml")));
        return mStaged.documentElement();
    }
    QStringList UnpackFoldersLeft() const
    {
        return QDir(StagingRoot())
            .entryList(QStringList { QStringLiteral("brxlab_unzip*") }, QDir::AllEntries);
    }
    // Gives the values in order, or an empty list when the measurement or the run is missing, so
    // that a comparison fails instead of crashing.
    static QVector<double> RunValues(int run)
    {
        QVector<double> values;
        auto* measurement = dynamic_cast<ZDataMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(LabArchiveFixture::MeasurementId));
        ZDataSet* dataSet = measurement ? measurement->LookupDataSet(LabArchiveFixture::RunId(run)) : nullptr;
        for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
            ZDataValue value;
            dataSet->GetValue(i, value);
            values << value.GetValue();
        }
        return values;
    }

    // Declared first and so destroyed last: the folder outlives the document that stages its files
    // there.
    QTemporaryDir mFolder;
    std::function<std::unique_ptr<IExperimentFileImport>(const QString&)> mCreateImporter
        = &CreateExperimentFileImporter;
    DocumentServices mServices;
    SenseAndControlTool mTool;
    QStringList mWarnings;
    QDomDocument mStaged;
    std::unique_ptr<VelmarinDocument> mDocument;
};
