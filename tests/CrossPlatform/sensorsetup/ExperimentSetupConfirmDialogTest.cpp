/*
 * Checks the removal question: its plain text, its two buttons, the value each way of closing it
 * gives, and its size when a name is very long. Some tests inspect the dialog directly. The one on
 * answers goes through IUserAsker, where the scripted asker passes the dialog to a handler that
 * acts as the user and returns the result.
 */
#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString ConfirmDialogName = QStringLiteral("ExperimentSetupConfirmDialog");

// The dialog with the shipped English texts, answered by the scripted asker.
class ExperimentSetupConfirmDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadEnglishTexts(); }

    // Returns the first label found in the dialog, which the tests take to be the question, or
    // null if there is none.
    static QLabel* Question(const QDialog& dialog) { return dialog.findChild<QLabel*>(); }
    static QAbstractButton* Button(const QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        // Gives null both when the box is absent and when it lacks the button, so a caller can
        // check one pointer.
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box ? box->button(which) : nullptr;
    }

    ScriptedAsker mAsker;
};

} // namespace

TEST_F(ExperimentSetupConfirmDialogTest, TheQuestionIsPlainTextUnderItsTitle)
{
    // Mixes tags, an entity and line breaks. Rich text would swallow the tags and turn &amp; into
    // &.
    const QString text = QStringLiteral("Remove <b>Sensor</b>?\n\n-<i>Timer &amp; gate</i>");
    ExperimentSetupConfirmDialog dialog(text, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(ExperimentSetupConfirmDialog::TitleText));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Confirm Removal"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    QLabel* question = Question(dialog);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), text);
    EXPECT_EQ(question->textFormat(), Qt::PlainText);
    ASSERT_NE(Button(dialog, QDialogButtonBox::Yes), nullptr);
    ASSERT_NE(Button(dialog, QDialogButtonBox::No), nullptr);
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->buttons().size(), 2);

    // Offscreen, for people to look at; the picture is the dialog's own.
    dialog.show();
    // The folder and the picture in it are deleted when this object goes out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("setup-confirm.png"));
    ASSERT_TRUE(dialog.grab().save(path));
    // The picture is measured in pixels and the dialog in logical units, so the two agree at a
    // device pixel ratio of 1.
    EXPECT_EQ(QImage(path).size(), dialog.size());
}

TEST_F(ExperimentSetupConfirmDialogTest, YesIsOneAndNoEscapeOrCloseAreZero)
{
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> answer;
        int result;
    } cases[] = {
        { "Yes", [](QDialog& d) { Button(d, QDialogButtonBox::Yes)->click(); }, QDialog::Accepted },
        { "No", [](QDialog& d) { Button(d, QDialogButtonBox::No)->click(); }, QDialog::Rejected },
        { "Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected },
        { "close button", [](QDialog& d) { d.close(); }, QDialog::Rejected },
    };
    for (const auto& c : cases) {
        ExperimentSetupConfirmDialog dialog(QStringLiteral("Remove <b>Sensor</b>?"), nullptr);
        // The handler shows the dialog first, so Escape and close act on a visible window. What it
        // returns becomes the return value of RunDialog: 1 for Accepted, 0 for Rejected.
        mAsker.AnswerDialog(ConfirmDialogName, [&c](QDialog& shown) {
            shown.show();
            c.answer(shown);
            return shown.result();
        });
        EXPECT_EQ(IUserAsker::Instance().RunDialog(&dialog), c.result) << c.name;
    }
    EXPECT_EQ(mAsker.RequestsOf(ConfirmDialogName).size(), 4);
    EXPECT_EQ(mAsker.RequestsOf(ConfirmDialogName).first().mTitle, QStringLiteral("Confirm Removal"));
}

TEST_F(ExperimentSetupConfirmDialogTest, AVeryLongNameScrollsAndTheAnswersStayInTheDialog)
{
    // Ten thousand letters with no space give word wrapping no place to break, which is the
    // hardest case for the width.
    const QString name = QStringLiteral("<b>") + QString(10000, QLatin1Char('x')) + QStringLiteral("</b>");
    const QString text = QStringLiteral("Remove the sensor?\n\n-") + name + QStringLiteral("\n-Timer 1");
    ExperimentSetupConfirmDialog dialog(text, nullptr);
    EXPECT_EQ(Question(dialog)->text(), text);
    dialog.show();
    dialog.adjustSize();
    // Lets pending layout and resize events run before sizes and positions are read.
    QApplication::processEvents();
    EXPECT_LE(dialog.width(), 1000);
    EXPECT_LE(dialog.height(), 1000);
    for (auto which : { QDialogButtonBox::Yes, QDialogButtonBox::No }) {
        QAbstractButton* button = Button(dialog, which);
        // A button's position is relative to its own parent, so it is mapped to the dialog before
        // being compared with the dialog's rectangle.
        const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << inDialog.x() << "," << inDialog.y();
    }
}
