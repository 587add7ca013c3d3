// Save As of the sample the program ships: a save request, with the platform's key, starting in the
// user's experiments folder, not in the program's own; after the save, in the saved file's folder.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

namespace {

QString Canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

TEST_F(RoadFixture, SaveAsOfTheShippedSampleIsASaveRequestInTheExperimentsFolderThenInTheFilesOwn)
{
    QAction* saveAs = Action("mActionSaveAs");
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(QKeySequence::SaveAs));
    const QString shipped = GetBaseDir().filePath(QStringLiteral("Experiments/Sample.vlm"));
    ASSERT_TRUE(QFileInfo::exists(shipped)) << qPrintable(shipped);
    OpenThroughTheFileMenu(shipped);
    ASSERT_GE(Pages().count(), 7) << "the sample experiment did not open";

    const QString copy = mFolder.filePath(QStringLiteral("My Sample.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), copy);
    Window()->show();
    ChooseMenuEntry(*Window(), saveAs);
    QList<ScriptedAsker::Request> requests = mAsker->RequestsOf(QStringLiteral("SaveExperimentAs"));
    ASSERT_EQ(requests.size(), 1);
    const ScriptedAsker::Request& first = requests.first();
    EXPECT_EQ(first.mKind, ScriptedAsker::Kind::SaveFile);
    EXPECT_TRUE(first.mFile.mConfirmOverwrite);
    EXPECT_EQ(first.mFile.mDefaultSuffix, QStringLiteral("vlm"));
    const QString experiments = ApplicationPaths::DefaultDocumentsPath();
    EXPECT_TRUE(experiments.startsWith(QDir::homePath())) << qPrintable(experiments);
    EXPECT_TRUE(QFileInfo(experiments).isDir());
    EXPECT_EQ(Canonical(first.mFile.mStart), Canonical(experiments));
    ASSERT_TRUE(QFileInfo::exists(copy)) << "the experiment was not saved";

    // Cancelled: nothing happens.
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), QString());
    Window()->show();
    ChooseMenuEntry(*Window(), saveAs);
    requests = mAsker->RequestsOf(QStringLiteral("SaveExperimentAs"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(Canonical(requests.last().mFile.mStart), Canonical(mFolder.path()));
}

} // namespace
