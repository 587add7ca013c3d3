/*
 * Runs the asker's real message boxes, file dialogs, dialogs and menus and answers them from
 * inside. Each of these calls blocks in an event loop of its own, so a test first queues an action
 * with ActOnNextModal and then makes the call. The action inspects the running widget and ends it,
 * which lets the call return its result. One action serves one call, and it has to be queued
 * before that call.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "tests/support/ui/MaybeSaveQuestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the modal widget or pop-up that the asker is about to run, once its event loop turns.
void ActOnNextModal(std::function<void(QWidget&)> act)
{
    // The callback holds its own copy of act, because this function returns before the callback
    // runs. The zero timer fires once an event loop turns, which is the one the asker starts.
    // Unless act ends the widget, the asker's call does not return.
    QTimer::singleShot(0, [act] {
        // A menu is a pop-up and not a modal widget, and a pop-up lies over any modal dialog, so
        // it is looked for first.
        QWidget* running = QApplication::activePopupWidget();
        if (!running)
            running = QApplication::activeModalWidget();
        if (!running) {
            ADD_FAILURE() << "nothing modal runs";
            return;
        }
        act(*running);
    });
}

ZAskRequest SaveQuestion()
{
    ZAskRequest request = MaybeSaveQuestion();
    request.mCheckBoxText = QStringLiteral("Always");
    return request;
}

} // namespace

TEST(ZWidgetAsker, AQuestionIsAPlainTextBoxWithItsButtonsAndTheAnswerIsTheButtonClicked)
{
    ZWidgetAsker asker;
    QString shown;
    // Capturing a local by reference works because the action runs inside Ask, while this test
    // body is still waiting for it.
    ActOnNextModal([&shown](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("MaybeSave"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Velmarin"));
        // The file name in the question holds <b> tags. Rich text would turn them into formatting;
        // as plain text they show as they are.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Always"));
        shown = box->text();
        // Ticked before the click, since the click ends the box and with it the chance to change
        // the answer.
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::Discard)->click();
    });
    const ZAskAnswer answer = asker.Ask(SaveQuestion());
    EXPECT_EQ(shown, QStringLiteral("Save the changes to \"<b>Lab 3</b>.vlm\"?"));
    EXPECT_EQ(answer.mButton, ZAskButton::Discard);
    EXPECT_TRUE(answer.mChecked);
}

TEST(ZWidgetAsker, EscapingAQuestionAnswersItsEscapeButton)
{
    ZWidgetAsker asker;
    ActOnNextModal([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(asker.Ask(SaveQuestion()).mButton, ZAskButton::Cancel);
}

// Buttons may carry texts of their own; the answer still names the standard button.
TEST(ZWidgetAsker, AQuestionShowsTheButtonTextsItWasGiven)
{
    ZWidgetAsker asker;
    ZAskRequest request;
    request.mId = QStringLiteral("Offer");
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // Cancel has a text but is not among mButtons, so no such button may appear: the texts relabel
    // buttons and do not add any.
    request.mButtonTexts = { { ZAskButton::Yes, QStringLiteral("Calibrate") },
        { ZAskButton::No, QStringLiteral("Close") }, { ZAskButton::Cancel, QStringLiteral("Unused") } };
    QStringList shown;
    ActOnNextModal([&shown](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        shown << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(asker.Ask(request).mButton, ZAskButton::Yes);
    EXPECT_EQ(shown, QStringList({ QStringLiteral("Calibrate"), QStringLiteral("Close") }));
}

TEST(ZWidgetAsker, AQuestionWhoseWindowGoesWhileItRunsIsEscaped)
{
    ZWidgetAsker asker;
    auto* window = new QWidget;
    window->show();
    ZAskRequest request = SaveQuestion();
    request.mParent = window;
    // Deleting the window deletes its child widgets too, so a box that belongs to it vanishes in
    // the middle of Ask. The call still has to return, and gives the escape button and no tick,
    // just as if the user had backed out.
    ActOnNextModal([window](QWidget&) { delete window; });
    const ZAskAnswer answer = asker.Ask(request);
    EXPECT_EQ(answer.mButton, ZAskButton::Cancel);
    EXPECT_FALSE(answer.mChecked);
}

TEST(ZWidgetAsker, ASaveChoiceStartsInItsFolderWithASaveButtonAddsTheDefaultSuffixAndCancelGivesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ZWidgetAsker asker;
    ZFileRequest request;
    request.mId = QStringLiteral("SaveExperimentAs");
    request.mTitle = QStringLiteral("Save As");
    request.mStart = folder.path();
    request.mFilter = QStringLiteral("Experiments (*.vlm)");
    request.mDefaultSuffix = QStringLiteral("vlm");
    ActOnNextModal([&folder](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveExperimentAs"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // Inside the folder, nothing typed yet, and the button saves.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QStringList accepting;
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accepting << button->text().remove(QLatin1Char('&'));
        }
        EXPECT_EQ(accepting, QStringList { QStringLiteral("Save") });
        // The name goes in without a suffix, and mDefaultSuffix turns "Lab 3" into "Lab 3.vlm". No
        // such file exists in the new folder, so accepting raises no overwrite question, which
        // would wait for an answer nobody has queued.
        dialog->selectFile(folder.filePath(QStringLiteral("Lab 3")));
        // accept() is protected in QFileDialog but public in QDialog. The cast makes it callable,
        // and as it is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(asker.ChooseSaveFile(request), folder.filePath(QStringLiteral("Lab 3.vlm")));
    ActOnNextModal([](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); });
    EXPECT_TRUE(asker.ChooseOpenFile(request).isEmpty());
}

TEST(ZWidgetAsker, AChoiceOfSeveralFilesGivesEveryChosenFileAndCancelGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList files { folder.filePath(QStringLiteral("a.hvx")),
        folder.filePath(QStringLiteral("b.hvx")) };
    // The files have to be there before the dialog runs, because the ExistingFiles mode does not
    // accept names that do not exist.
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ZWidgetAsker asker;
    ZFileRequest request;
    request.mId = QStringLiteral("UploadFiles");
    request.mStart = folder.path();
    ActOnNextModal([](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("UploadFiles"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // Several names go in as one text, each in quotes, and are looked up in the dialog's
        // folder, here the one from mStart.
        dialog->selectFile(QStringLiteral("\"a.hvx\" \"b.hvx\""));
        static_cast<QDialog*>(dialog)->accept();
    });
    QStringList chosen = asker.ChooseOpenFiles(request);
    // The test leaves the order of the result open: sorting it lets it match files, which is
    // listed in sorted order.
    chosen.sort();
    EXPECT_EQ(chosen, files);
    ActOnNextModal([](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); });
    EXPECT_TRUE(asker.ChooseOpenFiles(request).isEmpty());
}

TEST(ZWidgetAsker, DialogsAndMenusRunModallyAndGiveTheirResult)
{
    ZWidgetAsker asker;
    QDialog dialog;
    ActOnNextModal([](QWidget& running) { qobject_cast<QDialog*>(&running)->accept(); });
    EXPECT_EQ(asker.RunDialog(&dialog), int(QDialog::Accepted));

    QMenu menu;
    menu.addAction(QStringLiteral("Cut"));
    QAction* copy = menu.addAction(QStringLiteral("Copy"));
    ActOnNextModal([copy](QWidget& popup) {
        EXPECT_TRUE(qobject_cast<QMenu*>(&popup));
        // Return triggers the active action, so the wanted one is made active first. Triggering
        // closes the menu, and ExecMenu hands that action back.
        qobject_cast<QMenu*>(&popup)->setActiveAction(copy);
        QTest::keyClick(&popup, Qt::Key_Return);
    });
    EXPECT_EQ(asker.ExecMenu(&menu, QPoint(10, 10)), copy);
}
