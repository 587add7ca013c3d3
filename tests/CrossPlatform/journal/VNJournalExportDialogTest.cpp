#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournalExportDialog.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using VNJournalExportDialogTest = JournalFixture;

TEST_F(VNJournalExportDialogTest, TheNameRowStandsBelowTheFolderChooserAndIsReadBack)
{
    VNJournalExportDialog dialog(
        nullptr, ZResourceManager::GetString(19023), ZResourceManager::GetString(19024), true, mBase.path());
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(19023));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), ZResourceManager::GetString(10743));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), ZResourceManager::GetString(19027));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), ZResourceManager::GetString(5013));
    EXPECT_EQ(dialog.nameFilters(), QStringList({ ZResourceManager::GetString(10744) }));
    EXPECT_EQ(dialog.GetImageFormat(), QStringLiteral("png"));

    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("JournalExportNameLabel"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("JournalExportName"));
    auto* subFolder = dialog.findChild<QCheckBox*>(QStringLiteral("JournalExportSubFolder"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(subFolder, nullptr);
    const auto cellOf = [grid](QWidget* widget) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    const int lastRow = grid->rowCount() - 1;
    EXPECT_GT(lastRow, 0);
    EXPECT_EQ(cellOf(label), QPoint(0, lastRow));
    EXPECT_EQ(cellOf(name), QPoint(1, lastRow));
    EXPECT_EQ(cellOf(subFolder), QPoint(2, lastRow));
    EXPECT_EQ(label->text(), ZResourceManager::GetString(19025));
    EXPECT_EQ(name->text(), ZResourceManager::GetString(19024));
    EXPECT_EQ(subFolder->text(), ZResourceManager::GetString(19026));
    EXPECT_TRUE(subFolder->isChecked());

    // What the user changes is what the caller reads.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Lab 3"));
    subFolder->setChecked(false);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Lab 3"));
    EXPECT_FALSE(dialog.GetMakeSubFolder());
    // A name set by code is no user edit.
    name->setText(QStringLiteral("elsewhere"));
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Lab 3"));

    VNJournalExportDialog unticked(nullptr, QString(), QStringLiteral("x"), false, mBase.path());
    EXPECT_FALSE(unticked.findChild<QCheckBox*>(QStringLiteral("JournalExportSubFolder"))->isChecked());
    EXPECT_FALSE(unticked.GetMakeSubFolder());
    EXPECT_EQ(VNJournalExportDialog::MakeNameFilter(QStringLiteral("Web pages"), QStringLiteral("html")),
        QStringLiteral("Web pages (*.html)"));
}

} // namespace
