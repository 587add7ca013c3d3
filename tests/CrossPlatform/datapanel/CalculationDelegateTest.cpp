#include "tests/CrossPlatform/datapanel/CalculationsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/window/CalculationDelegate.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

namespace {

class CalculationDelegateTest : public CalculationsPageFixture
{
protected:
    void SetUp() override
    {
        CalculationsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
        Record(300);
        mSource = Type(QStringLiteral("a = 2*[%1]").arg(VoltsOf(mSensors[0])->GetLongName()));
        ASSERT_NE(mSource, nullptr);
        MakeCalculations();
        mCalculations->show();
        mCalculations->activateWindow();
        mSourceRow = mCalculations->FindDataSourceItem(mSource);
        ASSERT_NE(mSourceRow, nullptr);
        ASSERT_EQ(mSourceRow->childCount(), 1);
        mRunRow = mSourceRow->child(0);
        mRun = mCalculations->GetItemDataInfo(mRunRow);
        ASSERT_NE(mRun, nullptr);
    }
    void TearDown() override
    {
        FlushDeletes();
        CalculationsPageFixture::TearDown();
    }
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QPoint Centre(QTreeWidgetItem* row) const { return mCalculations->visualItemRect(row).center(); }
    template <typename Editor> Editor* OpenEditor() const
    {
        for (Editor* editor : mCalculations->viewport()->findChildren<Editor*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    RunItemLineEdit* DoubleClickRun()
    {
        QTest::mouseDClick(mCalculations->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(mRunRow));
        return OpenEditor<RunItemLineEdit>();
    }
    void Finish(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        FlushDeletes();
    }

    ZData::IDataSource* mSource = nullptr;
    QTreeWidgetItem* mSourceRow = nullptr;
    QTreeWidgetItem* mRunRow = nullptr;
    ZData::IDataInfo* mRun = nullptr;
};

// A double click opens the run's name editor with its name; a single click on the selected run opens
// nothing; the context menu's rename entry opens it without a double click.
TEST_F(CalculationDelegateTest, RunNamesOpenOnADoubleClickOrTheRenameEntryOnly)
{
    mCalculations->setCurrentItem(mRunRow);
    EXPECT_EQ(OpenEditor<RunItemLineEdit>(), nullptr);
    QTest::mouseClick(mCalculations->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(mRunRow));
    EXPECT_EQ(OpenEditor<RunItemLineEdit>(), nullptr);

    RunItemLineEdit* editor = DoubleClickRun();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), mRun->GetName());
    EXPECT_EQ(editor->mEdited, mRun);
    QTest::keyClick(editor, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_EQ(OpenEditor<RunItemLineEdit>(), nullptr);

    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("DataSetContextMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == 1)
                return action;
        }
        return nullptr;
    });
    const QPoint at = Centre(mRunRow);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, mCalculations->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(mCalculations->viewport(), &event);
    RunItemLineEdit* renamer = OpenEditor<RunItemLineEdit>();
    ASSERT_NE(renamer, nullptr);
    EXPECT_EQ(renamer->text(), mRun->GetName());
    EXPECT_FALSE(mCalculations->GetCalculationDelegate()->mRenameRequested);
}

// Commas, parentheses and square brackets are refused key by key; what is left is the name.
TEST_F(CalculationDelegateTest, TheRunNameRefusesListSeparatorsAndBrackets)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        { "a,b", "ab" },
        { "[x]", "x" },
        { "(y)", "y" },
        { "r\u200F1", "r\u200F1" },
        { "  ", "  " },
    };
    for (const Case& test : cases) {
        RunItemLineEdit* editor = DoubleClickRun();
        ASSERT_NE(editor, nullptr) << test.typed;
        editor->clear();
        // Key by key, as typed; a direction mark has no key of its own.
        for (const QChar c : QString::fromUtf8(test.typed)) {
            QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : 0,
                Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
        EXPECT_EQ(editor->text(), QString::fromUtf8(test.kept)) << test.typed;
        QTest::keyClick(editor, Qt::Key_Escape);
        FlushDeletes();
    }
    const QString longName(5000, QLatin1Char('n'));
    RunItemLineEdit* editor = DoubleClickRun();
    ASSERT_NE(editor, nullptr);
    editor->setText(longName + QStringLiteral(","));
    EXPECT_FALSE(editor->hasAcceptableInput());
}

// A changed name is one undoable rename of the run, in the tree and in the run; an unchanged or
// emptied name pushes nothing.
TEST_F(CalculationDelegateTest, RenamingARunIsOneUndoableStep)
{
    const QString old = mRun->GetName();
    const int before = StackCount();
    struct Case
    {
        QString typed;
        int pushed;
    };
    const QList<Case> cases
        = { { old, 0 }, { QString(), 0 }, { QStringLiteral("   "), 0 }, { QStringLiteral("Warm"), 1 } };
    for (const Case& test : cases) {
        const int start = StackCount();
        RunItemLineEdit* editor = DoubleClickRun();
        ASSERT_NE(editor, nullptr) << qPrintable(test.typed);
        editor->setText(test.typed);
        Finish(editor);
        EXPECT_EQ(StackCount(), start + test.pushed) << qPrintable(test.typed);
    }
    ASSERT_EQ(StackCount(), before + 1);
    EXPECT_EQ(mRun->GetName(), QStringLiteral("Warm"));
    EXPECT_EQ(mRunRow->text(0), QStringLiteral("Warm"));
    Undo();
    EXPECT_EQ(mRun->GetName(), old);
    EXPECT_EQ(mRunRow->text(0), old);
}

// Each of the tree's edit triggers opens the selector on a source row; opening and closing it without
// a change leaves column 0 and its tool tip as the selector's text.
TEST_F(CalculationDelegateTest, EveryEditTriggerOpensTheSelectorOnASourceRow)
{
    auto* row = static_cast<DataTreeWidgetItem*>(mSourceRow);
    const auto closeOpen = [&]() {
        DefaultUnitDataSelector* editor = OpenEditor<DefaultUnitDataSelector>();
        if (!editor)
            return QString();
        EXPECT_EQ(editor->GetAssociatedTreeItem(), row);
        EXPECT_FALSE(editor->GetNameEditMode());
        EXPECT_TRUE(editor->IsMeasurementSelectable());
        EXPECT_TRUE(editor->IsUnitSelectable());
        EXPECT_EQ(editor->GetEditPart(), ZDataSelector::NoPart);
        EXPECT_FALSE(editor->IsMultiLine()) << "the editor stays on its row's one line";
        EXPECT_FALSE(row->IsTextShown());
        const QString shown = editor->text();
        QTest::keyClick(editor, Qt::Key_Escape);
        FlushDeletes();
        EXPECT_TRUE(row->IsTextShown());
        EXPECT_EQ(row->text(0), shown);
        EXPECT_EQ(row->toolTip(0), shown);
        return shown;
    };
    // The editor takes the row selector's modes (the name is no hot part, no part active) but not its
    // wrapped layout.
    ZDataSelector* display = mCalculations->FindTreeItemEntry(mSourceRow);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->GetNameEditMode());
    EXPECT_TRUE(display->IsMultiLine());
    EXPECT_EQ(display->GetEditPart(), ZDataSelector::NoPart);
    // From a run row, whose change opens nothing.
    mCalculations->setCurrentItem(mRunRow);
    ASSERT_EQ(OpenEditor<DefaultUnitDataSelector>(), nullptr);
    mCalculations->setCurrentItem(mSourceRow);
    EXPECT_FALSE(closeOpen().isEmpty()) << "current-item change";

    mCalculations->setCurrentItem(mRunRow);
    QTest::mouseDClick(mCalculations->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(mSourceRow));
    EXPECT_FALSE(closeOpen().isEmpty()) << "double click";

    // A click on the selected row goes through the same edit request after the view's wait.
    EXPECT_EQ(mCalculations->editTriggers(),
        QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
            | QAbstractItemView::SelectedClicked);
}

// A selector closed with Escape opens again, each time, when its row, still current, is double-clicked
// as a user does: press, release, then the double click on the same row. (A lone double-click event
// with no press before it is taken by the tree for a press.)
TEST_F(CalculationDelegateTest, ASelectorClosedWithEscapeOpensAgainOnADoubleClick)
{
    mCalculations->setCurrentItem(mSourceRow);
    DefaultUnitDataSelector* editor = OpenEditor<DefaultUnitDataSelector>();
    ASSERT_NE(editor, nullptr);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(editor, Qt::Key_Escape);
        FlushDeletes();
        ASSERT_EQ(OpenEditor<DefaultUnitDataSelector>(), nullptr) << "round " << round;
        EXPECT_EQ(mCalculations->currentItem(), mSourceRow);
        QWidget* viewport = mCalculations->viewport();
        const QPoint at = Centre(mSourceRow);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(OpenEditor<DefaultUnitDataSelector>(), nullptr) << "a single click waits for a double";
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        editor = OpenEditor<DefaultUnitDataSelector>();
        ASSERT_NE(editor, nullptr) << "round " << round;
        EXPECT_EQ(editor->GetAssociatedTreeItem(), mSourceRow);
        EXPECT_TRUE(mSourceRow->isExpanded());
    }
    QTest::keyClick(editor, Qt::Key_Escape);
    FlushDeletes();
}

} // namespace
