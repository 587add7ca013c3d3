/*
 * Exercises what the mouse, the clipboard and drag and drop do to a calculator text editor.
 * Hovering over the unit or the run of a reference highlights that part, and clicking it opens a
 * menu whose choice replaces only that part. The menus are answered by a ScriptedAsker through
 * ChooseInserted, which also records the entries shown, and Highlight turns the editor's marking
 * into a string that is easy to compare. Further tests check the order of the context menu, how
 * pasted text is reduced to one line, and which dropped data tokens become references.
 */
#include "tests/CrossPlatform/calculatorui/editors/CalculatorTextEditFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString PointerReference = QStringLiteral("[Voltage (V), Run 1]");

// The menu's action whose inserted text is that one, triggered as a person's choice would.
std::function<QAction*(QMenu&)> ChooseInserted(const QString& inserted, QStringList& shown)
{
    return [inserted, &shown](QMenu& menu) -> QAction* {
        // One list serves several menus in a test, so the entries of the previous one are dropped.
        shown.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shown << action->text();
            const bool allRuns = action->property("UseAllRunsToken").toBool();
            if (!chosen
                && (inserted.isEmpty() ? allRuns
                                       : action->property("MeasurementName").toString() == inserted))
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    };
}

// Through the clipboard, which takes the data, as the paste key would.
void PasteInto(QTextEdit* editor, QMimeData* mime)
{
    QApplication::clipboard()->setMimeData(mime);
    editor->paste();
}

// The one highlighted range and its colour, "from-to #colour"; empty without one.
QString Highlight(const QTextEdit& editor)
{
    const QList<QTextEdit::ExtraSelection> selections = editor.extraSelections();
    // Several selections also give an empty string, so a stray second highlight fails a comparison
    // just as a missing one does.
    if (selections.size() != 1)
        return QString();
    const QTextEdit::ExtraSelection& selection = selections.first();
    return QStringLiteral("%1-%2 %3")
        .arg(selection.cursor.selectionStart())
        .arg(selection.cursor.selectionEnd())
        .arg(selection.format.background().color().name());
}

// Builds the expected value in the same form as Highlight; 11, 14 and dark grey give "11-14
// #808080".
QString HighlightOf(int from, int to, Qt::GlobalColor colour)
{
    return QStringLiteral("%1-%2 %3").arg(from).arg(to).arg(QColor(colour).name());
}

} // namespace

TEST_F(CalculatorTextEditTest, HoveringTheUnitHighlightsItAndAChosenUnitReplacesOnlyIt)
{
    MakeEditor();
    Show(QStringLiteral("2*") + PointerReference, 0);
    // "(V)" runs from 11 to 14.
    MoveOver(12);
    EXPECT_EQ(Highlight(*mEditor), HighlightOf(11, 14, Qt::darkGray));

    ScriptedAsker asker;
    QStringList shown;
    // The answer is registered before the click, because the menu is handled while the click is
    // being processed.
    asker.AnswerMenu(QStringLiteral("QMenu"), ChooseInserted(QStringLiteral("mV"), shown));
    ClickOver(12);
    EXPECT_TRUE(shown.contains(QStringLiteral("mV"))) << shown.join('|').toStdString();
    EXPECT_EQ(Text(), QStringLiteral("2*[Voltage (mV), Run 1]"));
    EXPECT_TRUE(mEditor->extraSelections().isEmpty());
    // The reference now runs from 2 to 23. The new unit ends at 15, which is 13 from the start but
    // only 8 from the end.
    EXPECT_EQ(Position(), 23) << "the cursor leaves the reference at its nearer end";

    // Moving elsewhere takes the highlight away.
    MoveOver(16);
    EXPECT_FALSE(mEditor->extraSelections().isEmpty());
    MoveOver(0);
    EXPECT_TRUE(mEditor->extraSelections().isEmpty());
}

TEST_F(CalculatorTextEditTest, HoveringTheRunHighlightsItLightAndAChosenRunGetsADirectionMark)
{
    MakeEditor();
    Show(PointerReference + QStringLiteral("+1"), 0);
    // ", Run 1" runs from the comma at 12 to the bracket at 19.
    MoveOver(15);
    EXPECT_EQ(Highlight(*mEditor), HighlightOf(12, 19, Qt::lightGray));

    ScriptedAsker asker;
    QStringList shown;
    asker.AnswerMenu(QStringLiteral("QMenu"), ChooseInserted(QStringLiteral("Run 2"), shown));
    ClickOver(15);
    // The whole list is compared, so the order counts too. The empty string stands for an entry
    // without text, as a separator is.
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("Run 1"), QStringLiteral("Run 2"), QString(),
            ZResourceManager::GetString(15000) }));
    // A chosen run is followed by a left-to-right mark before the bracket, whereas the chosen unit
    // above was inserted without one.
    EXPECT_EQ(Text(), QStringLiteral("[Voltage (V), Run 2") + QChar(0x200E) + QStringLiteral("]+1"));

    // A run name holding markup is inserted as it reads.
    const QString marked = QStringLiteral("<i>R</i> &amp; <img src=x>");
    // A third run whose name looks like HTML; its tags and its "&amp;" must arrive in the text
    // character for character.
    mVoltage->Add(3)->SetNameDirect(marked);
    Show(PointerReference, 0);
    MoveOver(15);
    asker.AnswerMenu(QStringLiteral("QMenu"), ChooseInserted(marked, shown));
    ClickOver(15);
    EXPECT_EQ(Text(), QStringLiteral("[Voltage (V), ") + marked + QChar(0x200E) + QStringLiteral("]"));

    // All runs, in right-to-left layout.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Show(PointerReference, 0);
    MoveOver(15);
    asker.AnswerMenu(QStringLiteral("QMenu"), ChooseInserted(QString(), shown));
    ClickOver(15);
    EXPECT_EQ(Text(),
        QStringLiteral("[Voltage (V), ") + mManager->GetDisplayText(1) + QChar(0x200F) + QStringLiteral("]"));
}

TEST_F(CalculatorTextEditTest, AReferenceThatNamesNoSourceOpensNoMenu)
{
    MakeEditor();
    Show(QStringLiteral("[Nothing (V), Run 1]"), 0);
    MoveOver(10);
    // The highlight goes by the form of the text alone, so it appears even though no source is
    // called Nothing. Only the menu needs a source that exists.
    EXPECT_FALSE(mEditor->extraSelections().isEmpty());
    ScriptedAsker asker; // any menu would fail the test
    ClickOver(10);
    EXPECT_TRUE(mEditor->extraSelections().isEmpty()) << "the highlight goes all the same";
    EXPECT_EQ(Text(), QStringLiteral("[Nothing (V), Run 1]"));
}

TEST_F(CalculatorTextEditTest, HoveringAFunctionNameReportsTheFunction)
{
    MakeEditor();
    Show(QStringLiteral("sin(x)+ab"), 0);
    QList<int> hovered;
    QObject::connect(mEditor, &CalculatorTextEdit::HoveredOverFunctionText,
        [&hovered](ZCalcParserLib::FuncType type) { hovered << int(type); });
    MoveOver(1);
    EXPECT_EQ(hovered, QList<int> { ZCalcParserLib::FuncSin });
    // Characters 8 and 4 are the "b" of "ab" and the "x" in the parentheses. Both are plain names,
    // so the list keeps its single entry.
    MoveOver(8);
    MoveOver(4);
    EXPECT_EQ(hovered.size(), 1) << "no function there";
}

TEST_F(CalculatorTextEditTest, TheContextMenuOffersMeasurementsFunctionsAndTheModelRange)
{
    const struct
    {
        bool mMeasurementsFirst;
        const char* mOrder;
    } rows[] = { { true, "M F R - E ... own" }, { false, "F R - E ... M" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mOrder);
        MakeEditor(false, row.mMeasurementsFirst);
        Show(QStringLiteral("x"), 1);
        QString order;
        QAction* modelRange = nullptr;
        ScriptedAsker asker;
        asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [&](QMenu& menu) -> QAction* {
            QStringList kinds;
            for (QAction* action : menu.actions()) {
                QString kind = QStringLiteral("E");
                if (action->isSeparator())
                    kind = QStringLiteral("-");
                else if (action->menu() && action->menu()->objectName() == QLatin1String("InsertFuncMenu"))
                    kind = QStringLiteral("F");
                else if (action->menu() && action->text() == ZResourceManager::GetString(15008))
                    kind = QStringLiteral("M");
                else if (action->text() == ZResourceManager::GetString(15009)) {
                    kind = QStringLiteral("R");
                    modelRange = action;
                }
                // Neighbouring E entries are merged into one, so the expected order doesn't depend
                // on how many entries the editor adds. The other kinds are kept each time they
                // occur.
                if (kinds.isEmpty() || kinds.last() != kind || kind != QLatin1String("E"))
                    kinds << kind;
            }
            // The editor's own entries stand between the first "E" and the last entry.
            const int own = kinds.indexOf(QStringLiteral("E"));
            order = kinds.mid(0, own + 1).join(' ') + QStringLiteral(" ... ")
                + (kinds.last() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("own"));
            // Nothing is chosen while the menu is open. The model range action is only remembered
            // here and triggered afterwards.
            return nullptr;
        });
        QContextMenuEvent event(
            QContextMenuEvent::Keyboard, QPoint(5, 5), mEditor->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(mEditor, &event);
        EXPECT_EQ(order, QString::fromLatin1(row.mOrder));
        ASSERT_NE(modelRange, nullptr);
        modelRange->trigger();
        // Choosing the entry leaves a request pending on the editor; no dialog is scripted here.
        EXPECT_TRUE(mEditor->IsModelRangePending());
    }
    // A function chosen from the context menu is inserted.
    MakeEditor();
    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->menu() && action->menu()->objectName() == QLatin1String("InsertFuncMenu")) {
                // The function menu has two levels, groups and then functions, so this is the
                // first function of the first group.
                QAction* first = action->menu()->actions().first()->menu()->actions().first();
                first->trigger();
                return first;
            }
        }
        return nullptr;
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), mEditor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(mEditor, &event);
    // Which function comes first isn't fixed here; it is enough that some text arrived.
    EXPECT_FALSE(Text().isEmpty());
}

TEST_F(CalculatorTextEditTest, OneLinePastesKeepTheirTextAndLoseTheirLineBreaks)
{
    MakeEditor();
    mEditor->SetSingleLine(true, false);
    const struct
    {
        const char* mCase;
        QString mText;
        QString mHtml;
        QString mExpected;
    } rows[] = {
        { "a line feed", QStringLiteral("a\nb"), QString(), QStringLiteral("ab") },
        { "a carriage return", QStringLiteral("a\r\nb\rc"), QString(), QStringLiteral("abc") },
        { "paragraph marks", QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b"),
            QString(), QStringLiteral("ab") },
        { "markup as text", QStringLiteral("<b>x</b>&amp;"), QString(), QStringLiteral("<b>x</b>&amp;") },
        { "HTML", QStringLiteral("x"), QStringLiteral("<b>x</b>&amp;"), QStringLiteral("x&") },
        { "empty", QString(), QString(), QString() },
        { "too large", QString(6 * 1024 * 1024, QLatin1Char('a')), QString(), QString() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mCase);
        mEditor->clear();
        auto* mime = new QMimeData;
        // A null string means that the format is left out of the data altogether, so the "empty"
        // row pastes data with no format at all.
        if (!row.mText.isNull())
            mime->setText(row.mText);
        if (!row.mHtml.isNull())
            mime->setHtml(row.mHtml);
        PasteInto(mEditor, mime);
        EXPECT_EQ(Text(), row.mExpected);
        // A line break that slipped through would start a second block, even if the text looked
        // right.
        EXPECT_EQ(mEditor->document()->blockCount(), 1);
    }
    // Several lines keep their line feeds.
    MakeEditor();
    auto* lines = new QMimeData;
    lines->setText(QStringLiteral("a\nb"));
    PasteInto(mEditor, lines);
    EXPECT_EQ(Text(), QStringLiteral("a\nb"));
}

TEST_F(CalculatorTextEditTest, DroppedDataSourcesBecomeReferencesAtTheCursor)
{
    MakeEditor();
    ZData::IDataMeasurement* gone = mRepository->NewCalculation(QStringLiteral("Gone"));
    mRepository->AddDataSource(gone);
    // The identifier is copied while the source still exists, since the pointer can't be relied on
    // after the deletion.
    const QUuid goneId = gone->GetEUID();
    ASSERT_TRUE(mRepository->DeleteDataSource(goneId, true));
    // The rows pass -1 as the unit, and the expected references show none. A null data set leaves
    // out the run: "[Voltage]" instead of "[Voltage, Run 1]".
    const auto tokenOf = [](const QUuid& euid, int32_t unit, const QUuid& dataSet) {
        ZDataToken token;
        token.SetEUID(euid);
        token.SetDataSourceType(1000);
        token.SetUnitType(unit);
        token.SetDataSetID(dataSet);
        return token;
    };
    const struct
    {
        const char* mCase;
        ZDataToken mToken;
        bool mPlainOnly;
        QString mExpected;
    } rows[] = {
        { "a run", tokenOf(mVoltage->GetEUID(), -1, mRun1->GetID()), false,
            QStringLiteral("1+[Voltage, Run 1]") },
        { "the source alone", tokenOf(mVoltage->GetEUID(), -1, QUuid()), false,
            QStringLiteral("1+[Voltage]") },
        { "an unknown source", tokenOf(QUuid::createUuid(), -1, QUuid()), false, QStringLiteral("1+") },
        { "a deleted source", tokenOf(goneId, -1, QUuid()), false, QStringLiteral("1+") },
        { "plain text only", ZDataToken(), true, QStringLiteral("1+") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mCase);
        Show(QStringLiteral("1+"), 2);
        QMimeData mime;
        if (row.mPlainOnly)
            mime.setText(QStringLiteral("[Voltage]"));
        else
            row.mToken.WriteToMimeData(mime);
        // Over the first character, while the cursor stands at 2, so the result tells the two
        // places apart: the reference has to follow "1+".
        const QPoint at = OverCharacter(0);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &enter);
        // Entering is judged by the kind of data alone. A token for an unknown source is accepted
        // here and turns out to be useless only at the drop.
        EXPECT_EQ(enter.isAccepted(), !row.mPlainOnly);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even where entering was refused, so the row with plain text also checks
        // that the drop itself inserts nothing.
        QApplication::sendEvent(mEditor->viewport(), &drop);
        EXPECT_EQ(Text(), row.mExpected) << "at the cursor, not at the drop point";
    }
}
