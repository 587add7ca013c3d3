#pragma once
#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/xml/ISavable.h"
#include "tests/support/archive/ZipFixture.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A section owner that writes what it is told and notes every save and load in a shared journal.
class RecordingSection : public ISavable
{
public:
    RecordingSection(QString name, QStringList* journal)
        : mName(std::move(name))
        , mJournal(journal)
    {
    }
    void Save(QDomElement& element) override
    {
        *mJournal << "save " + mName;
        for (const QString& file : mFiles) {
            QDomElement child = element.ownerDocument().createElement(QStringLiteral("File"));
            child.setAttribute(QStringLiteral("FileName"), file);
            element.appendChild(child);
        }
        element.setAttribute(QStringLiteral("Owner"), mName);
    }
    void Load(QDomElement& element) override
    {
        *mJournal << "load " + mName;
        mLoadFlag = ZLocaleSettings::GetDocumentLoadFlag();
        mLoaded = element.isNull() ? QStringLiteral("null") : element.attribute(QStringLiteral("Owner"));
        mLoadedRoot = element.isNull() ? QDomElement() : element.parentNode().toElement();
    }

    QString mName;
    QStringList mFiles;
    QString mLoaded;
    QDomElement mLoadedRoot;
    bool mLoadFlag = true;

private:
    QStringList* mJournal;
};

// The main window's progress display as a counter; it can cancel at a given step.
class CountingWorkspace : public IWorkspace
{
public:
    void Save(QDomElement& element) override
    {
        element.setAttribute(QStringLiteral("Owner"), QStringLiteral("workspace"));
    }
    void Load(QDomElement& element) override { mLoaded = element.attribute(QStringLiteral("Owner")); }
    void BeginProgressSteps(ProgressSteps&) override { ++mOpen; }
    void EndProgressSteps(ProgressSteps&) override { --mOpen; }
    void StepProgress(ProgressSteps&) override
    {
        if (++mSteps == mCancelAtStep)
            throw ProgressCancelException();
    }
    QWidget* ShowProgress(bool cancellable, const QString&, const QString&) override
    {
        mCancellable = cancellable;
        ++mShown;
        return nullptr;
    }
    void HideProgress() override
    {
        mOpen = 0;
        ++mHidden;
    }

    int mOpen = 0;
    int mSteps = 0;
    int mCancelAtStep = -1;
    int mShown = 0;
    int mHidden = 0;
    bool mCancellable = false;
    QString mLoaded;
};

// A document over a staging folder of its own, with recording owners for every section.
class DocumentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        for (const char* name : { "NameFactory", "AVDeviceEnumerator", "Hardware", "DataRepository",
                 "CalculationManager", "ExperimentControl", "PageToolManager" })
            mOwners.push_back(std::make_unique<RecordingSection>(QString::fromLatin1(name), &mJournal));
        ASSERT_TRUE(QDir().mkpath(mFolder.filePath(QStringLiteral("temp"))));
        mDocument = std::make_unique<VelmarinDocument>(Services(), mFolder.filePath(QStringLiteral("temp")));
        mDocument->SetProgramVersion(ParseVersionText(QStringLiteral("2.10.8")));
        ASSERT_TRUE(HasStagingDir());
        mFiles = mFolder.filePath(QStringLiteral("files"));
        ASSERT_TRUE(QDir().mkpath(mFiles));
    }
    void TearDown() override
    {
        SetCurrentWorkspace(nullptr);
        mDocument.reset();
    }

    virtual DocumentServices Services()
    {
        DocumentServices services;
        services.mNameFactory = [this] { return mOwners[0].get(); };
        services.mAVDeviceEnumerator = [this] { return mOwners[1].get(); };
        services.mHardware = [this] { return mOwners[2].get(); };
        services.mDataRepository = [this] { return mOwners[3].get(); };
        services.mCalculationManager = [this] { return mOwners[4].get(); };
        services.mExperimentControl = [this] { return mOwners[5].get(); };
        services.mPageToolManager = [this] { return mOwners[6].get(); };
        services.mAskNewerVersion = [this](QWidget*, const QString& title, const QString& message) {
            mQuestions << title + "|" + message;
            return mAnswerOk;
        };
        services.mNotifyExperimentLoaded = [this] { mJournal << "notify"; };
        services.mMakeMeasurementNamesUnique = [this] { mJournal << "unique names"; };
        return services;
    }

    RecordingSection& Owner(int index) { return *mOwners[size_t(index)]; }
    QString Staged(const QString& name) const { return AbsoluteFilePath(name); }
    QString StagingRoot() const { return QDir::cleanPath(GetContentFolder(ContentRoot).absolutePath()); }

    // Saves the current experiment to a file of that name in the files folder.
    QString SaveAs(const QString& name)
    {
        const QString path = mFiles + "/" + name;
        mDocument->SetFilePath(path);
        mDocument->Save();
        return path;
    }

    // Runs the other program's side of the archives (zip_interop.py); its output goes to output.
    static bool RunInteropScript(const QStringList& arguments, QString& output)
    {
        QProcess python;
        python.setProcessChannelMode(QProcess::MergedChannels);
        python.start(qEnvironmentVariable("VELMARIN_PYTHON3", QStringLiteral("python3")),
            QStringList {
                qEnvironmentVariable("VELMARIN_SOURCE_DIR") + "/tests/CrossPlatform/app/zip_interop.py" }
                + arguments);
        const bool finished = python.waitForFinished(120000);
        output = QString::fromLocal8Bit(python.readAll());
        return finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }

    QTemporaryDir mFolder;
    QString mFiles;
    QStringList mJournal;
    QStringList mQuestions;
    bool mAnswerOk = true;
    std::vector<std::unique_ptr<RecordingSection>> mOwners;
    std::unique_ptr<VelmarinDocument> mDocument;
};
