/*
 * Checks the export dialog in two ways: its extra row of name field and tick box, with the values
 * read back from it, and a whole run by keyboard and mouse. The first test never shows the dialog
 * and works on its widgets directly. The second has to show and activate it, since typing needs
 * the focus. Widgets are found by object name, so these names are a contract between the dialog
 * and the tests.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournalExportDialog.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using VNJournalExportDialogTest = JournalFixture;

TEST_F(VNJournalExportDialogTest, TheNameRowStandsBelowTheFolderChooserAndIsReadBack)
{
    VNJournalExportDialog dialog(
        nullptr, ZResourceManager::GetString(19023), ZResourceManager::GetString(19024), true, mBase.path());
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(19023));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    // The grid layout and the child widgets searched for below exist only in Qt's own dialog, not
    // in a native one.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), ZResourceManager::GetString(10743));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), ZResourceManager::GetString(19027));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), ZResourceManager::GetString(5013));
    EXPECT_EQ(dialog.nameFilters(), QStringList({ ZResourceManager::GetString(10744) }));
    EXPECT_EQ(dialog.GetImageFormat(), QStringLiteral("png"));

    // The cast gives null if the layout is not a grid, and the ASSERT then stops the test before
    // the pointer is used.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("JournalExportNameLabel"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("JournalExportName"));
    auto* subFolder = dialog.findChild<QCheckBox*>(QStringLiteral("JournalExportSubFolder"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(subFolder, nullptr);
    // Returns the column as x and the row as y. A widget that is not in the grid keeps the
    // starting values and gives (-1, -1), which matches no expected cell.
    const auto cellOf = [grid](QWidget* widget) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    // Taken from the grid itself, so the test does not depend on how many rows Qt's chooser uses
    // above.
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
    // The old name is selected, so the typing replaces it instead of adding to it.
    QTest::keyClicks(name, QStringLiteral("Lab 3"));
    subFolder->setChecked(false);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Lab 3"));
    EXPECT_FALSE(dialog.GetMakeSubFolder());
    // A name set by code is no user edit.
    name->setText(QStringLiteral("elsewhere"));
    // QLineEdit sends textEdited for typing but only textChanged for setText, so the field can
    // show one name while GetName() still returns the last typed one.
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Lab 3"));

    VNJournalExportDialog unticked(nullptr, QString(), QStringLiteral("x"), false, mBase.path());
    EXPECT_FALSE(unticked.findChild<QCheckBox*>(QStringLiteral("JournalExportSubFolder"))->isChecked());
    EXPECT_FALSE(unticked.GetMakeSubFolder());
    EXPECT_EQ(VNJournalExportDialog::MakeNameFilter(QStringLiteral("Web pages"), QStringLiteral("html")),
        QStringLiteral("Web pages (*.html)"));
}

} // namespace

namespace {

// A person types the folder into the chooser's name field and presses Export once: the dialog is
// done with that folder.
TEST_F(VNJournalExportDialogTest, TheFirstExportWithATypedFolderChoosesIt)
{
    const QString folder = mBase.filePath(QStringLiteral("Class 7b"));
    // The folder must exist, because a QFileDialog in Directory mode accepts only an existing one.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Starts in the home folder, so the expected result can only come from the typed path.
    VNJournalExportDialog dialog(nullptr, ZResourceManager::GetString(19023),
        ZResourceManager::GetString(19024), true, QDir::homePath());
    // Uses show() and not exec(), which would block here until the dialog closed.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
    // This name and "buttonBox" further down are given by Qt's own file dialog, not by the journal
    // code.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, folder);
    // Lets events queued by the typing run first, so that a late popup would be seen by the check.
    QCoreApplication::processEvents();
    // No list of completions pops up over the dialog: a popup takes the next click for itself, so
    // the first Export would only close it.
    QCompleter* completer = field->completer();
    // Passes without a completer, without a popup or with a hidden one; the order of the tests
    // keeps null pointers from being used.
    EXPECT_TRUE(!completer || !completer->popup() || !completer->popup()->isVisible());
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    // Qt's dialog has an Open or a Save button depending on its accept mode, and button() returns
    // null for the one it lacks.
    QPushButton* accept = box->button(QDialogButtonBox::Open) ? box->button(QDialogButtonBox::Open)
                                                              : box->button(QDialogButtonBox::Save);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->text(), ZResourceManager::GetString(19027));
    // A disabled button would ignore the click, and the checks after it would fail for a
    // misleading reason.
    ASSERT_TRUE(accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
    // The click is handled before mouseClick returns, so the dialog must already be closed, with
    // the typed folder as its only selection.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.selectedFiles(), QStringList { folder });
}

} // namespace
