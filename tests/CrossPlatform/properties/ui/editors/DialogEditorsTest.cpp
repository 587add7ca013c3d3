/*
 * Checks the button editors that open a colour dialog, a font dialog or a menu. A test queues an
 * answer with the asker and then clicks or presses the button; the answer runs inside the open
 * dialog, changes its selection and returns the result. The button's value and the harness's
 * Changes() are compared afterwards, so a confirmed choice can be told from a cancelled one. Some
 * answers delete the edited item midway, to check that the button copes with losing itself before
 * its dialog returns.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"

#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QPointer>

TEST_F(EditorTest, AColourConfirmedInTheDialogIsTheButtonsValueAndACancelChangesNothing)
{
    ZProperty* item = mItems.Item("Line colour");
    EditorHarness<ZColorButton> button(item, QColor(Qt::red));
    EXPECT_EQ(button->objectName(), "ZColorButton");
    EXPECT_EQ(button->text(), "Line colour");
    mAsker.AnswerDialog("QColorDialog", [](QDialog& dialog) {
        auto& colours = static_cast<QColorDialog&>(dialog);
        EXPECT_EQ(colours.currentColor(), QColor(Qt::red));
        EXPECT_EQ(dialog.windowTitle(), "Line colour");
        // The test drives the dialog as a QColorDialog object, so it has to be Qt's own and not
        // the platform's.
        EXPECT_TRUE(colours.testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_FALSE(colours.testOption(QColorDialog::ShowAlphaChannel));
        colours.setCurrentColor(QColor(0, 128, 255));
        return int(QDialog::Accepted);
    });
    button->click();
    EXPECT_EQ(button->GetValue(), QColor(0, 128, 255));
    EXPECT_EQ(button.Changes(), 1);

    mAsker.AnswerDialog("QColorDialog", [](QDialog& dialog) {
        // Picks another colour before cancelling, so a button that took the dialog's colour
        // without looking at the result would turn black.
        static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::black);
        return int(QDialog::Rejected);
    });
    button->click();
    EXPECT_EQ(button->GetValue(), QColor(0, 128, 255));
    EXPECT_EQ(button.Changes(), 1);

    // A text that names no colour must not stop the next push from being shown. Neither push
    // counts as a change.
    button.Push(QString("no colour"));
    button.Push(QColor(Qt::yellow));
    EXPECT_EQ(button->GetValue(), QColor(Qt::yellow));
    EXPECT_EQ(button.Changes(), 1);
}

TEST_F(EditorTest, AFontConfirmedInTheDialogIsReportedAndTheFontItOpenedWithIsNot)
{
    const QFont start(QStringLiteral("DejaVu Sans"), 10);
    ZProperty* item = mItems.Item("Label font");
    EditorHarness<ZFontButtonEditor> button(item, start);
    EXPECT_EQ(button->objectName(), "ZFontButton");
    EXPECT_EQ(button->text(), "Label font");
    EXPECT_TRUE(button->autoRaise());
    QFont chosen;
    // A point size of 0 leaves the dialog's font alone. mChanges is the running total, since the
    // three cases share one button: 0 after the cancel, 1 after the confirmation at 14, and still
    // 1 when that same font is confirmed again.
    const struct
    {
        const char* mName;
        int mPointSize;
        int mResult;
        int mChanges;
    } cases[] = {
        { "cancelled", 14, QDialog::Rejected, 0 },
        { "confirmed bigger", 14, QDialog::Accepted, 1 },
        { "confirmed as it opened", 0, QDialog::Accepted, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const QFont before = button->GetValue();
        mAsker.AnswerDialog("QFontDialog", [&c, &chosen](QDialog& dialog) {
            auto& fonts = static_cast<QFontDialog&>(dialog);
            EXPECT_TRUE(fonts.testOption(QFontDialog::DontUseNativeDialog));
            if (c.mPointSize > 0) {
                QFont font = fonts.currentFont();
                font.setPointSize(c.mPointSize);
                fonts.setCurrentFont(font);
            }
            // Read back from the dialog, which may adjust the font it was given, so the comparison
            // uses what the dialog really held.
            chosen = fonts.currentFont();
            return c.mResult;
        });
        button->click();
        EXPECT_EQ(button->GetValue(), c.mResult == QDialog::Accepted ? chosen : before);
        EXPECT_EQ(button.Changes(), c.mChanges);
    }
    // The last case opened with the confirmed 14, not with the 10 the editor started from.
    EXPECT_EQ(button->GetValue().pointSize(), 14);
}

// The item goes while the dialog or menu runs: the browser drops the editor with it.
TEST_F(EditorTest, AnEditorDeletedInsideItsDialogOrMenuIsNotTouchedAfterwards)
{
    {
        ZProperty* item = mItems.Item("Line colour");
        EditorHarness<ZColorButton> button(item, QColor(Qt::red));
        // Without this the harness would not drop the editor along with the item, and the case
        // would test nothing.
        button.FollowManager(&mItems.Manager());
        mAsker.AnswerDialog("QColorDialog", [item](QDialog& dialog) {
            // The item goes first and the dialog is used afterwards, so the dialog has to outlive
            // the editor that opened it.
            delete item;
            static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
            return int(QDialog::Accepted);
        });
        button->click();
        EXPECT_EQ(button.Get(), nullptr);
    }
    {
        ZProperty* item = mItems.Item("Label font");
        EditorHarness<ZFontButtonEditor> button(item, QFont());
        button.FollowManager(&mItems.Manager());
        mAsker.AnswerDialog("QFontDialog", [item](QDialog& dialog) {
            delete item;
            static_cast<QFontDialog&>(dialog).setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 20));
            return int(QDialog::Accepted);
        });
        button->click();
        EXPECT_EQ(button.Get(), nullptr);
    }
    {
        ZProperty* item = mItems.Item("Line style");
        EditorHarness<ZListTypeButton> button(item, QVariant::fromValue(ZListType(0, { "Solid", "Dashed" })));
        button.FollowManager(&mItems.Manager());
        // The menu opens through the view's transformer, so the button must sit in the scene;
        // otherwise nothing would open and the answer would never run.
        Embed(button.Get());
        mAsker.AnswerMenu("EnumButtonMenu", [item](QMenu&) {
            delete item;
            return nullptr;
        });
        // The arrow part opens the menu, hence the computed point rather than the button's middle.
        Press(button.Get(), ArrowPoint(button.Get()));
        EXPECT_EQ(button.Get(), nullptr);
    }
}

// A plain font opens the dialog on its plain style, a bold or italic one on its own: confirmed as it
// opened, the font comes back as it was, neither slanted nor of another weight.
TEST_F(EditorTest, TheFontDialogOpensOnTheFontsOwnStyle)
{
    ZProperty* item = mItems.Item("Label font");
    for (const auto& [bold, italic] :
        { std::pair<bool, bool> { false, false }, { true, false }, { false, true } }) {
        SCOPED_TRACE(testing::Message() << (bold ? "bold " : "") << (italic ? "italic" : ""));
        QFont start(QStringLiteral("DejaVu Sans"), 11);
        start.setBold(bold);
        start.setItalic(italic);
        EditorHarness<ZFontButtonEditor> button(item, start);
        QString style;
        mAsker.AnswerDialog("QFontDialog", [&style](QDialog& dialog) {
            // Kept for the failure messages, which then name the style the dialog opened on.
            style = QFontInfo(static_cast<QFontDialog&>(dialog).currentFont()).styleName();
            return int(QDialog::Accepted);
        });
        button->click();
        const QFont back = button->GetValue();
        EXPECT_EQ(back.italic(), italic) << "opened on " << style.toStdString();
        EXPECT_EQ(back.bold(), bold) << "opened on " << style.toStdString();
        // QFont gives the style that was asked for, QFontInfo that of the font actually matched.
        // Checking both catches a font that is slanted in spite of its flag.
        EXPECT_EQ(QFontInfo(back).italic(), italic) << "opened on " << style.toStdString();
    }
}
