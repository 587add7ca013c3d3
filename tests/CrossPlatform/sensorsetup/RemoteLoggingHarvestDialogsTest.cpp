#include "CrossPlatform/hardwaresetup/RemoteDestinationItemModel.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingDestinationDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingImportWarningDialog.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RemoteLoggingHarvestDialogs : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts()); }

    static QList<QPushButton*> ImportButtons(QDialog& dialog)
    {
        return dialog.findChildren<QPushButton*>(QStringLiteral("RemoteLoggedDataImportButton"));
    }

    ScriptedAsker mAsker;
};

} // namespace

TEST_F(RemoteLoggingHarvestDialogs, TheImportWarningAnswersByItsButtonsAndTheEraseQuestion)
{
    enum Press { Download, Erase, Leave };
    const struct
    {
        Press mPress;
        ZAskButton::Enum mEraseAnswer;
        int mResult;
    } cases[] = {
        { Download, ZAskButton::NoButton, 1 },
        { Erase, ZAskButton::Yes, 2 },
        { Erase, ZAskButton::No, 0 },
        { Leave, ZAskButton::NoButton, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mPress));
        if (c.mEraseAnswer != ZAskButton::NoButton)
            mAsker.Answer(QStringLiteral("EraseLoggedData"), c.mEraseAnswer);
        RemoteLoggingImportWarningDialog dialog(QStringLiteral("Fri 1 Jan 2027"), nullptr);
        dialog.show();
        const QList<QPushButton*> buttons = ImportButtons(dialog);
        ASSERT_EQ(buttons.size(), 3);
        // A previous result must not leak into this one.
        dialog.setResult(-1);
        QTest::mouseClick(buttons.at(c.mPress), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), c.mResult);
        EXPECT_FALSE(dialog.isVisible());
    }
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("EraseLoggedData")).size(), 2);
    const ZAskRequest erase = mAsker.RequestsOf(QStringLiteral("EraseLoggedData")).first().mQuestion;
    EXPECT_EQ(erase.mButtons, ZAskButton::Yes | ZAskButton::No);
    EXPECT_EQ(erase.mText,
        ZResourceManager::GetString(13045) + QLatin1Char('\n') + ZResourceManager::GetString(13046));
}

TEST_F(RemoteLoggingHarvestDialogs, ClosingTheImportWarningLeavesTheDataAndTheTimeIsPlainText)
{
    const QString markup = QStringLiteral("<b>12:00</b>");
    RemoteLoggingImportWarningDialog dialog(markup, nullptr);
    dialog.show();
    dialog.setResult(-1);
    dialog.close();
    EXPECT_EQ(dialog.result(), 0);
    bool shown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().contains(markup))
            continue;
        shown = true;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), ZResourceManager::GetString(13053).arg(markup));
    }
    EXPECT_TRUE(shown);
}

TEST_F(RemoteLoggingHarvestDialogs, TheDestinationIsTheOpenExperimentUntilARowIsChosen)
{
    RemoteLoggingDestinationDialog dialog(nullptr);
    dialog.AddQuickStarts({ { 0, QStringLiteral("/q/one.vlm"), QString(), QStringLiteral("One") },
        { 1054, QStringLiteral("/q/two.vlm"), QString(), QStringLiteral("Two") } });
    dialog.show();
    RemoteDestinationItemModel& model = *dialog.GetModel();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), ZResourceManager::GetString(13539));
    EXPECT_EQ(qvariant_cast<DestinationType::Enum>(model.data(model.index(1), Qt::UserRole)),
        DestinationType::OpenFile);
    EXPECT_EQ(model.data(model.index(3), Qt::UserRole + 1).toString(), QStringLiteral("/q/two.vlm"));
    EXPECT_FALSE(model.data(model.index(3), Qt::UserRole + 2).isValid());
    EXPECT_FALSE(model.data(model.index(9), Qt::DisplayRole).isValid());
    EXPECT_FALSE(dialog.GetEraseCheckBox()->isChecked());

    // OK without a click: the open experiment, with the erase choice of the box.
    dialog.GetEraseCheckBox()->setChecked(true);
    dialog.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    RemoteDestinationEntry chosen = dialog.GetSelection();
    EXPECT_EQ(chosen.mType, DestinationType::CurrentExperiment);
    EXPECT_TRUE(chosen.mEraseLoggedData);
    EXPECT_TRUE(chosen.mPath.isEmpty());

    // A double click on a quick start accepts it with its file.
    dialog.show();
    dialog.setResult(QDialog::Rejected);
    QListView* list = dialog.GetListView();
    const QRect row = list->visualRect(model.index(2));
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    chosen = dialog.GetSelection();
    EXPECT_EQ(chosen.mType, DestinationType::QuickStart);
    EXPECT_EQ(chosen.mText, QStringLiteral("One"));
    EXPECT_EQ(chosen.mPath, QStringLiteral("/q/one.vlm"));
}

TEST_F(RemoteLoggingHarvestDialogs, TheRowShownChosenIsTheDestinationTakenByKeysAsByTheMouse)
{
    const struct
    {
        const char* mName;
        bool mKeys;
        int mRow;
        DestinationType::Enum mType;
    } cases[] = {
        { "down to the file by the arrow keys", true, 1, DestinationType::OpenFile },
        { "down to the quick start and back up by the keys", true, 2, DestinationType::QuickStart },
        { "the file by a click", false, 1, DestinationType::OpenFile },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        RemoteLoggingDestinationDialog dialog(nullptr);
        dialog.AddQuickStarts({ { 0, QStringLiteral("/q/one.vlm"), QString(), QStringLiteral("One") },
            { 0, QStringLiteral("/q/two.vlm"), QString(), QStringLiteral("Two") } });
        dialog.show();
        QListView* list = dialog.GetListView();
        // The open experiment is shown chosen from the start.
        ASSERT_EQ(list->selectionModel()->selectedRows(), QModelIndexList { dialog.GetModel()->index(0) });
        if (c.mKeys) {
            list->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            for (int i = 3; i > c.mRow; --i)
                QTest::keyClick(list, Qt::Key_Up);
        } else {
            const QRect row = list->visualRect(dialog.GetModel()->index(c.mRow));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        }
        ASSERT_EQ(
            list->selectionModel()->selectedRows(), QModelIndexList { dialog.GetModel()->index(c.mRow) });
        QTest::mouseClick(dialog.GetButtonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const RemoteDestinationEntry chosen = dialog.GetSelection();
        EXPECT_EQ(chosen.mType, c.mType);
        EXPECT_EQ(chosen.mText, dialog.GetModel()->data(dialog.GetModel()->index(c.mRow)).toString());
    }
}

TEST_F(RemoteLoggingHarvestDialogs, CancellingTheDestinationRejectsIt)
{
    RemoteLoggingDestinationDialog dialog(nullptr);
    dialog.show();
    dialog.GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetModel()->rowCount(), 2);
}
