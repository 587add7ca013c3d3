/*
 * Checks a proxy model that rewrites the size and date columns of a QFileSystemModel in a given
 * locale and passes the names through. The fixture fills a temporary folder and waits until the
 * file system model has listed it, because that model reads folders in the background. The test
 * then puts a new proxy over the same model for each locale and compares cells found by entry
 * name.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/FileDialogLanguageModel.h"

#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A folder of a 34-byte file, a 4000-byte file and a folder, listed as Qt's file dialog lists it.
class FileDialogLanguageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        Write(QStringLiteral("small.txt"), 34);
        Write(QStringLiteral("large.txt"), 4000);
        ASSERT_TRUE(QDir(mFolder.path()).mkdir(QStringLiteral("inner")));
        // Connected before setRootPath starts the listing, so the signal cannot be missed.
        QSignalSpy loaded(&mFiles, &QFileSystemModel::directoryLoaded);
        mRoot = mFiles.setRootPath(mFolder.path());
        // wait() sees only signals that arrive from now on; a listing that finished earlier is
        // recognised by its three rows. The next line waits for the rows themselves, as the tests
        // look entries up by them.
        ASSERT_TRUE(loaded.wait(2000) || mFiles.rowCount(mRoot) == 3);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mFiles.rowCount(mRoot) == 3; }, 2000));
    }
    void Write(const QString& name, int bytes)
    {
        QFile file(mFolder.filePath(name));
        // A failed assertion leaves only this helper, not SetUp; the missing file then shows up as
        // a row count below 3.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    // What the list shows in the column for the entry of that name.
    static QString Shown(
        const QAbstractItemModel& model, const QModelIndex& root, const QString& name, int column)
    {
        // Looks the row up by the name in column 0, so the tests do not depend on the sort order.
        for (int row = 0; row < model.rowCount(root); ++row) {
            if (model.index(row, 0, root).data().toString() == name)
                return model.index(row, column, root).data().toString();
        }
        return QStringLiteral("(no entry)");
    }

    QTemporaryDir mFolder;
    QFileSystemModel mFiles;
    QModelIndex mRoot;
};

TEST_F(FileDialogLanguageModelTest, SizesAndDatesAreWrittenInTheProgramsLanguage)
{
    // 34 bytes stay below 1024 and are written as bytes; 4000 / 1024 = 3.906, written with two
    // decimals as 3.91, or 3,91 with the German comma.
    const struct
    {
        const char* mLocale;
        const char* mSmall;
        const char* mLarge;
    } cases[] = { { "de_DE", "34 Bytes", "3,91 KiB" }, { "en_US", "34 bytes", "3.91 KiB" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLocale);
        const QLocale locale(QString::fromLatin1(c.mLocale));
        FileDialogLanguageModel list(locale, nullptr);
        list.setSourceModel(&mFiles);
        // An index belongs to the model that made it, so the folder's index has to be mapped
        // before the proxy can be asked for its rows.
        const QModelIndex root = list.mapFromSource(mRoot);
        EXPECT_EQ(Shown(list, root, QStringLiteral("small.txt"), FileDialogLanguageModel::SizeColumn),
            QString::fromUtf8(c.mSmall));
        EXPECT_EQ(Shown(list, root, QStringLiteral("large.txt"), FileDialogLanguageModel::SizeColumn),
            QString::fromUtf8(c.mLarge));
        // A folder keeps Qt's own empty size; a date is the locale's short form of the file's time.
        EXPECT_EQ(Shown(list, root, QStringLiteral("inner"), FileDialogLanguageModel::SizeColumn),
            Shown(mFiles, mRoot, QStringLiteral("inner"), FileDialogLanguageModel::SizeColumn));
        const QDateTime modified = QFileInfo(mFolder.filePath(QStringLiteral("small.txt"))).lastModified();
        EXPECT_EQ(Shown(list, root, QStringLiteral("small.txt"), FileDialogLanguageModel::DateColumn),
            locale.toString(modified, QLocale::ShortFormat));
        // The names are Qt's.
        EXPECT_EQ(Shown(list, root, QStringLiteral("large.txt"), 0), QStringLiteral("large.txt"));
    }
}

} // namespace
