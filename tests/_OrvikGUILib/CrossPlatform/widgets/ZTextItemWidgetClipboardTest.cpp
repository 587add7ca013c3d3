/*
 * Drives the copy, cut, paste and context menu paths of a focused text item through the real
 * application clipboard and checks the resulting document. Formulas live in the document as one
 * object replacement character whose character format carries the MathML, so the tests count
 * characters and read formats instead of comparing drawn output. A test sets the selection or the
 * clipboard first, then calls the item, then reads back the text or the clipboard. The clipboard
 * is shared by the whole process, so it is emptied after each test.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/FocusedTextItemFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString ClipboardFraction = QStringLiteral("<math><mfrac><mi>a</mi><mn>2</mn></mfrac></math>");

// The depth counts the math element and the innermost mi, so depth - 2 rows go between them: depth
// 3 gives math, one mrow, mi, and depth 64 gives 62 rows. A depth below 2 still yields two levels.
QString NestedFormula(int depth)
{
    QString text = QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">");
    for (int level = 2; level < depth; ++level)
        text += QStringLiteral("<mml:mrow>");
    text += QStringLiteral("<mml:mi>x</mml:mi>");
    for (int level = 2; level < depth; ++level)
        text += QStringLiteral("</mml:mrow>");
    return text + QStringLiteral("</mml:math>");
}

int FormulaCount(QTextDocument* document)
{
    int count = 0;
    for (int position = 0; position < document->characterCount(); ++position) {
        QTextCursor cursor(document);
        // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes
        // one past the character being checked. In "a", formula, "b" the formula is at 1 and is
        // read from position 2. The last character is the closing paragraph separator, and one
        // past it is no valid position, hence the guard.
        cursor.setPosition(position + 1 < document->characterCount() ? position + 1 : position);
        if (document->characterAt(position) == QChar::ObjectReplacementCharacter
            && ZMathMLTextObject::FormulaOf(cursor.charFormat()))
            ++count;
    }
    return count;
}

// An editable item "ab" with the focus, in a shown view; the clipboard actions and an undo stack.
class TextItemClipboardTest : public FocusedTextItemFixture
{
protected:
    TextItemClipboardTest()
        : FocusedTextItemFixture(QStringLiteral("ab"), 60)
    {
        // QSignalSpy can record an argument only if its type is registered; the context menu test
        // spies on a signal of the item that concerns a QMenu.
        qRegisterMetaType<QMenu*>();
    }
    void TearDown() override
    {
        // Done before the base class tears down, so that no content set by one test is still there
        // for the next.
        QApplication::clipboard()->clear();
        FocusedTextItemFixture::TearDown();
    }
    // A formula between "a" and "b".
    void InsertFormula()
    {
        auto formula = QSharedPointer<QtMmlDocument>::create();
        ASSERT_TRUE(formula->SetContent(ClipboardFraction));
        QTextCursor cursor(mText->GetDocument());
        cursor.setPosition(1);
        // The formula needs both parts: the replacement character takes the place in the text, and
        // the format ties the MathML to it. Position 1 turns "ab" into three characters, with the
        // formula at index 1.
        cursor.insertText(
            QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));
        // The expected text is what the formula object writes, not ClipboardFraction: the writer
        // uses the mml prefix, which the source string does not have.
        mWritten = formula->ToMathMLText();
    }
    // The anchor may lie after the position, which gives a backward selection of the same
    // characters.
    void Select(int anchor, int position)
    {
        QTextCursor cursor(mText->GetDocument());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        mText->SetTextCursor(cursor);
    }
    // The clipboard takes ownership of the data, so it must come from new and the caller must not
    // delete it.
    void PasteMime(QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        mText->paste();
    }

    QString mWritten;
};

TEST_F(TextItemClipboardTest, CopyingAFormulaPutsItsMathMLUnderAllFourFormats)
{
    InsertFormula();
    const QStringList formats = { ClipboardFormats::MathMLFormat, ClipboardFormats::MathMLPresentationFormat,
        ClipboardFormats::PlainTextFormat, ClipboardFormats::HtmlFormat };
    // Backwards as the Part's rule has it, and forwards, which the same rule would miss.
    for (const auto& [anchor, position] : { std::pair<int, int> { 2, 1 }, std::pair<int, int> { 1, 2 } }) {
        Select(anchor, position);
        mText->copy();
        // Fetched again after every copy, because the clipboard owns the object and replaces it
        // when new data is set.
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        for (const QString& format : formats)
            EXPECT_EQ(QString::fromUtf8(copied->data(format)), mWritten)
                << format.toStdString() << " " << anchor;
    }
    EXPECT_TRUE(mWritten.startsWith(QStringLiteral("<mml:math")));

    // Ordinary text: its plain text and its HTML.
    Select(0, 1);
    mText->copy();
    const QMimeData* text = QApplication::clipboard()->mimeData();
    EXPECT_EQ(text->text(), QStringLiteral("a"));
    EXPECT_TRUE(text->html().contains(QStringLiteral("a")));
    EXPECT_FALSE(text->hasFormat(ClipboardFormats::MathMLFormat));

    // Cut takes the selection out.
    Select(0, 1);
    mText->cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a"));
    // With "a" cut, the formula moves from index 1 to index 0, which shows that the cut took the
    // selection and left its neighbour alone.
    EXPECT_EQ(mText->GetDocument()->characterAt(0), QChar(QChar::ObjectReplacementCharacter));
}

TEST_F(TextItemClipboardTest, PastedMathMLBecomesOneFormulaUnlessTheKitRefusesIt)
{
    struct PasteCase
    {
        const char* mName;
        QString mFormat;
        QString mMathML;
        int mFormulas;
    };
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + NestedFormula(3);
    // The pair at 64 and 65 pins the nesting limit from both sides. The malformed and the empty
    // entry check that refused MathML adds no formula.
    const PasteCase cases[] = {
        { "a declaration and the mml prefix", ClipboardFormats::MathMLFormat, declared, 1 },
        { "the presentation format", ClipboardFormats::MathMLPresentationFormat, ClipboardFraction, 1 },
        { "the program's own name", QStringLiteral("application/x-qt-windows-mime;value=\"MathML\""),
            ClipboardFraction, 1 },
        { "64 deep", ClipboardFormats::MathMLFormat, NestedFormula(64), 1 },
        { "65 deep", ClipboardFormats::MathMLFormat, NestedFormula(65), 0 },
        { "malformed", ClipboardFormats::MathMLFormat, QStringLiteral("<math><mi>x</math>"), 0 },
        { "empty", ClipboardFormats::MathMLFormat, QString(), 0 },
    };
    for (const PasteCase& entry : cases) {
        mText->SetText(QStringLiteral("ab"));
        mText->MoveCursor(QTextCursor::End);
        auto* data = new QMimeData;
        // Plain text travels along in every case, so a refused formula could be replaced by it.
        // The size check below rules that out: "ab" stays at 2 characters when refused and has 3
        // with a formula, while the fallback would add 8.
        data->setText(QStringLiteral("fallback"));
        data->setData(entry.mFormat, entry.mMathML.toUtf8());
        PasteMime(data);
        EXPECT_EQ(FormulaCount(mText->GetDocument()), entry.mFormulas) << entry.mName;
        EXPECT_EQ(mText->GetText().size(), 2 + entry.mFormulas) << entry.mName << ": nothing else comes in";
    }
    const QSharedPointer<QtMmlDocument> pasted = [&] {
        QTextCursor cursor(mText->GetDocument());
        mText->SetText(QStringLiteral("ab"));
        auto* data = new QMimeData;
        data->setText(QStringLiteral("x"));
        data->setData(ClipboardFormats::MathMLFormat, declared.toUtf8());
        PasteMime(data);
        // characterCount() includes the closing separator, so one less is the end of the text:
        // "ab" and a formula count 4, and position 3 reads the format of the formula, provided it
        // is the last character.
        cursor.setPosition(mText->GetDocument()->characterCount() - 1);
        return ZMathMLTextObject::FormulaOf(cursor.charFormat());
    }();
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->ToMathMLText().contains(QStringLiteral("<mml:mi>x</mml:mi>")));
}

TEST_F(TextItemClipboardTest, HtmlAndTextPastesAreBoundedAndFollowTheValidator)
{
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<b>bold</b>"));
    PasteMime(html);
    EXPECT_EQ(mText->GetText(), QStringLiteral("abbold"));

    // Above 10 MB the HTML is refused before it is parsed.
    mText->SetText(QStringLiteral("ab"));
    mText->MoveCursor(QTextCursor::End);
    auto* huge = new QMimeData;
    // The content alone has MaxPasteBytes characters, and the two tags add 7, so the whole is just
    // above the limit.
    huge->setHtml(QStringLiteral("<p>") + QString(int(ZTextItemWidget::MaxPasteBytes), QLatin1Char('x'))
        + QStringLiteral("</p>"));
    PasteMime(huge);
    EXPECT_EQ(mText->GetText(), QStringLiteral("ab"));

    // With a validator the paste is plain text, and refused text is not pasted.
    mText->SetValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]"))));
    auto* refused = new QMimeData;
    refused->setText(QStringLiteral("1,2"));
    // Set directly and not through PasteMime, so that CanPaste() can be asked before the paste is
    // tried.
    QApplication::clipboard()->setMimeData(refused);
    EXPECT_FALSE(mText->CanPaste());
    mText->paste();
    EXPECT_EQ(mText->GetText(), QStringLiteral("ab"));
    auto* accepted = new QMimeData;
    accepted->setText(QStringLiteral("12"));
    // The HTML differs from the plain text on purpose: "ab12" shows that the plain text was taken,
    // where the HTML would have given "ab[12]".
    accepted->setHtml(QStringLiteral("<i>[12]</i>"));
    PasteMime(accepted);
    EXPECT_EQ(mText->GetText(), QStringLiteral("ab12"));

    EXPECT_FALSE(mText->CanInsertFromMimeData(nullptr));
    QMimeData empty;
    EXPECT_FALSE(mText->CanInsertFromMimeData(&empty));
    QMimeData onlyHtml;
    onlyHtml.setHtml(QStringLiteral("<p>x</p>"));
    EXPECT_TRUE(mText->CanInsertFromMimeData(&onlyHtml));

    // A read-only item takes nothing.
    mText->SetReadOnly(true);
    // The same data was just found insertable, so the unchanged text is due to the read-only
    // state.
    mText->InsertFromMimeData(&onlyHtml);
    EXPECT_EQ(mText->GetText(), QStringLiteral("ab12"));
}

TEST_F(TextItemClipboardTest, TheContextMenuIsTheWorkspacesOrTheBuiltInOneAndSubscribersSeeIt)
{
    ScriptedAsker asker;
    QSignalSpy about(mText, &ZTextItemWidget::AboutToShowContextMenu);
    QStringList entries;
    asker.AnswerMenu(QStringLiteral("ZTextItemWidgetContextMenu"), [&](QMenu& menu) {
        // The part before the tab is the label without its shortcut, so the expected list does not
        // depend on the platform's key names.
        for (const QAction* action : menu.actions())
            entries << (action->isSeparator() ? QStringLiteral("|")
                                              : action->text().section(QLatin1Char('\t'), 0, 0)
                        + (action->isEnabled() ? "" : " (off)"));
        return nullptr;
    });
    auto* clipboard = new QMimeData;
    clipboard->setText(QStringLiteral("x"));
    QApplication::clipboard()->setMimeData(clipboard);
    // The selection enables Cut and Copy, and the text on the clipboard enables Paste; nothing has
    // been edited, so Undo and Redo are off.
    Select(0, 1);
    ZTextItemEditor* editor = static_cast<ZTextItemEditor*>(mText->childItems().first());
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setPos(QPointF(5, 5));
    mScene.sendEvent(editor, &event);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(entries,
        QStringList(
            { "&Undo (off)", "&Redo (off)", "|", "Cu&t", "&Copy", "&Paste", "|", "Select All", "|" }));

    // Created only now, so that the first menu was built with no workspace present and the second
    // one is built with it.
    TrackingWorkspace workspace;
    asker.AnswerMenu(QStringLiteral("ZTextItemWidgetContextMenu"), [&](QMenu& menu) {
        // The workspace's entries, and the character the mapper types.
        for (QAction* action : menu.actions()) {
            // The first entry with a submenu is taken as the character list, and its first
            // character is triggered, which types it.
            if (action->menu()) {
                QAction* character = action->menu()->actions().first();
                character->trigger();
                return character;
            }
        }
        return static_cast<QAction*>(nullptr);
    });
    mScene.sendEvent(editor, &event);
    EXPECT_EQ(about.count(), 2);
    ASSERT_EQ(workspace.mEditorMenus.size(), 1);
    EXPECT_EQ(workspace.mEditorMenus.first(), editor);
    // "a" is still selected from the Select(0, 1) above, so typing the character turns "ab" into
    // the character and "b".
    EXPECT_EQ(mText->GetText(), QString(QChar(0x00B2)) + QStringLiteral("b"))
        << "the chosen character replaced the selection";
}

} // namespace
