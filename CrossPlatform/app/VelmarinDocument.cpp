/*
 * Ties the staging folder's lifetime to the document object, answers questions about the file
 * path, and writes, reads and judges the header. The constructor makes the folder, Reset empties
 * it and the destructor removes it. FillHeader and ReadHeader use the same attribute names, and
 * the version that ReadHeader keeps is what a load passes to CheckFileVersion. The main window may
 * be null, so it is tested before use.
 */
#include "CrossPlatform/app/VelmarinDocument.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/version/ProgramVersion.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>
#include <QStringList>

namespace {

// The text of a version up to its first blank, in its "."-separated parts.
QStringList VersionParts(const QString& text)
{
    // "4.10.2 beta" gives 4, 10 and 2. Empty parts are dropped, so "4..2" gives two parts and an
    // empty text none.
    const int blank = text.indexOf(QLatin1Char(' '));
    return (blank < 0 ? text : text.left(blank)).split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

} // namespace

VelmarinDocument::VelmarinDocument(DocumentServices services, const QString& stagingBase)
    : mServices(std::move(services))
    , mProgramVersion(ProgramVersion)
{
    // A failure is only logged and the object is still constructed, so callers learn of it when a
    // later open or save throws.
    if (!MakeStagingFolder(stagingBase))
        qWarning().noquote()
            << "VelmarinDocument : no staging folder; experiments can be neither opened nor saved";
    else
        CreateStagingSubfolders();
}

VelmarinDocument::~VelmarinDocument()
{
    RemoveStagingFolder();
}

void VelmarinDocument::Reset()
{
    ResetStagingFolder();
    // The import, quick-start and rename fields keep their values here; Load sets them afresh.
    mFilePath.clear();
    mIsLoading = false;
}

QString VelmarinDocument::GetFileName() const
{
    return mFilePath.isEmpty() ? ZResourceManager::GetString(UntitledText) : mFilePath;
}

bool VelmarinDocument::IsFileWritable() const
{
    return mFilePath.isEmpty() || QFileInfo(mFilePath).isWritable();
}

void VelmarinDocument::EndProgressDisplay()
{
    if (mMainWindow)
        mMainWindow->HideProgress();
}

QString VelmarinDocument::ProgramVersionText() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(mProgramVersion.mMajor)
        .arg(mProgramVersion.mMinor)
        .arg(mProgramVersion.mBuild);
}

void VelmarinDocument::FillHeader(QDomElement& header) const
{
    header.setAttribute(VersionAttribute, ProgramVersionText());
    header.setAttribute(LanguageAttribute, ZLocaleSettings::GetLanguageAbbreviation());
    // Written in base 16: an id of 1033 becomes "409".
    header.setAttribute(LanguageIdAttribute, QString::number(ZLocaleSettings::GetLanguageId(), 16));
    header.setAttribute(DecimalSeparatorAttribute, ZLocaleSettings::GetDecimalPoint());
    header.setAttribute(ArgumentSeparatorAttribute, ZLocaleSettings::GetFunctionArgumentSeparator());
    header.setAttribute(DigitCharactersAttribute, ZLocaleSettings::GetNativeDigits());
    header.setAttribute(ImportedFileNameAttribute, mImportedFileName);
}

void VelmarinDocument::ReadHeader(const QDomElement& header)
{
    mHeaderVersion = header.attribute(VersionAttribute);
    mImportedFileName = header.attribute(ImportedFileNameAttribute);
    // This only ever raises the flag, so a true that Load took from the command line survives a
    // header in the current language.
    if (header.attribute(LanguageAttribute) != ZLocaleSettings::GetLanguageAbbreviation())
        mRenameOnLoad = true;
    qDebug().noquote() << "File header's version=" + mHeaderVersion;
    if (!mImportedFileName.isEmpty())
        qDebug().noquote() << "File header's imported name=" + mImportedFileName;
}

bool VelmarinDocument::CheckFileVersion(const QString& fileVersion)
{
    const QString programVersion = ProgramVersionText();
    if (fileVersion == programVersion)
        return true;
    // The shorter list decides how far to compare: a file version "4.10" against 4.10.2 is
    // compared on two numbers and passes.
    const int compared = qMin(VersionParts(fileVersion).size(), VersionParts(programVersion).size());
    const VersionNumber file = ParseVersionText(VersionParts(fileVersion).join(QLatin1Char('.')));
    const quint32 fileNumbers[] = { file.mMajor, file.mMinor, file.mBuild, file.mRevision };
    const quint32 programNumbers[]
        = { mProgramVersion.mMajor, mProgramVersion.mMinor, mProgramVersion.mBuild };
    // The bound of 3 matches the three program numbers; a file's fourth number is not compared.
    // With program 4.10.2, file 4.9.7 passes at 9 < 10 before the 7 is looked at, while 4.11.0
    // leads to the question.
    for (int i = 0; i < compared && i < 3; ++i) {
        if (fileNumbers[i] < programNumbers[i])
            return true;
        if (fileNumbers[i] > programNumbers[i]) {
            const QString title = ZResourceManager::GetString(NewerVersionTitleText);
            const QString message
                = ZResourceManager::GetJoinedStrings(NewerVersionText, NewerVersionQuestionText, false)
                      .arg(ZResourceManager::GetString(ProgramNameText), fileVersion);
            QWidget* parent = mMainWindow ? mMainWindow->ShowProgress(true, QString(), QString()) : nullptr;
            qDebug().noquote() << "VelmarinDocument : file version" << fileVersion << "is newer than"
                               << programVersion;
            // Without an asker the answer is false, and LoadFile then ends the open with
            // ProgressCancelException.
            return mServices.mAskNewerVersion && mServices.mAskNewerVersion(parent, title, message);
        }
    }
    return true;
}
