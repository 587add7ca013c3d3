/*
 * Checks the program's information dialogs: the HTML viewer, the open source notices and the
 * modeless warning, together with the ReadTextFile helper. Page files are written to a temporary
 * folder and read back through the same functions the dialogs use. UrlRecorder catches links meant
 * for the desktop, and ScriptedAsker takes the notices dialog that would otherwise wait for a
 * user.
 */
#include "CrossPlatform/app/ReadTextFile.h"
#include "CrossPlatform/app/VelmarinHtmlViewerDialog.h"
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "CrossPlatform/app/VelmarinOpenSourceLicenseDialog.h"
#include "tests/CrossPlatform/app/dialogs/UrlRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Overwrites an existing file. The QFile is closed on return, so the bytes are on hand for the
// reader that follows. It returns void because ASSERT_TRUE needs that.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// (The system menu hint is asked off too, but this platform puts it back with the close button.)
TEST(InformationDialogs, ShareTheTitleBarWithoutHelpButtonOrSizeGrip)
{
    std::unique_ptr<QDialog> dialogs[] = { std::make_unique<VelmarinHtmlViewerDialog>(QStringLiteral("Page")),
        std::make_unique<VelmarinOpenSourceLicenseDialog>(),
        std::make_unique<VelmarinModelessWarningDialog>(QStringLiteral("Title"), QStringLiteral("Text")) };
    for (const auto& dialog : dialogs) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << dialog->metaObject()->className();
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint)) << dialog->metaObject()->className();
        EXPECT_FALSE(dialog->isSizeGripEnabled()) << dialog->metaObject()->className();
    }
}

TEST(InformationDialogs, LinkOpensOutsideTheProgramAndTheViewerStaysOpen)
{
    // Has to exist before the link is followed, or the address would go to the real desktop.
    UrlRecorder recorder;
    VelmarinHtmlViewerDialog viewer(QStringLiteral("What's New"));
    viewer.GetBrowser()->setHtml(QStringLiteral("<a href=\"https://example.org/notes\">notes</a>"));
    viewer.show();
    // The signal is raised directly, with no mouse click, so this tests the viewer's own handling
    // of a followed link.
    emit viewer.GetBrowser()->anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
    EXPECT_EQ(recorder.Urls(), QList<QUrl>({ QUrl(QStringLiteral("https://example.org/notes")) }));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.result(), 0);
    // The page is still the one set above: the browser did not go to the address itself.
    EXPECT_TRUE(viewer.GetBrowser()->toPlainText().contains(QStringLiteral("notes")));
}

TEST(InformationDialogs, PagesAreReadAsUtf8WithinTheirSizeCap)
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("WhatsNew_enu.html"));
    // C3 A9 is the UTF-8 form of one character, é. Read byte by byte it would come out as two.
    WriteFile(page, "<p>Caf\xC3\xA9</p>");
    const QString large = folder.filePath(QStringLiteral("large.html"));
    // The limit is inclusive: a file of exactly TextFileSizeLimit bytes is read whole, while one
    // byte more gives an empty text, not a shortened one.
    WriteFile(large, QByteArray(int(TextFileSizeLimit) + 1, 'x'));
    const QString exact = folder.filePath(QStringLiteral("exact.html"));
    WriteFile(exact, QByteArray(int(TextFileSizeLimit), 'x'));

    EXPECT_EQ(ReadTextFile(page), QStringLiteral("<p>Café</p>"));
    EXPECT_EQ(ReadTextFile(exact).size(), TextFileSizeLimit);
    EXPECT_EQ(ReadTextFile(large), QString());
    EXPECT_EQ(ReadTextFile(folder.filePath(QStringLiteral("missing.html"))), QString());

    VelmarinHtmlViewerDialog viewer(QStringLiteral("What's New"));
    viewer.LoadHtmlFile(page);
    EXPECT_EQ(viewer.GetBrowser()->toPlainText(), QStringLiteral("Café"));
    // A missing file empties the viewer, so the page loaded before does not stay on display.
    viewer.LoadHtmlFile(folder.filePath(QStringLiteral("missing.html")));
    EXPECT_TRUE(viewer.GetBrowser()->toPlainText().isEmpty());
}

TEST(InformationDialogs, NoticesJoinThePagesInNameOrderIgnoringCase)
{
    QTemporaryDir folder;
    EXPECT_EQ(VelmarinOpenSourceLicenseDialog::BuildNotices(folder.path()), QString());
    WriteFile(folder.filePath(QStringLiteral("b.html")), "second");
    WriteFile(folder.filePath(QStringLiteral("A.html")), "first");
    WriteFile(folder.filePath(QStringLiteral("c.txt")), "not a page");
    EXPECT_EQ(VelmarinOpenSourceLicenseDialog::BuildNotices(folder.path()), QStringLiteral("first<P>second"));
    // Sorted by character code, C.html would come before b.html and give first<P><P>second.
    // Ignoring case it comes last, and though empty it still gets its separator. The text file
    // c.txt stays out in both results.
    WriteFile(folder.filePath(QStringLiteral("C.html")), "");
    EXPECT_EQ(
        VelmarinOpenSourceLicenseDialog::BuildNotices(folder.path()), QStringLiteral("first<P>second<P>"));
}

TEST(InformationDialogs, NoticesRunThroughTheAsker)
{
    ScriptedAsker asker;
    bool ran = false;
    // The handler gets the dialog in place of a user, so ShowOpenSourceNotices returns without
    // anyone closing it.
    asker.AnswerDialog(QStringLiteral("OpenSourceLicenseDialog"), [&ran](QDialog& dialog) {
        ran = true;
        EXPECT_EQ(dialog.size(), QSize(480, 320));
        return int(QDialog::Accepted);
    });
    ShowOpenSourceNotices(nullptr);
    EXPECT_TRUE(ran);
}

TEST(InformationDialogs, ModelessWarningIsReusedAndShowsItsTextPlain)
{
    // Declared before the warning so that it is destroyed after it; a parent that went first would
    // try to delete a child that lives on the stack.
    QWidget owner;
    VelmarinModelessWarningDialog warning(QStringLiteral("Interface"), QStringLiteral("First"), &owner);
    EXPECT_FALSE(warning.isModal());
    warning.show();
    warning.SetTitleAndText(QStringLiteral("Sensor"), QStringLiteral("<b>RQ940</b> lost"));
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("Sensor"));
    EXPECT_EQ(warning.GetText(), QStringLiteral("<b>RQ940</b> lost"));
    const QList<QLabel*> labels = warning.findChildren<QLabel*>();
    int plainLabels = 0;
    // Counts labels that hold the exact text and are set to plain text. In a label that detects
    // rich text, the <b> tags would vanish and the word would turn bold.
    for (QLabel* label : labels)
        plainLabels += label->text() == warning.GetText() && label->textFormat() == Qt::PlainText ? 1 : 0;
    EXPECT_EQ(plainLabels, 1);
    EXPECT_EQ(owner.findChildren<VelmarinModelessWarningDialog*>().size(), 1);
    // Accepting only hides the warning, which can then be shown again; as a stack object it must
    // not delete itself on closing.
    warning.accept();
    EXPECT_FALSE(warning.isVisible());
}

} // namespace
