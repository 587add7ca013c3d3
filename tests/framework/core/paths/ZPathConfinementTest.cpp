/*
 * Checks the two stages that turn a stored path into a file path: CleanRelativePath works on the
 * text alone, and Resolve joins the result to a folder and looks at the disk for links. Both
 * report a refusal as an empty string.
 */
#include "framework/core/paths/ZPathConfinement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct StoredPathCase
{
    const char* stored;
    const char* cleaned; // empty: refused
};

// A parent step is refused even where the path would stay inside, as in "data/../x.tmp", but dots
// within a name are ordinary characters. Paths that name no file at all, such as "." or "./", are
// refused like absolute ones.
const StoredPathCase StoredPathCases[] = {
    { "data\\Z_1_1.tmp", "data/Z_1_1.tmp" },
    { "data/Z_1_1.tmp", "data/Z_1_1.tmp" },
    { "Z_1_1.tmp", "Z_1_1.tmp" },
    { ".\\images\\\\pic.png", "images/pic.png" },
    { "images/a..b.png", "images/a..b.png" },
    { "...", "..." },
    { "..\\x.tmp", "" },
    { "data\\..\\..\\x.tmp", "" },
    { "data/../x.tmp", "" },
    { "..", "" },
    { "/etc/passwd", "" },
    { "\\etc\\passwd", "" },
    { "\\\\server\\share\\x", "" },
    { "C:\\x", "" },
    { "c:x", "" },
    { "", "" },
    { ".", "" },
    { "./", "" },
};

} // namespace

TEST(ZPathConfinement, StoredPathsAreCleanedOrRefused)
{
    for (const StoredPathCase& c : StoredPathCases) {
        EXPECT_EQ(
            ZPathConfinement::CleanRelativePath(QString::fromUtf8(c.stored)), QString::fromUtf8(c.cleaned))
            << "stored path: " << c.stored;
    }
    // The null character is appended as a QChar because a C string, as used in the table, would
    // end at it.
    QString withNul = QStringLiteral("data/x");
    withNul.append(QChar(0)).append(QStringLiteral("y"));
    EXPECT_TRUE(ZPathConfinement::CleanRelativePath(withNul).isEmpty());
}

TEST(ZPathConfinement, ResolvesInsideFolderAndRefusesLinksOnTheWay)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    ASSERT_TRUE(root.isValid() && outside.isValid());
    QDir(root.path()).mkdir("data");
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath("linked")));
    // The link's target is never created. A check that follows links would report that nothing
    // exists here, so the link itself has to be detected.
    ASSERT_TRUE(QFile::link(outside.filePath("secret"), root.filePath("data/dangling")));

    EXPECT_EQ(ZPathConfinement::Resolve(root.path(), "data\\Z_1_1.tmp"), root.path() + "/data/Z_1_1.tmp");
    // Parts that don't exist yet are accepted, which lets a caller resolve the path of a file it
    // is about to create.
    EXPECT_EQ(ZPathConfinement::Resolve(root.path(), "new/sub/file"), root.path() + "/new/sub/file");
    EXPECT_TRUE(ZPathConfinement::Resolve(root.path(), "linked\\file").isEmpty());
    EXPECT_TRUE(ZPathConfinement::Resolve(root.path(), "data/dangling").isEmpty());
    EXPECT_TRUE(ZPathConfinement::Resolve(root.path(), "..\\x.tmp").isEmpty());
    // Without a base folder there is nothing to stay inside, so even a harmless relative path is
    // refused.
    EXPECT_TRUE(ZPathConfinement::Resolve(QString(), "data/x").isEmpty());
}
