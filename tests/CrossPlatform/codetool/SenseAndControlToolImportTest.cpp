#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A block file's conversion for the page: its questions, its page calls and its remembered folder.
class SenseAndControlToolImportTest : public CodeToolHardwareFixture
{
protected:
    void SetUp() override
    {
        CodeToolHardwareFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        GetApplicationPaths().SetCodeExportDocumentsPath(StartFolder);
    }
    QString Write(const QString& name, const QString& text)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    QString Convert(const QString& path, bool fromLibrary, const QString& workspace = QString())
    {
        return mTool->ConvertImportedBlocks(path, workspace, QString(), fromLibrary, QRect(0, 0, 400, 300));
    }
    QStringList PageCalls() const
    {
        QStringList calls;
        for (const QString& script : mHost->Scripts()) {
            if (script.startsWith(QLatin1String("app.onResolveInvalidMeasurements(")))
                calls << script;
        }
        return calls;
    }
    static QString Remembered() { return GetApplicationPaths().GetCodeExportDocumentsPath(); }

    static QString File(const QString& version, const QString& body, const QString& tail = QString())
    {
        return QStringLiteral("<orvik-exported-code version=\"%1\"><xml>%2</xml>%3</orvik-exported-code>")
            .arg(version, body, tail);
    }

    const QString StartFolder = QStringLiteral("/start/folder");
    QTemporaryDir mFolder;
};

const QString CountBlock = QStringLiteral("<block type=\"math_number\" id=\"n1\" x=\"10\" y=\"10\">"
                                          "<field name=\"NUM\">1</field></block>");

} // namespace

TEST_F(SenseAndControlToolImportTest, InvalidMeasurementsAreToldToThePageInTheHelpersOrderAndShownOnce)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QString body
        = QStringLiteral("<block type=\"m\" id=\"b1\" x=\"0\" y=\"0\"><field name=\"Measurement "
                         "Name\">%1</field></block><block type=\"m\" id=\"b2\"><field "
                         "name=\"Measurement Name\">%2</field></block><block type=\"m\" "
                         "id=\"b3\"><field name=\"Measurement Name\">%1</field></block>")
              .arg(second.toString(), first.toString());
    const QString path = Write(QStringLiteral("m.nbkx"),
        File(QStringLiteral("1.1"), body,
            QStringLiteral("<hardware-descriptor><InvalidMeas EUID=\"%1\"/><InvalidMeas EUID=\"%2\"/>"
                           "</hardware-descriptor>")
                .arg(first.toString(), second.toString())));
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CodeImportInvalidMeasurements"), ZAskButton::Ok);

    const QString xml = Convert(path, false);
    EXPECT_FALSE(xml.isEmpty());
    EXPECT_FALSE(xml.contains(first.toString()));
    EXPECT_EQ(PageCalls(),
        QStringList({ QStringLiteral("app.onResolveInvalidMeasurements({EUID:\"%1\", blockIds: [\"b2\"] })")
                          .arg(first.toString()),
            QStringLiteral("app.onResolveInvalidMeasurements({EUID:\"%1\", blockIds: [\"b1\",\"b3\"] })")
                .arg(second.toString()) }));
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("onResolveInvalidMeasurements")).size(), 2);
    const QList<ScriptedAsker::Request> boxes
        = asker.RequestsOf(QStringLiteral("CodeImportInvalidMeasurements"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().mTitle, ZResourceManager::GetString(SenseAndControlTool::OpenBlocksCaptionText));
    EXPECT_EQ(boxes.first().mText,
        ZResourceManager::GetString(42122) + QLatin1Char(' ') + ZResourceManager::GetString(42123)
            + QLatin1Char(' ') + ZResourceManager::GetString(42141));
    EXPECT_EQ(Remembered(), mFolder.path());
}

TEST_F(SenseAndControlToolImportTest, RenamedNamesAreListedOnePerLineAndEachImportStartsAfresh)
{
    ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
        QStringLiteral("Data"), 1, 1, 1, QUuid::createUuid());
    const QString outputs = QStringLiteral(
        "<numeric-code-outputs><CodeOutput EUID=\"%1\"><DataSource DataMeasSourceType=\"1013\" "
        "LongName=\"Data\"/></CodeOutput></numeric-code-outputs>");
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CodeImportRenamed"), ZAskButton::Ok);
    asker.Answer(QStringLiteral("CodeImportRenamed"), ZAskButton::Ok);
    for (const QString& expectedNew : { QStringLiteral("Data2"), QStringLiteral("Data3") }) {
        const QString path = Write(QStringLiteral("r.nbkx"),
            File(QStringLiteral("1.1"), CountBlock, outputs.arg(QUuid::createUuid().toString())));
        EXPECT_FALSE(Convert(path, true).isEmpty());
        EXPECT_EQ(mTool->GetImportOldNames(), QStringList({ "Data" }));
        EXPECT_EQ(mTool->GetImportNewNames(), QStringList({ expectedNew }));
        EXPECT_EQ(asker.Requests().last().mText,
            ZResourceManager::GetString(SenseAndControlTool::ImportRenamedText) + QStringLiteral("\n\n\t")
                + ZResourceManager::GetString(SenseAndControlTool::ImportRenamedLineText)
                      .replace(QStringLiteral("%1"), QStringLiteral("Data"))
                      .replace(QStringLiteral("%2"), expectedNew));
    }
    // The code library's files leave the block folder alone.
    EXPECT_EQ(Remembered(), StartFolder);
}

TEST_F(SenseAndControlToolImportTest, NothingHappensWithoutAFileAndACancelStillRemembersTheFolder)
{
    mTool->OnHardwareMatcherRename(QStringLiteral("kept"), QStringLiteral("kept2"));
    {
        ScriptedAsker asker;
        EXPECT_EQ(Convert(QString(), false), QString());
        EXPECT_TRUE(asker.Requests().isEmpty());
    }
    EXPECT_EQ(mTool->GetImportOldNames(), QStringList({ "kept" }));
    EXPECT_EQ(Remembered(), StartFolder);

    const QString path = Write(QStringLiteral("new.nbkx"), File(QStringLiteral("9.0"), CountBlock));
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CodeVersionWarning"), ZAskButton::Cancel);
    EXPECT_EQ(Convert(path, false), QString());
    EXPECT_TRUE(mTool->GetImportOldNames().isEmpty());
    EXPECT_TRUE(PageCalls().isEmpty());
    EXPECT_EQ(Remembered(), mFolder.path());

    // A file that is no block file imports nothing and asks nothing.
    GetApplicationPaths().SetCodeExportDocumentsPath(StartFolder);
    EXPECT_EQ(
        Convert(Write(QStringLiteral("bad.nbkx"), QStringLiteral("<orvik-exported-code")), true), QString());
    EXPECT_EQ(Remembered(), StartFolder);
}

TEST_F(SenseAndControlToolImportTest, ClashingVariablesAreAskedAboutOnlyForTheUsersOwnFiles)
{
    const QString workspace
        = QStringLiteral("<xml><variables><variable id=\"e1\">n</variable></variables></xml>");
    const QString path = Write(QStringLiteral("v.nbkx"),
        File(QStringLiteral("1.1"),
            QStringLiteral(
                "<variables><variable id=\"i1\">n</variable></variables><block type=\"variables_set\" "
                "id=\"v1\" x=\"0\" y=\"0\"><field name=\"VAR\" id=\"i1\">n</field></block>")));
    {
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CodeVariableMatch"), ZAskButton::Yes);
        const QString merged = Convert(path, false, workspace);
        EXPECT_TRUE(merged.contains(QLatin1String("<field name=\"VAR\" id=\"e1\">n</field>")))
            << merged.toStdString();
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("CodeVariableMatch")).size(), 1);
    }
    {
        ScriptedAsker asker;
        const QString merged = Convert(path, true, workspace);
        EXPECT_TRUE(merged.contains(QLatin1String("<field name=\"VAR\" id=\"e1\">n</field>")))
            << merged.toStdString();
    }
}
