/*
 * Exercises the add-in chooser: reading its XML index, offering categories that suit the connected
 * interfaces, and turning the chosen entry into the answer for the page. Tests write an index into
 * a temporary folder and either inspect a dialog directly or let the tool open one, which a
 * scripted asker then operates and closes. The folder is registered in the application's path
 * table, so it must be in place before the tool is asked. The block file chooser is tested with
 * the same asker.
 */
#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/codetool/OrvikAddInDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The add-ins folder lies beside the test program, as the program's own does, so that the folder
// table can name it.
class OrvikAddInDialogTest : public CodeToolHardwareFixture
{
protected:
    void SetUp() override
    {
        CodeToolHardwareFixture::SetUp();
        mFolder = std::make_unique<QTemporaryDir>(
            QCoreApplication::applicationDirPath() + QStringLiteral("/addins-XXXXXX"));
        ASSERT_TRUE(mFolder->isValid());
        mPath = mFolder->path() + QLatin1Char('/');
        // The table takes a name relative to the program's folder, so the last part of the path is
        // passed, with a closing slash.
        GetApplicationPaths().SetFolderBesideProgram(
            ApplicationPaths::CodeAddIns, QFileInfo(mFolder->path()).fileName() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // The path table is shared by the whole test program, so the usual folder is put back
        // before the temporary one is deleted.
        GetApplicationPaths().SetFolderBesideProgram(
            ApplicationPaths::CodeAddIns, QStringLiteral("Resources/CodeAddIns/"));
        mFolder.reset();
        CodeToolHardwareFixture::TearDown();
    }
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(mPath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        // The file is closed when the function returns, so its bytes are on disk before a dialog
        // reads them.
        file.write(bytes);
    }
    void WriteIndex(const QByteArray& bytes) { WriteFile(QStringLiteral("codeIndex.xml"), bytes); }
    static QStringList Titles(const QListWidget& list)
    {
        QStringList titles;
        for (int i = 0; i < list.count(); ++i)
            titles << list.item(i)->text();
        return titles;
    }
    static QStringList Categories(const QComboBox& combo)
    {
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        return names;
    }
    static bool OkEnabled(const OrvikAddInDialog& dialog)
    {
        return dialog.GetButtonBox()->button(QDialogButtonBox::Ok)->isEnabled();
    }
    // Selecting an item from code does not emit itemClicked, so the signal is sent by hand after
    // the selection, in the order a real click would give.
    static void Click(OrvikAddInDialog& dialog, int row)
    {
        QListWidgetItem* item = dialog.GetItemList()->item(row);
        dialog.GetItemList()->setCurrentItem(item);
        emit dialog.GetItemList()->itemClicked(item);
    }
    // Likewise, setCurrentIndex does not emit activated, which Qt reserves for a choice made by
    // the user.
    static void Choose(OrvikAddInDialog& dialog, int comboIndex)
    {
        dialog.GetCategoryCombo()->setCurrentIndex(comboIndex);
        emit dialog.GetCategoryCombo()->activated(comboIndex);
    }

    std::unique_ptr<QTemporaryDir> mFolder;
    QString mPath;
};

// The first category requires interface type 1057, the fixture's ActuvoType. Markup in the second
// one's entries checks that titles and descriptions are shown as plain characters, and
// \"sub/tally.nbkx\" is an entry in a subfolder.
const QByteArray ThreeCategories = R"(<?xml version="1.0"?>
<CodeLibrary>
  <Category Index="1" Name="Board" InterfaceReq="1057"><AddIn FileName="board.nbkx" Name="Drive"/></Category>
  <Category Index="2" Name="Counting">
    <AddIn FileName="count.nbkx" Name="Count up" Desc="Counts to ten."/>
    <AddIn FileName="sub/tally.nbkx" Name="&lt;b&gt;Tally&lt;/b&gt;" Desc="&lt;i&gt;Keeps&lt;/i&gt; a tally."/>
  </Category>
  <Category Index="3" Name="Timing"><AddIn FileName="wait.nbkx" Name="Wait"/></Category>
</CodeLibrary>
)";

} // namespace

TEST_F(OrvikAddInDialogTest, CategoriesNeedTheirInterfaceAndItemsFollowTheChoice)
{
    WriteIndex(ThreeCategories);
    OrvikAddInDialog dialog(mPath, nullptr);
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(OrvikAddInDialog::TitleText));
    // No board is connected, so \"Board\" is left out and \"Counting\" becomes entry 0, with its
    // items listed without any choice being made.
    EXPECT_EQ(Categories(*dialog.GetCategoryCombo()), QStringList({ "Counting", "Timing" }));
    EXPECT_EQ(Titles(*dialog.GetItemList()), QStringList({ "Count up", "<b>Tally</b>" }));
    EXPECT_EQ(dialog.GetItemList()->item(0)->data(OrvikAddInDialog::PathRole).toString(),
        mPath + QStringLiteral("count.nbkx"));
    EXPECT_FALSE(OkEnabled(dialog));

    Click(dialog, 1);
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_EQ(dialog.GetDescriptionLabel()->text(), QStringLiteral("<i>Keeps</i> a tally."));
    EXPECT_EQ(dialog.GetDescriptionLabel()->textFormat(), Qt::PlainText);

    // Entry 1 is \"Timing\" here. Changing category drops the selection, so OK is disabled again
    // and the description returns to a single space.
    Choose(dialog, 1);
    EXPECT_EQ(Titles(*dialog.GetItemList()), QStringList({ "Wait" }));
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_EQ(dialog.GetDescriptionLabel()->text(), QStringLiteral(" "));

    // With the board present its category is offered first.
    AddBoard(QStringLiteral("Actuvo"), ActuvoType);
    // A new dialog is made after the board has joined the hub, so that its categories are worked
    // out with the board present.
    OrvikAddInDialog withBoard(mPath, nullptr);
    EXPECT_EQ(Categories(*withBoard.GetCategoryCombo()), QStringList({ "Board", "Counting", "Timing" }));
    EXPECT_EQ(Titles(*withBoard.GetItemList()), QStringList({ "Drive" }));
}

TEST_F(OrvikAddInDialogTest, IndexEntriesAreReadDefensively)
{
    // Categories of one index (a missing or non-numeric number reads 0) list together; files outside
    // the folder are not listed; a text id the table lacks falls back to the name.
    WriteIndex(R"(<root>
  <Category Index="x" Name="First" CategoryID="99999"><AddIn FileName="a.nbkx" Name="A"/>
    <AddIn FileName="../outside.nbkx" Name="Outside"/><AddIn FileName="/etc/passwd" Name="Absolute"/></Category>
  <Category Index="5" Name="Second" InterfaceReq="many"><AddIn FileName="b.nbkx" Name="B"/></Category>
  <Category Name="Third"><AddIn FileName="c.nbkx" Name="C" TitleID="42192"/></Category>
</root>)");
    OrvikAddInDialog dialog(mPath, nullptr);
    // "many" reads as type 0, which no interface has.
    EXPECT_EQ(Categories(*dialog.GetCategoryCombo()), QStringList({ "First", "Third" }));
    // \"First\" (index \"x\") and \"Third\" (no index) both read as 0, so the first category lists
    // the items of both. \"C\" appears under the text of its TitleID, while the unknown CategoryID
    // leaves \"First\" with its own name.
    EXPECT_EQ(Titles(*dialog.GetItemList()),
        QStringList({ "A", ZResourceManager::GetString(OrvikAddInDialog::TitleText) }));
}

TEST_F(OrvikAddInDialogTest, AHugeIndexIsCutToTheListsBounds)
{
    QByteArray index = "<root><Category Index=\"1\" Name=\"Many\">";
    // Ten entries more than the limit, so a list cut one too early or too late would miss the
    // exact count below.
    for (int i = 0; i < OrvikAddInDialog::MaxAddIns + 10; ++i)
        index += "<AddIn FileName=\"f" + QByteArray::number(i) + ".nbkx\" Name=\"n\"/>";
    index += "</Category></root>";
    WriteIndex(index);
    OrvikAddInDialog dialog(mPath, nullptr);
    EXPECT_EQ(dialog.GetItemList()->count(), OrvikAddInDialog::MaxAddIns);
    EXPECT_FALSE(OkEnabled(dialog));
}

TEST_F(OrvikAddInDialogTest, BrokenOrMissingIndexShowsAnEmptyDialogThatChoosesNothing)
{
    for (const QByteArray& index : { QByteArray(), QByteArray("<root><Category Index=\"1\"") }) {
        SCOPED_TRACE(index.toStdString());
        // The file of an earlier pass is removed first. The empty case then writes nothing and
        // stands for a missing index; the other is XML that breaks off inside a tag.
        QFile::remove(mPath + QStringLiteral("codeIndex.xml"));
        if (!index.isEmpty())
            WriteIndex(index);
        ScriptedAsker asker;
        asker.AnswerDialog(QStringLiteral("CodeAddIns"), [](QDialog& shown) {
            auto& dialog = static_cast<OrvikAddInDialog&>(shown);
            EXPECT_EQ(dialog.GetCategoryCombo()->count(), 0);
            EXPECT_EQ(dialog.GetItemList()->count(), 0);
            // With nothing to list, OK is enabled and accepting the dialog still gives an empty
            // choice.
            EXPECT_TRUE(OkEnabled(dialog));
            return int(QDialog::Accepted);
        });
        const QStringList chosen = mTool->ChooseCodeAddInFiles();
        EXPECT_TRUE(chosen.isEmpty());
        const QJsonObject answer = SenseAndControlTool::BuildCodeAddInsAnswer(chosen);
        // An empty choice answers false and carries no \"selectionReady\" key, unlike the answer
        // for chosen files.
        EXPECT_EQ(answer, QJsonObject({ { "result", false }, { "CodeAddIns", QJsonArray() } }));
    }
}

TEST_F(OrvikAddInDialogTest, ChosenAddInIsAnsweredByItsPathWhenItExists)
{
    WriteIndex(ThreeCategories);
    WriteFile(QStringLiteral("wait.nbkx"), "<orvik-exported-code/>");
    // Without a board, category 0 is \"Counting\" and 1 is \"Timing\". Of the listed files only
    // wait.nbkx is written, so accepting \"Count up\" must give nothing.
    const struct
    {
        int mCategory;
        int mRow;
        bool mDoubleClick;
        bool mAccept;
        const char* mFile;
    } cases[] = {
        { 1, 0, true, false, "wait.nbkx" },
        { 1, 0, false, true, "wait.nbkx" },
        { 1, 0, false, false, nullptr },
        // Listed, but its file is missing.
        { 0, 0, false, true, nullptr },
    };
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: category 1 by double click gives
        // 110, and category 1 accepted with OK gives 101.
        SCOPED_TRACE(c.mCategory * 100 + c.mDoubleClick * 10 + c.mAccept);
        ScriptedAsker asker;
        asker.AnswerDialog(QStringLiteral("CodeAddIns"), [&](QDialog& shown) {
            auto& dialog = static_cast<OrvikAddInDialog&>(shown);
            // Category 0 is already selected when the dialog opens.
            if (c.mCategory != 0)
                Choose(dialog, c.mCategory);
            Click(dialog, c.mRow);
            if (c.mDoubleClick) {
                emit dialog.GetItemList()->itemDoubleClicked(dialog.GetItemList()->item(c.mRow));
                // The dialog's own result is returned, so the case passes only if the double click
                // itself accepted the dialog; mAccept plays no part here.
                return dialog.result();
            }
            return int(c.mAccept ? QDialog::Accepted : QDialog::Rejected);
        });
        const QStringList chosen = mTool->ChooseCodeAddInFiles();
        const QStringList expected
            = c.mFile ? QStringList { mPath + QString::fromLatin1(c.mFile) } : QStringList();
        EXPECT_EQ(chosen, expected);
    }
}

TEST(CodeAddInsAnswer, PathsGoIntoOneCategoryOfIndexZero)
{
    // Needs no fixture, since the answer is built by a static function from the paths alone. The
    // paths are not checked for existence here: neither file is created.
    const QJsonObject answer = SenseAndControlTool::BuildCodeAddInsAnswer(
        { QStringLiteral("/a/x.nbkx"), QStringLiteral("/b/y.nbkx") });
    const QJsonObject expected { { "result", true }, { "selectionReady", true },
        { "CodeAddIns",
            QJsonArray { QJsonObject { { "CategoryIndex", 0 },
                { "CategoryItems",
                    QJsonArray { QJsonObject { { "FileName", "/a/x.nbkx" } },
                        QJsonObject { { "FileName", "/b/y.nbkx" } } } } } } } };
    EXPECT_EQ(answer, expected);
}

TEST_F(OrvikAddInDialogTest, ShippedIndexOffersItsAddInsAndTheirFilesExist)
{
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/CodeAddIns/");
    OrvikAddInDialog dialog(shipped, nullptr);
    ASSERT_GE(dialog.GetCategoryCombo()->count(), 1);
    ASSERT_GE(dialog.GetItemList()->count(), 1);
    // Walks the items of the category that is selected on opening; the other categories are not
    // visited.
    for (int i = 0; i < dialog.GetItemList()->count(); ++i) {
        const QString path = dialog.GetItemList()->item(i)->data(OrvikAddInDialog::PathRole).toString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        // Starts at -1, so the 0 expected below must have been written by the version check.
        int status = -1;
        QString version;
        BlocklyXMLExportImportHelper::IsFileVersionNewer(path, status, version);
        EXPECT_EQ(status, 0) << path.toStdString();
    }
}

TEST_F(OrvikAddInDialogTest, BlocksFileChooserStartsInTheBlockFolder)
{
    GetApplicationPaths().SetCodeExportDocumentsPath(mFolder->path());
    ScriptedAsker asker;
    // Two answers are queued under one name and used in order: a path for the first call, and an
    // empty one, as from a cancelled dialog, for the second.
    asker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), QStringLiteral("/x/saved.nbkx"));
    asker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), QString());
    EXPECT_EQ(mTool->ChooseBlocksFile(true), QStringLiteral("/x/saved.nbkx"));
    EXPECT_EQ(mTool->ChooseBlocksFile(false), QString());
    const QList<ScriptedAsker::Request> requests = asker.RequestsOf(QStringLiteral("CodeChooseBlocksFile"));
    ASSERT_EQ(requests.size(), 2);
    // True asks for a file to save to and false for one to open; both requests must share the
    // start folder and the filter.
    EXPECT_EQ(requests[0].mKind, ScriptedAsker::Kind::SaveFile);
    EXPECT_EQ(
        requests[0].mFile.mTitle, ZResourceManager::GetString(SenseAndControlTool::SaveBlocksCaptionText));
    EXPECT_EQ(requests[1].mKind, ScriptedAsker::Kind::OpenFile);
    EXPECT_EQ(
        requests[1].mFile.mTitle, ZResourceManager::GetString(SenseAndControlTool::OpenBlocksCaptionText));
    for (const ScriptedAsker::Request& request : requests) {
        EXPECT_EQ(request.mFile.mStart, mFolder->path());
        EXPECT_EQ(request.mFile.mFilter, QStringLiteral("*.nbkx"));
    }
}
