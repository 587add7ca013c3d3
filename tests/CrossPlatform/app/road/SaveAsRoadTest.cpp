// Save As of the sample the program ships: a save request, with the platform's key, starting in the
// user's experiments folder, not in the program's own; after the save, in the saved file's folder. A
// save that lasts shows its progress box, naming its work, half a second after it began, and the window
// goes on answering while the archive is written.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadRecoveryChecks.h"
#include "tests/support/PrintQString.h"
#include "tests/support/archive/ArchiveGateAt.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QProgressDialog>
#include <QTimer>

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

// A save whose archive takes its time (the gate holds the worker that writes it until the box has
// shown): the window's timers go on while the worker writes, the box shows half a second after the
// save began with the words "Saving experiment...", and the file holds the run whole.
TEST_F(RoadFixture, ALongSaveAsShowsItsProgressBoxAfterHalfASecondWhileTheWindowAnswers)
{
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample did not open";
    const QVector<double> values = RoadRecovery::LastRunValues(voltage);
    ASSERT_FALSE(values.isEmpty());

    ArchiveGateAt gate(ArchiveStep::Close);
    (*mApp)->GetDocument()->SetArchiveFaults(&gate);
    // The window's own timer beats, as the program's clock runs while the archive is written.
    int beatsWhileWriting = 0;
    double shownAfterMs = -1;
    QString shownLabel;
    const double savedAtMs = double(mClock->NowMs());
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        mClock->AdvanceMs(20);
        if (gate.IsHolding())
            ++beatsWhileWriting;
        auto* box = qobject_cast<QProgressDialog*>(Window()->GetProgressDialog());
        if (box && box->isVisible() && shownAfterMs < 0) {
            shownAfterMs = double(mClock->NowMs()) - savedAtMs;
            shownLabel = box->labelText();
            const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
            if (!shots.isEmpty())
                box->grab().save(shots + QStringLiteral("/saving-box.png"));
        }
        if (shownAfterMs >= 0)
            gate.Open();
    });
    beat.start();
    const QString copy = mFolder.filePath(QStringLiteral("Long Save.vlm"));
    SaveAsThroughTheFileMenu(copy);
    beat.stop();
    gate.Open();
    (*mApp)->GetDocument()->SetArchiveFaults(nullptr);

    EXPECT_GT(beatsWhileWriting, 3) << "the window did not answer while the archive was written";
    EXPECT_EQ(shownLabel, QStringLiteral("Saving experiment..."));
    EXPECT_GE(shownAfterMs, ZNestedProgressDialog::ShowDelayMs);
    EXPECT_LE(shownAfterMs, ZNestedProgressDialog::ShowDelayMs + 60) << "the box came late";
    EXPECT_EQ(Window()->GetProgressDialog(), nullptr) << "the box stayed after the save";
    RecordProperty("progress_shown_after_ms", int(shownAfterMs));
    ASSERT_TRUE(QFileInfo::exists(copy)) << "the experiment was not saved";
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(copy);
    EXPECT_EQ(RoadRecovery::LastRunValues(MeasurementNamed(QStringLiteral("Voltage"))), values);
}

} // namespace
