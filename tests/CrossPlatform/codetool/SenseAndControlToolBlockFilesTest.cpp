/*
 * Runs the tool's block-file commands by number and checks their replies, the files on disk and
 * the boxes shown to the user. An export takes two steps: command 30 checks a program and keeps
 * it, and command 31 writes what was kept. Command 32 compares a file's version, 33 imports a file
 * and 34 answers about a renamed variable. The file commands work on a path only after the tool's
 * own dialog has returned it, so the tests go through Choose first. The last test sends message
 * text instead of calling a handler, because it checks the order of the calls to the page.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "tests/CrossPlatform/codetool/blocks/BlockProgramFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/events/InterfaceMatchFailedEventArgs.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The page's block-file commands over the block programs' hub and repository: the export check, the
// block file's writing and version check and the import, each on files the user chose.
class SenseAndControlToolBlockFilesTest : public BlockProgramFixture
{
protected:
    // The tool is made after the base fixture is up, and the host last because it takes the tool's
    // pointer. If the temporary folder is invalid, the assertion returns before either exists;
    // TearDown still works then, since resetting an empty unique_ptr does nothing.
    void SetUp() override
    {
        BlockProgramFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mTool = std::make_unique<SenseAndControlTool>();
        mHost = std::make_unique<PageScriptHost>(mTool.get());
    }
    // Runs in the reverse order of SetUp: the host was given the tool's raw pointer, so it goes
    // before the tool, and both go before the base fixture's objects.
    void TearDown() override
    {
        mHost.reset();
        mTool.reset();
        BlockProgramFixture::TearDown();
    }

    // Calls the handler directly, without JSON text or a reply message. The result starts empty,
    // so a key missing from it is one the handler did not write.
    QJsonObject Run(int key, const QJsonObject& params)
    {
        QJsonObject result;
        mTool->GetHandlers().value(key)(params, result);
        return result;
    }
    // The block file the user chose in the page's open or save dialog.
    void Choose(ScriptedAsker& asker, const QString& path, bool save)
    {
        // The answer has to be queued before command -7 runs, because that command opens the
        // dialog. Its reply must carry the same path back.
        asker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), path);
        const QString type = save ? QStringLiteral("SAVE_BLOCKS") : QStringLiteral("OPEN_BLOCKS");
        EXPECT_EQ(
            Run(-7, { { QStringLiteral("type"), type } }).value(QStringLiteral("filePath")).toString(), path);
    }
    // The QFile closes when the function returns, so the bytes are on disk before a command opens
    // the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as an empty string, so a check for contained text fails
    // on it instead of stopping the test.
    static QString Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Builds the smallest program that refers to a measurement: one block whose field holds the
    // EUID in braces. The block id r1 is what the export test later looks for in the written file.
    QString ReadBlock(const QUuid& measurement) const
    {
        return QStringLiteral("<xml><block type=\"read_measurement\" id=\"r1\"><field name=\"Measurement "
                              "Name\">%1</field></block></xml>")
            .arg(measurement.toString());
    }
    // Loads the stored program and puts the EUIDs of this run in place of its ${name} marks, since
    // the objects get their ids anew. It needs VELMARIN_SOURCE_DIR to point at the source tree;
    // without it the open check fails.
    QString CartProgram() const
    {
        QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/tests/CrossPlatform/codetool/blocks/fixtures/cart_program.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        const QMap<QString, QUuid> names = Names();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            text.replace(QStringLiteral("${%1}").arg(it.key()), it.value().toString());
        return text;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<SenseAndControlTool> mTool;
    std::unique_ptr<PageScriptHost> mHost;
};

} // namespace

// A block that reads the calculation Speed makes the check report an error with that name, while
// result stays true because the command itself worked.
TEST_F(SenseAndControlToolBlockFilesTest, TheExportCheckNamesTheCalculationsTheBlocksUse)
{
    const QJsonObject speed = Run(30, { { QStringLiteral("BlocklyXML"), ReadBlock(mSpeed->GetEUID()) } });
    EXPECT_EQ(speed,
        QJsonObject({ { QStringLiteral("hasErrors"), true },
            { QStringLiteral("errorArgs"),
                QJsonObject { { QStringLiteral("ErrorCode"), 0 },
                    { QStringLiteral("Names"), QJsonArray { QStringLiteral("Speed") } } } },
            { QStringLiteral("result"), true } }));
    // A plain sensor measurement can be exported. The errorArgs key is then left out altogether,
    // not sent empty.
    const QJsonObject sensor
        = Run(30, { { QStringLiteral("BlocklyXML"), ReadBlock(MeasurementOf(mLoose)) } });
    EXPECT_EQ(
        sensor, QJsonObject({ { QStringLiteral("hasErrors"), false }, { QStringLiteral("result"), true } }));
}

TEST_F(SenseAndControlToolBlockFilesTest, AWriteTakesTheKeptBlocksOnceAndOnlyIntoAFileChosenForSaving)
{
    ScriptedAsker asker;
    const QString path = mFolder.filePath(QStringLiteral("mine.nbkx"));
    const QString invented = mFolder.filePath(QStringLiteral("invented.nbkx"));
    Choose(asker, path, true);
    const QString program = ReadBlock(MeasurementOf(mLoose));
    // Besides checking the program, command 30 keeps it for the next write; command 31 is given
    // only a file name.
    Run(30, { { QStringLiteral("BlocklyXML"), program } });
    // A path the page made up is not written, and the kept blocks wait for the chosen one.
    EXPECT_EQ(Run(31, { { QStringLiteral("FileName"), invented } }), QJsonObject());
    EXPECT_FALSE(QFileInfo::exists(invented));
    Run(31, { { QStringLiteral("FileName"), path } });
    EXPECT_TRUE(Read(path).contains(QStringLiteral("id=\"r1\""))) << Read(path).toStdString();

    // The first write used up the kept blocks. A second write to the same chosen path replaces the
    // file with a valid document that has the root element but no block.
    Run(31, { { QStringLiteral("FileName"), path } });
    QDomDocument second;
    ASSERT_TRUE(second.setContent(Read(path))) << Read(path).toStdString();
    EXPECT_EQ(second.documentElement().tagName(), QStringLiteral("orvik-exported-code"));
    EXPECT_FALSE(Read(path).contains(QStringLiteral("<block")));
}

TEST_F(SenseAndControlToolBlockFilesTest, AFailedWriteTellsTheUserWhichFile)
{
    ScriptedAsker asker;
    // The folder "gone" is never created, so the file cannot be opened for writing although the
    // user chose it.
    const QString path = mFolder.filePath(QStringLiteral("gone/mine.nbkx"));
    Choose(asker, path, true);
    Run(30, { { QStringLiteral("BlocklyXML"), ReadBlock(MeasurementOf(mLoose)) } });
    asker.Answer(QStringLiteral("CodeExportFailed"), ZAskButton::Ok);
    Run(31, { { QStringLiteral("FileName"), path } });
    const QList<ScriptedAsker::Request> asked = asker.RequestsOf(QStringLiteral("CodeExportFailed"));
    ASSERT_EQ(asked.size(), 1);
    // The message shows the path with the platform's separators, so the expected path has to be
    // converted in the same way.
    EXPECT_TRUE(asked.first().mText.contains(QDir::toNativeSeparators(path)))
        << asked.first().mText.toStdString();
}

// A file counts as newer when its version is above 1.1. The extra part makes 1.1.1 newer than 1.1,
// so versions are not compared by their first two numbers alone.
TEST_F(SenseAndControlToolBlockFilesTest, OnlyANewerChosenFileNamesItselfAndTheProgram)
{
    ScriptedAsker asker;
    struct Case
    {
        QString mVersion;
        bool mNewer;
    };
    const Case cases[] = { { QStringLiteral("1.0"), false }, { QStringLiteral("1.1"), false },
        { QStringLiteral("1.2"), true }, { QStringLiteral("1.1.1"), true } };
    for (const Case& c : cases) {
        const QString path = Write(c.mVersion + QStringLiteral(".nbkx"),
            QStringLiteral("<orvik-exported-code version=\"%1\"><xml/></orvik-exported-code>")
                .arg(c.mVersion)
                .toUtf8());
        Choose(asker, path, false);
        const QJsonObject result = Run(32,
            { { QStringLiteral("FileName"), path },
                { QStringLiteral("OriginalFileName"), QStringLiteral("/a/b/orig.nbkx") } });
        // requiresPrompt is false in both cases. What marks a newer file is the presence of the
        // two extra keys, fileNameOnly and appName.
        QJsonObject expected { { QStringLiteral("requiresPrompt"), false },
            { QStringLiteral("fullFileName"), path } };
        if (c.mNewer) {
            // The name comes from OriginalFileName with its folders removed, /a/b/orig.nbkx giving
            // orig.nbkx, and not from the path that was read.
            expected.insert(QStringLiteral("fileNameOnly"), QStringLiteral("orig.nbkx"));
            expected.insert(QStringLiteral("appName"),
                ZResourceManager::GetString(SenseAndControlTool::ApplicationNameText));
        }
        EXPECT_EQ(result, expected) << c.mVersion.toStdString();
    }
    // A newer file the user did not choose is not read.
    const QString unchosen = Write(
        QStringLiteral("other.nbkx"), "<orvik-exported-code version=\"9\"><xml/></orvik-exported-code>");
    // Version 9 would add the two extra keys if the file were read, so their absence shows that
    // its content was left alone.
    EXPECT_EQ(Run(32, { { QStringLiteral("FileName"), unchosen } }),
        QJsonObject(
            { { QStringLiteral("requiresPrompt"), false }, { QStringLiteral("fullFileName"), unchosen } }));
}

TEST_F(SenseAndControlToolBlockFilesTest, AnExportedCartProgramComesBackBoundWhileMatchFailuresAreShown)
{
    const QString path = mFolder.filePath(QStringLiteral("cart.nbkx"));
    {
        // The exporter lives in its own scope, so it is gone before the tool imports the file with
        // a helper of its own.
        BlocklyXMLExportImportHelper exporter;
        ASSERT_TRUE(exporter.ExportProgram(path, CartProgram()));
    }
    ScriptedAsker asker;
    Choose(asker, path, false);
    asker.Answer(QStringLiteral("CodeImportInvalidMeasurements"), ZAskButton::Ok);
    asker.Answer(QStringLiteral("CodeInterfaceMatchFailed"), ZAskButton::Ok);
    // A match failure during the import reaches the user.
    mHost->SetOnScript([this](const QString&) {
        Korvel::InterfaceMatchFailedEventArgs failed(ActuvoType, 0, QStringLiteral("Board 1"), nullptr);
        mHub->OnInterfaceMatchFailed.Raise(*mHub, failed);
    });
    const QJsonObject result = Run(33,
        { { QStringLiteral("FileName"), path }, { QStringLiteral("BlocklyXML"), QString() },
            { QStringLiteral("VariableInfo"), QString() }, { QStringLiteral("fromCodeLibrary"), false },
            { QStringLiteral("left"), 0 }, { QStringLiteral("top"), 0 }, { QStringLiteral("width"), 400 },
            { QStringLiteral("height"), 300 } });
    // Without the hook, the event raised further down is the only one that could add another box.
    mHost->SetOnScript(nullptr);
    const QString xml = result.value(QStringLiteral("BlocklyXML")).toString();
    // The cart is found again by its EUID. The measurement that no longer exists loses its id and
    // gets the null UUID in its place, so the block stays in the program unbound.
    EXPECT_TRUE(xml.contains(mCart->GetEUID().toString())) << xml.toStdString();
    EXPECT_FALSE(xml.contains(mMissing.toString()));
    EXPECT_TRUE(xml.contains(QUuid().toString()));
    EXPECT_FALSE(result.value(QStringLiteral("resolveIds")).toBool());
    EXPECT_FALSE(result.value(QStringLiteral("promptVarRename")).toBool());
    // The hook may run for more than one script, so the number of boxes has a lower bound only.
    EXPECT_GE(asker.RequestsOf(QStringLiteral("CodeInterfaceMatchFailed")).size(), 1);

    // After the import the tool no longer listens (an unscripted box would fail the test).
    const int shown = asker.RequestsOf(QStringLiteral("CodeInterfaceMatchFailed")).size();
    Korvel::InterfaceMatchFailedEventArgs later(ActuvoType, 0, QStringLiteral("Board 2"), nullptr);
    mHub->OnInterfaceMatchFailed.Raise(*mHub, later);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("CodeInterfaceMatchFailed")).size(), shown);
}

TEST_F(SenseAndControlToolBlockFilesTest, AnImportWithoutAChosenFileAnswersEmptyAndShowsNothing)
{
    ScriptedAsker asker;
    const QString invented = Write(
        QStringLiteral("x.nbkx"), "<orvik-exported-code version=\"1.1\"><xml/></orvik-exported-code>");
    const QJsonObject empty { { QStringLiteral("BlocklyXML"), QString() },
        { QStringLiteral("resolveIds"), false }, { QStringLiteral("promptVarRename"), false } };
    // An empty name and a path the user never chose get the same reply: every key is present, with
    // an empty program and both flags false.
    EXPECT_EQ(Run(33, { { QStringLiteral("FileName"), QString() } }), empty);
    EXPECT_EQ(Run(33, { { QStringLiteral("FileName"), invented } }), empty);
    EXPECT_TRUE(asker.Requests().isEmpty());
    // The tool's own import helper holds nothing: no conflict, an empty summary, no renaming event.
    EXPECT_EQ(
        Run(34,
            { { QStringLiteral("Rename"), true }, { QStringLiteral("VariableId"), QStringLiteral("v") } }),
        empty);
    EXPECT_EQ(Run(35, {}), QJsonObject());
    EXPECT_TRUE(mHost->Events().isEmpty());
}

// The rename is kept after it has been sent: each of the two identical messages must bring the
// event again, ahead of its reply.
TEST_F(SenseAndControlToolBlockFilesTest, TheRenamingOfTheLastImportReachesThePageBeforeTheVariableReply)
{
    // Two renames are reported, and the event is expected to carry the later one, speed2.
    mTool->OnHardwareMatcherRename(QStringLiteral("count"), QStringLiteral("count2"));
    mTool->OnHardwareMatcherRename(QStringLiteral("speed"), QStringLiteral("speed2"));
    for (int i = 0; i < 2; ++i) {
        // Clearing first makes the counts below cover one message: two calls, of which one is the
        // event.
        mHost->ClearCalls();
        mTool->sendMessage(QStringLiteral("{\"method\":34,\"id\":\"r\",\"params\":{\"Rename\":false}}"));
        const QList<PageScriptHost::Call> calls = mHost->Calls();
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls.at(0).mName, QStringLiteral("Raise"));
        EXPECT_EQ(calls.at(1).mName, QStringLiteral("receive"));
        ASSERT_EQ(mHost->Events().size(), 1);
        EXPECT_TRUE(mHost->Events().first().contains(QStringLiteral("BlocklyImportRename")));
        EXPECT_TRUE(mHost->Events().first().contains(QStringLiteral("speed2")));
    }
}
