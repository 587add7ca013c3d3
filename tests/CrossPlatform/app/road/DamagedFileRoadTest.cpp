// An experiment file cut short, opened through File > Open.
#include "tests/CrossPlatform/app/road/RoadFixture.h"

#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using DamagedFileRoadTest = RoadFixture;

// The damaged file is the sample's own first half. After one open through the menu the test checks
// the single error request and its text, the bytes on disk, and that no measurement named Voltage
// came into the experiment.
TEST_F(DamagedFileRoadTest, AnExperimentFileCutToHalfItsLengthIsNamedDamagedAndStaysAsItWas)
{
    QFile sample(mSample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    sample.close();
    // The floor keeps the half a real beginning of a file: more than 1000 bytes leave at least 500
    // after the cut.
    ASSERT_GT(whole.size(), 1000);
    const QString cut = mFolder.filePath(QStringLiteral("Cut short.vlm"));
    {
        // The block ends the life of this QFile, which closes it and puts its bytes on disk before
        // the program opens the same path.
        QFile half(cut);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        // Integer division drops the odd byte, so 1001 bytes give 500. The comparison after the
        // open repeats this expression, and the two must stay alike.
        half.write(whole.left(whole.size() / 2));
    }

    mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(cut);
    const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("SystemError"));
    ASSERT_EQ(errors.size(), 1);
    // What a teacher can act on, the file named; the archive's own words stay in the log.
    EXPECT_EQ(errors.first().mText,
        QStringLiteral("The file %1 is damaged or incomplete and cannot be opened.")
            .arg(QDir::toNativeSeparators(cut)));
    // The folder's random name may itself hold the letters.
    QString words = errors.first().mText;
    // The path is removed in the native form the message uses. With forward slashes it would not
    // match where the separator is a backslash.
    words.remove(QDir::toNativeSeparators(cut));
    EXPECT_FALSE(words.contains(QStringLiteral("zip"), Qt::CaseInsensitive));
    QFile after(cut);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), whole.left(whole.size() / 2)) << "the file was changed";
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Voltage")), nullptr);
}

// With the program's own windows on screen: File > Open's dialog takes the typed name and Enter, the
// damaged file's message is closed by a click on its button. The keys then go where they went before
// the message: Ctrl+S saves at once, with no click anywhere first.
TEST_F(DamagedFileRoadTest, AfterTheDamagedFileMessageClosesCtrlSSavesWithoutAClickFirst)
{
    const QString damaged = mFolder.filePath(QStringLiteral("Damaged.vlm"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an experiment at all");
    }
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
    ASSERT_NE(view, nullptr);
    // The click gives the page the keyboard. The widget that then has focus is the yardstick for
    // where focus must return after the message.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr) << "a click on the page gave nothing the keyboard";

    ZWidgetAsker onScreen;
    // Install hands back the scripted asker, which is put back once the menu call returns. No
    // ASSERT may stand in between: it would leave the test with a destroyed local still installed.
    IUserAsker* scripted = IUserAsker::Install(&onScreen);
    QString message;
    QTimer poll;
    poll.setInterval(20);
    // The modal dialogs hold up the menu call below, so this timer works them from inside their
    // event loops. One handler serves both: the file dialog first, the message box on a later
    // tick.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Until the name field has the focus the tick does nothing, and the next one, 20 ms
            // later, tries again.
            if (!name || !name->hasFocus())
                return;
            name->selectAll();
            QTest::keyClicks(name, damaged);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Polling ends here and not after the file dialog, since the box comes second. The
            // text is read before the click that closes the box.
            poll.stop();
            message = box->text();
            // A box without an Ok button is closed instead, as an open modal box would keep the
            // menu call from returning.
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->close();
        }
    });
    poll.start();
    ChooseMenuEntry(*Window(), Action("mActionOpenExperiment"));
    poll.stop();
    IUserAsker::Install(scripted);
    EXPECT_TRUE(message.contains(QStringLiteral("is damaged"))) << message.toStdString();

    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Window());
    EXPECT_EQ(QApplication::focusWidget(), before);
    // The keys go to whatever holds the focus now, not to the remembered widget, so the shortcut
    // takes the path a person's key press would.
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr) << "the keyboard goes nowhere";
    const QString saved = mFolder.filePath(QStringLiteral("Saved.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("SaveExperimentAs")).size(), 1) << "Ctrl+S did nothing";
    EXPECT_TRUE(QFile::exists(saved));
}
