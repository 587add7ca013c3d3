/*
 * Drives a text box through the routes a program would use: Qt properties, its signals and slots,
 * and loading from XML. The fixture supplies the box, and the helpers put text and cursor in
 * place, then read the result back from the document, the property metadata or the shared undo
 * stack. Because that stack is one instance for the whole process, a test that counts steps first
 * sets its text through the helper that clears it. Several tests go through tables of cases, and
 * in the cursor test each case starts from what the one before it left shown.
 */
#include "tests/CrossPlatform/pages/TextEditFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QMenu>
#include <QTextCursor>
#include <QTextList>

namespace {

const QString SimpleFormula = QStringLiteral("<math><mi>x</mi></math>");

class TextBoxTest : public TextEditTest
{
protected:
    // Clears the undo stack after the text is in, so that a test's step count starts at zero
    // whatever setting the text recorded.
    void SetText(const QString& html)
    {
        mBox->SetHtml(html);
        ZUndoStack::Instance()->Clear();
    }
    // The anchor is set first and the cursor then moved with KeepAnchor, so the cursor may stand
    // before the anchor: PutCursor(3, 6) selects 3 to 6 with the cursor at 3. Without an anchor
    // there is no selection.
    void PutCursor(int position, int anchor = -1)
    {
        QTextCursor cursor(Document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        mBox->mTextItem->SetTextCursor(cursor);
    }
    // Changes a copy of the current value, so the button names stay as the box made them, and
    // writes it through the Qt property rather than the setter.
    void Choose(int index)
    {
        ZButtonGroupType value = mBox->GetTextAlignment();
        value.SetIndex(index);
        mBox->setProperty("TextAlignment", QVariant::fromValue(value));
    }
    // A new cursor stands at position 0, so this reads the alignment of the first paragraph only.
    Qt::Alignment TextAlignment() const { return QTextCursor(Document()).blockFormat().alignment(); }
    static int Steps() { return ZUndoStack::Instance()->ActiveIndex(); }
    bool Enabled(const char* property) const { return Enabled(*mBox, property); }
    // Reads the "enabled" element out of the property's metadata XML. Metadata that does not parse
    // or lacks the element gives an empty text and so counts as disabled.
    static bool Enabled(VNTextEdit& box, const char* property)
    {
        QDomDocument metaData;
        metaData.setContent(box.GetMetaData(QLatin1String(property)));
        return metaData.documentElement().firstChildElement(QStringLiteral("enabled")).text() == "true";
    }
    // Names of the property refreshes the box asks for while the call runs.
    QList<QByteArray> Refreshes(const std::function<void()>& call)
    {
        QList<QByteArray> names;
        // The lambda writes to the local list by reference, so the connection has to be cut before
        // this method returns. A later signal would otherwise write to a list that no longer
        // exists.
        const QMetaObject::Connection connection = QObject::connect(mBox.get(), &VNTextEdit::UpdateProperty,
            [&names](QObject*, const char* name, bool) { names << QByteArray(name); });
        call();
        QObject::disconnect(connection);
        return names;
    }
    // A formula is one object replacement character whose format carries the formula, so it takes
    // one position and moves all later text along by one. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void InsertFormula(int position, const QString& mathML)
    {
        auto formula = QSharedPointer<QtMmlDocument>::create();
        ASSERT_TRUE(formula->SetContent(mathML));
        QTextCursor cursor(Document());
        cursor.setPosition(position);
        cursor.insertText(
            QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));
    }
    static QList<int> FormulaPositions(QTextDocument* document)
    {
        // QTextCursor::charFormat describes the character before the cursor, so the character at
        // index is examined from position index + 1.
        QList<int> positions;
        const QString text = document->toPlainText();
        for (int index = 0; index < text.size(); ++index) {
            QTextCursor cursor(document);
            cursor.setPosition(index + 1);
            if (cursor.charFormat().objectType() == ZMathMLTextObject::FormulaObjectType)
                positions << index;
        }
        return positions;
    }
};

TEST_F(TextBoxTest, TheClassNameMakesATextBoxWithoutParent)
{
    // The object comes without a parent, so the unique_ptr is its sole owner and deletes it when
    // the test ends.
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(QStringLiteral("VNTextEdit")));
    auto* box = qobject_cast<VNTextEdit*>(made.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentItem(), nullptr);
    EXPECT_NE(dynamic_cast<IEmbeddableContent*>(made.get()), nullptr);
    EXPECT_EQ(box->GetTextAlignment().GetIndex(), 0);
    EXPECT_FALSE(box->IsScaleToFit());
    EXPECT_FALSE(box->IsReadOnly());
}

TEST_F(TextBoxTest, AnAlignmentChangeIsOneStepThatUndoesTextAndButtonTogether)
{
    SetText(QStringLiteral("first line"));
    Choose(2);
    // Text and button change in one step, so a single Undo has to bring both back. Two separate
    // steps would leave them disagreeing halfway.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(TextAlignment(), Qt::AlignRight);
    EXPECT_EQ(mBox->GetTextAlignment().GetIndex(), 2);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(TextAlignment(), Qt::AlignLeft);
    EXPECT_EQ(mBox->GetTextAlignment().GetIndex(), 0);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(TextAlignment(), Qt::AlignRight);
    EXPECT_EQ(mBox->GetTextAlignment().GetIndex(), 2);

    // The shown alignment chosen again records nothing.
    Choose(2);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
}

TEST_F(TextBoxTest, RightToLeftButtonZeroStillAppliesLeft)
{
    // The application is right-to-left only while the box is constructed. The checks below
    // therefore show what the box took from the direction at that moment, and other tests see the
    // usual direction again.
    qApp->setLayoutDirection(Qt::RightToLeft);
    VNTextEdit box;
    qApp->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(box.GetTextAlignment().GetNames().first(), ZResourceManager::GetString(10766));
    EXPECT_TRUE(box.GetMetaData(QStringLiteral("TextAlignment")).contains("AlignTextRight.ico"));
    box.SetHtml(QStringLiteral("text"));
    ZButtonGroupType value = box.GetTextAlignment();
    // Goes to index 2 first, so that index 0 is a real change; choosing the alignment already
    // shown would do nothing and prove nothing.
    value.SetIndex(2);
    box.SetTextAlignment(value);
    value.SetIndex(0);
    box.SetTextAlignment(value);
    EXPECT_EQ(QTextCursor(box.mTextItem->GetDocument()).blockFormat().alignment(), Qt::AlignLeft);
}

TEST_F(TextBoxTest, TheCursorShowsItsBlocksAlignmentButNotAJustifiedOne)
{
    SetText(QStringLiteral("<p align=\"center\">centred</p><p align=\"justify\">justified</p>"
                           "<p align=\"right\">right</p>"));
    struct Case
    {
        int mPosition;
        int mShown;
        bool mRefreshed;
    };
    // "centred" 0-7, "justified" 8-17, "right" 18-23; the justified block keeps what was shown.
    const Case cases[]
        = { { 2, 1, true }, { 10, 1, false }, { 12, 1, false }, { 20, 2, true }, { 11, 2, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPosition);
        // Moving the cursor and calling the slot are recorded together, and the list is compared
        // whole. Both calls may thus yield one round of refreshes at most, in the given order, and
        // none when the shown alignment stays.
        const QList<QByteArray> refreshed = Refreshes([&] {
            PutCursor(c.mPosition);
            mBox->SlotCursorPositionChanged();
        });
        EXPECT_EQ(mBox->GetTextAlignment().GetIndex(), c.mShown);
        const QList<QByteArray> expected = c.mRefreshed
            ? QList<QByteArray> { "FontColor", "Font", "TextAlignment" }
            : QList<QByteArray> {};
        EXPECT_EQ(refreshed, expected);
    }
}

TEST_F(TextBoxTest, FittingTheFontDisablesFontAndUndoesToTheFontBefore)
{
    SetText(QStringLiteral("A few words to fit"));
    EXPECT_TRUE(Enabled("Font"));
    // Fitting decides the font size, so the Font property is disabled for as long as it is on, and
    // enabled again by undoing this one step.
    mBox->setProperty("SizeFontToFitRect", true);
    EXPECT_TRUE(mBox->IsScaleToFit());
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(Enabled("Font"));

    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mBox->IsScaleToFit());
    EXPECT_TRUE(Enabled("Font"));
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(mBox->IsScaleToFit());
}

TEST_F(TextBoxTest, WhileTheTitleIsFocusedOnlyTheFitStaysEnabled)
{
    RecordingHostItem host;
    mBox->SetItemContent(&host);
    host.mTitleFocused = true;
    for (const char* name : { "TextAlignment", "Font", "FontColor", "BulletList", "Image" })
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("SizeFontToFitRect"));
    // The title is still focused here, so this shows that locking also takes away the one property
    // which focus leaves enabled.
    mBox->SetLocked(true);
    EXPECT_FALSE(Enabled("SizeFontToFitRect"));
}

TEST_F(TextBoxTest, TheHostHearsWhetherTheTextIsEmpty)
{
    RecordingHostItem host;
    mBox->SetItemContent(&host);
    // Attaching the host reports the current state at once, which is the first true. Each change
    // of text below then adds one entry.
    EXPECT_EQ(host.mEmpty, QList<bool> { true });
    mBox->SetHtml(QStringLiteral("words"));
    mBox->SetHtml(QString());
    EXPECT_EQ(host.mEmpty, (QList<bool> { true, false, true }));
}

TEST_F(TextBoxTest, TheBulletCommandStartsAListOnlyOutsideOne)
{
    SetText(QStringLiteral("item"));
    emit mBox->SignalInsertBulletList();
    QTextList* list = QTextCursor(Document()).currentList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    // The whole HTML is compared, so a second list, another level of nesting or a changed style
    // would all show up.
    const QString before = Document()->toHtml();
    emit mBox->SignalInsertBulletList();
    EXPECT_EQ(Document()->toHtml(), before);
}

TEST_F(TextBoxTest, SuperscriptAndSubscriptNeedANormalCharacterInTheSelection)
{
    // a b, a formula at 2, superscript c d at 3 and 4, e f.
    SetText(QStringLiteral("ab<sup>cd</sup>ef"));
    InsertFormula(2, SimpleFormula);
    struct Case
    {
        const char* mName;
        int mPosition;
        int mAnchor;
        bool mEnabled;
    };
    // The results follow from walking the selection from the cursor's end towards the anchor until
    // a normal character or a formula is met. With cursor 1 and anchor 3 the "b" comes first and
    // enables the actions; with cursor 3 and anchor 1 the same selection meets the formula first
    // and does not. Superscript is passed over, so 3 to 6 gets as far as "e".
    const Case cases[] = {
        { "no selection", 1, -1, false },
        { "normal characters", 2, 0, true },
        { "superscript only, normal text after it", 5, 3, false },
        { "superscript, then normal from the cursor's end", 3, 6, true },
        { "the formula met first", 3, 1, false },
        { "normal met before the formula", 1, 3, true },
        { "the formula met first from the start", 2, 6, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        PutCursor(c.mPosition, c.mAnchor);
        // A new menu for each case, since the slot adds its actions to the menu it is given and
        // the count below must stay at three.
        QMenu menu;
        mBox->SlotAboutToShowContextMenu(&menu);
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions.at(1)->text(), ZResourceManager::GetString(10783));
        EXPECT_EQ(actions.at(1)->isEnabled(), c.mEnabled);
        EXPECT_EQ(actions.at(2)->isEnabled(), c.mEnabled);
    }
    // A null menu has to be tolerated; there is nothing to check beyond the call returning.
    mBox->SlotAboutToShowContextMenu(nullptr);
}

TEST_F(TextBoxTest, FormulasReturnToTheStartMiddleAndEnd)
{
    SetText(QStringLiteral("speed is fast"));
    InsertFormula(0, SimpleFormula);
    InsertFormula(6, QStringLiteral("<math><mfrac><mi>s</mi><mi>t</mi></mfrac></math>"));
    // characterCount includes the closing paragraph separator, so one less is the end of the text.
    // The 13 characters and two formulas make 15, which is the position expected below.
    InsertFormula(Document()->characterCount() - 1, SimpleFormula);
    const QList<int> positions = FormulaPositions(Document());
    ASSERT_EQ(positions, (QList<int> { 0, 6, 15 }));
    PutCursor(9);

    const std::unique_ptr<VNTextEdit> loaded = SavedAndLoaded(*mBox);
    QDomElement saved = mSaved.documentElement().firstChildElement("VNTextEdit");
    EXPECT_EQ(saved.attribute("CursorPosition"), "9");
    // The formulas are not saved as placeholder characters in the HTML, so loading has to put each
    // one back at its own position.
    EXPECT_FALSE(saved.attribute("HTML").contains(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(FormulaPositions(loaded->mTextItem->GetDocument()), positions);
    EXPECT_EQ(loaded->mTextItem->GetText(), mBox->mTextItem->GetText());
    QTextCursor middle(loaded->mTextItem->GetDocument());
    // Position 7 looks at the character at 6, the fraction. Finding it there shows that the
    // formulas came back in their places and were not exchanged.
    middle.setPosition(7);
    EXPECT_TRUE(ZMathMLTextObject::FormulaOf(middle.charFormat())->ToMathMLText().contains("mfrac"));
    // A saved cursor has no effect.
    EXPECT_EQ(loaded->TextCursor().position(), 0);
}

TEST_F(TextBoxTest, TheParentsFitSwitchWinsOverTheElements)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("WorkbookItem"));
    parent.setAttribute(QStringLiteral("ScaleFontToFit"), QStringLiteral("TRUE"));
    QDomElement element = document.createElement(QStringLiteral("VNTextEdit"));
    element.setAttribute(QStringLiteral("ScaleFontToFit"), QStringLiteral("FALSE"));
    element.setAttribute(QStringLiteral("HTML"), QStringLiteral("words"));
    element.setAttribute(QStringLiteral("ReadOnly"), QStringLiteral("1"));
    element.setAttribute(QStringLiteral("OuterMargin"), QStringLiteral("7"));
    // The element must hang below its parent before Load, because the box is handed only the
    // element and can reach the parent's switch only through it.
    parent.appendChild(element);
    mBox->Load(element);
    EXPECT_TRUE(mBox->IsScaleToFit());
    EXPECT_TRUE(mBox->IsReadOnly());
    EXPECT_EQ(mBox->GetOuterMargin(), 7);
    EXPECT_EQ(Document()->documentMargin(), 7);
    EXPECT_EQ(mBox->mTextItem->GetText(), "words");
}

// A text box element from a received file.
TEST_F(TextBoxTest, HostileElementsLoadWithinBounds)
{
    struct Case
    {
        const char* mName;
        QString mHtml;
        QString mMathML;
        QString mPosition;
        QString mMargin;
        QString mText;
        int mFormulaAt;
        int mMarginShown;
    };
    // One character more than the limit, in plain ASCII so that bytes and characters count the
    // same.
    const QString huge(int(ZTextItemWidget::MaxPasteBytes) + 1, QLatin1Char('x'));
    // Positions are brought into the text: 999 becomes 2 behind "ab", while -5 and "x" become 0.
    // Margins are held between 0 and 500. A formula that does not parse still takes its place in
    // the text. Text over the size limit is dropped as a whole, so position 3 then falls back to
    // 0.
    const Case cases[] = {
        { "formula that does not parse", "ab", "<math><mi>x", "1", "4", "a\uFFFCb", 1, 4 },
        { "position beyond the text", "ab", SimpleFormula, "999", "4", "ab\uFFFC", 2, 4 },
        { "negative position", "ab", SimpleFormula, "-5", "4", "\uFFFCab", 0, 4 },
        { "position that is no number", "ab", SimpleFormula, "x", "4", "\uFFFCab", 0, 4 },
        { "huge margin", "ab", SimpleFormula, "0", "100000000", "\uFFFCab", 0, 500 },
        { "huge text", huge, SimpleFormula, "3", "-3", "\uFFFC", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VNTextEdit"));
        document.appendChild(element);
        element.setAttribute(QStringLiteral("HTML"), c.mHtml);
        element.setAttribute(QStringLiteral("OuterMargin"), c.mMargin);
        QDomElement formula = document.createElement(QStringLiteral("MMLHTML"));
        formula.setAttribute(QStringLiteral("MML"), c.mMathML);
        formula.setAttribute(QStringLiteral("MMLPosition"), c.mPosition);
        element.appendChild(formula);
        // A new box for each case, so no text or margin carries over from the case before.
        VNTextEdit box;
        box.Load(element);
        EXPECT_EQ(box.mTextItem->GetText(), c.mText);
        EXPECT_EQ(FormulaPositions(box.mTextItem->GetDocument()), QList<int> { c.mFormulaAt });
        EXPECT_EQ(box.GetOuterMargin(), c.mMarginShown);
    }
}

} // namespace
