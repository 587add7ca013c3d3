/*
 * Drives ZTextEdit through simulated keys, the clipboard and direct calls, then reads back text,
 * character formats and signals. The larger tests run over tables of cases and build a new editor
 * for each case, so no text, format or validator carries over. Formats are read through
 * FormatBefore, which looks at the character in front of a position. The editors that are given a
 * second constructor argument of false keep off the edit stack, which leaves undo handling out of
 * these checks. The clipboard is shared by the whole process, so the paste test sets it for each
 * case and clears it at the end.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "tests/support/LogCapture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// The character format of the character before the position.
QTextCharFormat FormatBefore(ZTextEdit& edit, int position)
{
    // A separate cursor on the same document is used, so the editor's own cursor and selection
    // stay as they are. For "x23", position 3 gives the format of the "3".
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    return cursor.charFormat();
}

// An editor of three lines, shown, the cursor inside the middle one.
struct ThreeLineEdit
{
    ThreeLineEdit()
    {
        edit.resize(240, 160);
        edit.setPlainText(QStringLiteral("one\ntwo\nthree"));
        QTextCursor cursor = edit.textCursor();
        // "one" and its line break fill positions 0 to 3, so 5 lies between the "t" and the "w" of
        // "two". Up and Down then both have a line to go to.
        cursor.setPosition(5);
        edit.setTextCursor(cursor);
        edit.show();
    }
    ZTextEdit edit { nullptr, false };
};

// Per key, in the order Enter, Escape, Tab, Up, Down: S the key's signal and nothing else, E an edit
// (text or cursor) and no signal, - neither.
TEST(ZTextEditTest, KeySignalsTakeTheirKeysOrTheKeysEditNeverBoth)
{
    // The order of the keys is also the order of the spies below and of the letters in mOutcomes;
    // one index k serves all three.
    const Qt::Key keys[] = { Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down };
    // With key signals off, the multi-line setting makes no difference. With them on, a multi-line
    // editor keeps Return, Up and Down for editing and gives up Escape and Tab; a single-line
    // editor gives up all five.
    const struct
    {
        bool mKeySignals;
        bool mMultiLine;
        const char* mOutcomes;
    } cases[] = {
        { false, false, "E-EEE" },
        { false, true, "E-EEE" },
        { true, false, "SSSSS" },
        { true, true, "ESSEE" },
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message()
                << "signals " << c.mKeySignals << " multi-line " << c.mMultiLine << " key " << k);
            // A new editor for each key puts the cursor back at 5, which the check for an edit
            // relies on.
            ThreeLineEdit three;
            ZTextEdit& edit = three.edit;
            edit.mKeySignals = c.mKeySignals;
            edit.SetMultiLine(c.mMultiLine);
            QSignalSpy spies[] = { QSignalSpy(&edit, &ZTextEdit::EnterPressed),
                QSignalSpy(&edit, &ZTextEdit::EscapePressed), QSignalSpy(&edit, &ZTextEdit::TabPressed),
                QSignalSpy(&edit, &ZTextEdit::UpArrowPressed),
                QSignalSpy(&edit, &ZTextEdit::DownArrowPressed) };
            const QString text = edit.toPlainText();
            QTest::keyClick(&edit, keys[k]);
            // The position counts as well as the text: Up and Down change no character but move
            // the cursor away from 5.
            const bool edited = edit.toPlainText() != text || edit.textCursor().position() != 5;
            const char outcome = c.mOutcomes[k];
            EXPECT_EQ(edited, outcome == 'E');
            // All five spies are checked, so a key that sends another key's signal fails too. For
            // outcome S at k = 2, spy 2 must hold one signal and the others none.
            for (int s = 0; s < 5; ++s)
                EXPECT_EQ(spies[s].count(), s == k && outcome == 'S' ? 1 : 0) << "signal " << s;
        }
    }
    ThreeLineEdit tab;
    QTest::keyClick(&tab.edit, Qt::Key_Tab);
    EXPECT_EQ(tab.edit.toPlainText(), QStringLiteral("one\nt\two\nthree"))
        << "without key signals Tab is typed";
}

TEST(ZTextEditTest, TheStyleKeysOnlyEverSwitchTheirStyleOn)
{
    for (const Qt::Key key : { Qt::Key_I, Qt::Key_U }) {
        SCOPED_TRACE(key);
        ZTextEdit edit(nullptr, false);
        edit.show();
        // The key is pressed twice because a toggle would be off again after the second press;
        // here the style has to stay on.
        QTest::keyClick(&edit, key, Qt::ControlModifier);
        QTest::keyClick(&edit, key, Qt::ControlModifier);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("x"));
        const QTextCharFormat format = FormatBefore(edit, 1);
        EXPECT_EQ(format.fontItalic(), key == Qt::Key_I);
        EXPECT_EQ(format.fontUnderline(), key == Qt::Key_U);
    }
}

// "x" then a superscript "23"; deleting the "3" and typing "y" puts the "y" on the baseline.
TEST(ZTextEditTest, TypingAfterDeletingIntoASuperscriptGoesOnTheBaseline)
{
    for (const Qt::Key key : { Qt::Key_Backspace, Qt::Key_Delete }) {
        SCOPED_TRACE(key);
        ZTextEdit edit(nullptr, false);
        edit.show();
        edit.setPlainText(QStringLiteral("x"));
        QTextCursor cursor = edit.textCursor();
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat superscript;
        superscript.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        cursor.insertText(QStringLiteral("23"), superscript);
        // Both keys remove the "3" of "x23": Backspace takes the character before position 3,
        // Delete the one after position 2. Either way the cursor ends up behind the superscript
        // "2".
        cursor.setPosition(key == Qt::Key_Backspace ? 3 : 2);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, key);
        QTest::keyClicks(&edit, QStringLiteral("y"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("x2y"));
        // The remaining "2" keeps its format; the baseline applies to what is typed next, the "y"
        // in front of position 3.
        EXPECT_EQ(FormatBefore(edit, 2).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        EXPECT_EQ(FormatBefore(edit, 3).verticalAlignment(), QTextCharFormat::AlignNormal);
    }
}

TEST(ZTextEditTest, AValidatorDropsEveryKeyItCallsInvalid)
{
    // Each pattern matches a single character, and so it is tested against the text of the key,
    // not the whole document: "12" as a whole would not match "[0-9]", yet both digits are
    // accepted one by one.
    const struct
    {
        const char* mPattern;
        const char* mTyped;
        const char* mText;
        const char* mAfterBackspace;
    } cases[] = {
        { "[^\\[\\]]", "a[b]c", "abc", "ab" }, // the data selector's names
        { "[0-9]", "1a2", "12", "12" }, // Backspace's own text is no digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mPattern);
        ZTextEdit edit(nullptr, false);
        edit.show();
        auto* validator
            = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(c.mPattern)));
        edit.SetValidator(validator);
        // The editor becomes the validator's parent and deletes it with itself, so the test does
        // not.
        EXPECT_EQ(validator->parent(), &edit);
        edit.SetValidator(nullptr);
        EXPECT_EQ(edit.GetValidator(), validator) << "a null validator keeps the one there is";
        QTest::keyClicks(&edit, QString::fromLatin1(c.mTyped));
        EXPECT_EQ(edit.toPlainText(), QString::fromLatin1(c.mText));
        // Backspace carries a control character as its text. The first pattern refuses brackets
        // alone and lets it through, giving "ab"; the second refuses it as no digit, and "12"
        // stays.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.toPlainText(), QString::fromLatin1(c.mAfterBackspace));
    }
    ZTextEdit edit(nullptr, false);
    edit.SetValidatorExpression(QRegularExpression(QStringLiteral("[a-z]")));
    EXPECT_EQ(edit.GetValidator(), nullptr) << "an expression alone makes no validator";
    edit.SetValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]"))));
    // With a validator in place the expression replaces its pattern: the "1" that "[0-9]" would
    // take is now dropped and the "q" is typed.
    edit.SetValidatorExpression(QRegularExpression(QStringLiteral("[a-z]")));
    QTest::keyClicks(&edit, QStringLiteral("1q"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("q"));
}

// Pasted and dropped data come from any program: text or an HTML fragment, within the size limit.
TEST(ZTextEditTest, PasteTakesPlainTextOrAnHtmlFragmentWithinTheLimit)
{
    // The names tell what the clipboard holds. In BothPlainOnly rich text is switched off in the
    // editor; in Refused a validator stands against the data.
    enum Content { Plain, Html, BothPlainOnly, TooLongText, TooLongHtml, ImageOnly, Refused };
    // mCanPaste is the answer before pasting, and it looks at the kind of data: oversized or
    // refused text still answers true and is turned away in paste() with a log line. A null mLog
    // means the log is not checked.
    const struct
    {
        Content mContent;
        bool mCanPaste;
        const char* mText;
        bool mBold;
        const char* mLog;
    } cases[] = {
        { Plain, true, "Volts", false, nullptr },
        { Html, true, "Volts", true, nullptr },
        { BothPlainOnly, true, "plain", false, nullptr },
        { TooLongText, true, "", false, "characters refused" },
        { TooLongHtml, true, "", false, "bytes of HTML refused" },
        { ImageOnly, false, "", false, nullptr },
        { Refused, true, "", false, "the validator refuses" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mContent);
        ZTextEdit edit(nullptr, false);
        edit.show();
        // Not deleted here, because setMimeData hands it over to the clipboard.
        auto* mime = new QMimeData;
        switch (c.mContent) {
        case Plain:
            mime->setText(QStringLiteral("Volts"));
            break;
        case Html:
            mime->setHtml(QStringLiteral("<b>Volts</b>"));
            break;
        case BothPlainOnly:
            mime->setHtml(QStringLiteral("<b>rich</b>"));
            mime->setText(QStringLiteral("plain"));
            // With rich text off the editor has to pick the plain version, so the two versions
            // carry different words.
            edit.setAcceptRichText(false);
            break;
        case TooLongText:
            // A QString holds two bytes per character, so half the limit plus one character is
            // just over it: with a limit of 10, 6 characters make 12 bytes.
            mime->setText(QString(int(ZTextEdit::MaxPasteBytes / 2 + 1), QLatin1Char('x')));
            break;
        case TooLongHtml:
            // HTML is counted in bytes, and "y" takes one byte in UTF-8, so one more than the
            // limit is enough.
            mime->setHtml(QString(int(ZTextEdit::MaxPasteBytes + 1), QLatin1Char('y')));
            break;
        case ImageOnly:
            mime->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
            break;
        case Refused:
            // Both versions contain the brackets, so the paste cannot succeed by falling back from
            // one to the other.
            mime->setHtml(QStringLiteral("<p>[a]</p>"));
            mime->setText(QStringLiteral("[a]"));
            edit.SetValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\[\\]]"))));
            break;
        }
        QGuiApplication::clipboard()->setMimeData(mime);
        EXPECT_EQ(edit.canPaste(), c.mCanPaste);
        // Capturing starts just before the paste, so the expected line has to come from paste()
        // itself.
        LogCapture log;
        edit.paste();
        EXPECT_EQ(edit.toPlainText(), QString::fromLatin1(c.mText));
        // The refused cases leave an empty document, which has no character whose weight could be
        // read.
        if (!edit.document()->isEmpty())
            EXPECT_EQ(FormatBefore(edit, 1).fontWeight() == QFont::Bold, c.mBold);
        if (c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog)));
    }
    // Keeps this test's last data from reaching whatever reads the clipboard next.
    QGuiApplication::clipboard()->clear();
}

TEST(ZTextEditTest, TheCompleterCompletesTheWordUnderTheCursor)
{
    ZTextEdit edit(nullptr, false);
    edit.resize(300, 100);
    edit.show();
    QCompleter completer(QStringList { "temperature", "time", "voltage" });
    edit.SetCompleter(&completer);
    // SetCompleter ties the completer to the editor and makes it ignore case; without that, "Te"
    // would not find "temperature".
    EXPECT_EQ(completer.widget(), &edit);
    EXPECT_EQ(completer.caseSensitivity(), Qt::CaseInsensitive);
    QTest::keyClicks(&edit, QStringLiteral("Te"));
    EXPECT_EQ(completer.completionPrefix(), QStringLiteral("Te"));
    EXPECT_TRUE(completer.popup()->isVisible());
    // The key goes to the editor, not to the popup, so nothing is chosen here; what counts is that
    // no line break is typed.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Te")) << "the open popup takes Return";
    // Emitted by hand in place of a choice in the popup. The two typed letters stay and
    // "mperature" is added, which is why the capital "T" survives.
    emit completer.activated(QStringLiteral("temperature"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Temperature"));

    // Hidden first, so that a popup visible after the space could only have been opened by the
    // space.
    completer.popup()->hide();
    QTest::keyClick(&edit, Qt::Key_Space);
    EXPECT_FALSE(completer.popup()->isVisible()) << "no word, no popup";
    // After the completer is taken away its signal must no longer reach the text, so "time" does
    // not appear.
    edit.SetCompleter(nullptr);
    emit completer.activated(QStringLiteral("time"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Temperature "));
}

TEST(ZTextEditTest, SuperscriptSubscriptAndCharactersGoWhereTheCursorIs)
{
    ZTextEdit edit(nullptr, false);
    edit.setPlainText(QStringLiteral("m23"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    edit.setTextCursor(cursor);
    // The cursor stands between "m" and "2" without a selection, so the call must leave the "2"
    // behind it unchanged.
    edit.SlotSuperScript();
    EXPECT_EQ(FormatBefore(edit, 2).verticalAlignment(), QTextCharFormat::AlignNormal) << "no selection";
    // Keeping the anchor at 1 selects "23" and leaves the "m" out, which the check at position 1
    // confirms.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.SlotSuperScript();
    EXPECT_EQ(FormatBefore(edit, 1).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(FormatBefore(edit, 3).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // The selection is still "23", so the subscript replaces the superscript instead of adding to
    // it.
    edit.SlotSubScript();
    EXPECT_EQ(FormatBefore(edit, 2).verticalAlignment(), QTextCharFormat::AlignSubScript);

    edit.moveCursor(QTextCursor::End);
    // Zero, a negative number and 0x110000, one past the last Unicode code point 0x10FFFF, must
    // insert nothing. 0x1F600 lies above 0xFFFF and needs two QChars, so converting the code to a
    // single QChar would not do.
    for (const int code : { 0x03A9, 0, -5, 0x110000, 0x1F600 })
        edit.SlotInsertUnicodeChar(code);
    EXPECT_EQ(
        edit.toPlainText(), QStringLiteral("m23") + QChar(0x03A9) + QString::fromUcs4(U"\U0001F600", 1));
}

TEST(ZTextEditTest, AlignmentGoesOnEveryParagraphAndTheFixedWidthConstructorWraps)
{
    ZTextEdit edit(nullptr, false);
    edit.setPlainText(QStringLiteral("first\nsecond\nthird"));
    edit.SetAlignmentForAll(Qt::AlignHCenter);
    // Alignment belongs to the paragraph, so every block is checked, not just the one with the
    // cursor.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter) << block.text().toStdString();
    // After the call the cursor stands in the last paragraph.
    EXPECT_EQ(edit.textCursor().block().text(), QStringLiteral("third"));

    QFont font(QStringLiteral("Sans"));
    font.setPointSize(14);
    // The last argument sets both the wrap width and the fixed width; the second one, true, turns
    // the edit stack on.
    ZTextEdit fixed(nullptr, true, font, 180);
    EXPECT_EQ(fixed.font().pointSize(), 14);
    EXPECT_EQ(fixed.lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(fixed.lineWrapColumnOrWidth(), 180);
    EXPECT_EQ(fixed.GetFixedWidth(), 180);
    EXPECT_EQ(fixed.alignment(), Qt::AlignLeft);
    EXPECT_TRUE(fixed.IsUsingEditStack());
    EXPECT_EQ(fixed.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
