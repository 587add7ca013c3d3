/*
 * Drives the commands that a page sends to SenseAndControlTool and checks what each answers and
 * what it leaves on disk, in dialogs, in signals and on the undo stack. Each test calls a command
 * by its number with JSON parameters and compares the JSON result. A fixture gives the tool a
 * temporary staging folder, and a second temporary folder holds files that lie outside it. Dialog
 * answers are queued on a ScriptedAsker before the command runs, and its list of requests then
 * shows which dialogs were raised. State builds up within a test, so the order of the calls
 * matters, for example where a file must be chosen before it may be copied.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps each reported value in order of arrival, so a test can check the number of reports and
// their sequence as well as the last state.
class FilesAvailabilityLog : public ZEventHandlerHost
{
public:
    void OnChanged(bool unavailable) { mValues << unavailable; }
    QList<bool> mValues;
};

// The page's commands of files, pictures, boxes, sprites and switches, on a tool in a private staging
// folder; the user's choices come from a scripted asker.
class SenseAndControlToolFilesTest : public ::testing::Test
{
protected:
    // The tool is a fixture member and so already exists here. The staging folder has to be set
    // before the subfolders are made, since they and the later content paths are meant to lie in
    // it. A failed ASSERT leaves before any path is redirected.
    void SetUp() override
    {
        ASSERT_TRUE(mStaging.isValid());
        ASSERT_TRUE(mOutside.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
    }

    // Looks up the handler by command number and lets it fill an object that starts empty. A
    // command that refuses its input without writing anything therefore yields an empty
    // QJsonObject, which several tests compare against.
    QJsonObject Run(int key, const QJsonObject& params)
    {
        QJsonObject result;
        mTool.GetHandlers().value(key)(params, result);
        return result;
    }
    // The picture the user chose through the image dialog.
    QString ChooseImage(ScriptedAsker& asker, const QString& path)
    {
        // The answer is queued first because the command asks for it while it runs.
        asker.AnswerFile(QStringLiteral("CodeChooseFile"), path);
        return Run(-7, { { QStringLiteral("type"), QStringLiteral("IMAGE") } })
            .value(QStringLiteral("filePath"))
            .toString();
    }
    // Always writes PNG bytes, whatever the file name says. EXPECT is used because ASSERT can't
    // return from a function that has a value to give back.
    QString WritePicture(const QString& path, QRgb colour = qRgb(200, 10, 10))
    {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    static QString WriteText(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives an empty array when the file can't be opened, so a missing copy differs from any
    // source that has content.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The name is joined to the folder without being cleaned, so "../escaped.png" reaches the
    // command with its dots still in the path.
    QString SpritePath(const QString& name) const
    {
        return GetContentFolder(ContentSprites).absoluteFilePath(name);
    }

    // Members are destroyed in reverse order: mHost, which holds a pointer to mTool, goes before
    // it, and both folders outlast the tool.
    QTemporaryDir mStaging;
    QTemporaryDir mOutside;
    SenseAndControlTool mTool;
    PageScriptHost mHost { &mTool };
};

// The start of each picture answer. When it comes back alone, no picture data was given.
const QString ImagePrefix = QStringLiteral("data:image/png;base64,");

} // namespace

TEST_F(SenseAndControlToolFilesTest, OnlyAChosenFileIsCopiedAndOnlyIntoTheSpritesFolderWithoutReplacing)
{
    ScriptedAsker asker;
    const QString picture = WritePicture(mOutside.filePath(QStringLiteral("cat.png")));
    // A real picture that is never passed through the dialog, so its refusal comes from the
    // missing choice and not from a missing or broken file.
    const QString invented = WritePicture(mOutside.filePath(QStringLiteral("secret.png")));
    ASSERT_EQ(ChooseImage(asker, picture), picture);
    // Occupies the destination with known bytes, to show later that a refused copy left them as
    // they were.
    WriteText(SpritePath(QStringLiteral("taken.png")), "kept");

    struct Case
    {
        QString mSource;
        QString mDestination;
        bool mCopied;
    };
    // The order counts: the second case copies the cat.png that the first one creates.
    const Case cases[] = {
        { picture, SpritePath(QStringLiteral("cat.png")), true },
        // A sprite picture may be copied again within the folder.
        { SpritePath(QStringLiteral("cat.png")), SpritePath(QStringLiteral("cat2.png")), true },
        { picture, SpritePath(QStringLiteral("taken.png")), false },
        { invented, SpritePath(QStringLiteral("invented.png")), false },
        { picture, mOutside.filePath(QStringLiteral("elsewhere.png")), false },
        { picture, SpritePath(QStringLiteral("../escaped.png")), false },
        { picture, GetContentFolder(ContentRoot).absoluteFilePath(QStringLiteral("main.xml")), false },
        { QString(), SpritePath(QStringLiteral("none.png")), false },
    };
    for (const Case& c : cases) {
        const QJsonObject result = Run(-8,
            { { QStringLiteral("sourceFilePath"), c.mSource },
                { QStringLiteral("destinationFilePath"), c.mDestination } });
        EXPECT_EQ(result.value(QStringLiteral("result")).toBool(), c.mCopied)
            << c.mSource.toStdString() << c.mDestination.toStdString();
        // taken.png is left out because it exists from the start; its bytes are compared after the
        // loop instead.
        if (!c.mCopied && c.mDestination != SpritePath(QStringLiteral("taken.png")))
            EXPECT_FALSE(QFileInfo::exists(c.mDestination)) << c.mDestination.toStdString();
    }
    EXPECT_EQ(ReadBytes(SpritePath(QStringLiteral("cat.png"))), ReadBytes(picture));
    EXPECT_EQ(ReadBytes(SpritePath(QStringLiteral("taken.png"))), QByteArray("kept"));
}

TEST_F(SenseAndControlToolFilesTest, TheFileChoicesAnswerThePathOrNothingAndShowNothingForOtherKinds)
{
    ScriptedAsker asker;
    // An empty path from the dialog must still come back under the filePath key, as the whole
    // object is compared.
    asker.AnswerFile(QStringLiteral("CodeChooseBlocksFile"), QString());
    EXPECT_EQ(Run(-7, { { QStringLiteral("type"), QStringLiteral("SAVE_BLOCKS") } }),
        QJsonObject({ { QStringLiteral("filePath"), QString() } }));
    for (const QJsonValue& type :
        { QJsonValue(QStringLiteral("PDF")), QJsonValue(3), QJsonValue(QJsonObject()), QJsonValue() }) {
        EXPECT_EQ(Run(-7, { { QStringLiteral("type"), type } }),
            QJsonObject({ { QStringLiteral("filePath"), QString() } }));
    }
    // The one request is that of SAVE_BLOCKS, so none of the four other types raised a dialog.
    EXPECT_EQ(asker.Requests().size(), 1);

    const QString picture = WritePicture(mOutside.filePath(QStringLiteral("dog.png")));
    EXPECT_EQ(ChooseImage(asker, picture), picture);
    const ScriptedAsker::Request image = asker.RequestsOf(QStringLiteral("CodeChooseFile")).first();
    EXPECT_EQ(image.mKind, ScriptedAsker::Kind::OpenFile);
    EXPECT_EQ(image.mFile.mFilter, QStringLiteral("*.jpg *.jpeg *.png"));
}

TEST_F(SenseAndControlToolFilesTest, PictureDataComeOnlyFromChosenOrSpriteFilesAndOnlyForPictures)
{
    ScriptedAsker asker;
    // Has a picture's name but not its content. It is chosen below, so the bare prefix it yields
    // comes from the content.
    const QString text = WriteText(mOutside.filePath(QStringLiteral("notes.png")), "plain words");
    const QString picture = WritePicture(mOutside.filePath(QStringLiteral("pic.png")));
    const QString unchosen = WritePicture(mOutside.filePath(QStringLiteral("unchosen.png")));
    const QString sprite = WritePicture(SpritePath(QStringLiteral("s.png")), qRgb(1, 2, 3));
    ChooseImage(asker, text);
    ChooseImage(asker, picture);
    const auto data = [this](const QString& path) {
        return Run(-6, { { QStringLiteral("imagePath"), path } })
            .value(QStringLiteral("imageData"))
            .toString();
    };
    EXPECT_EQ(data(text), ImagePrefix);
    EXPECT_EQ(data(unchosen), ImagePrefix);
    EXPECT_EQ(data(QStringLiteral("/etc/passwd")), ImagePrefix);
    // Reads the data back by cutting off the prefix and decoding the base64. PNG is lossless, so
    // the pixels must match exactly, and the two files differ in colour, so mixing them up would
    // show.
    for (const QString& path : { picture, sprite }) {
        const QString url = data(path);
        ASSERT_TRUE(url.startsWith(ImagePrefix));
        const QImage decoded
            = QImage::fromData(QByteArray::fromBase64(url.mid(ImagePrefix.size()).toLatin1()));
        EXPECT_EQ(decoded.pixel(0, 0), QImage(path).pixel(0, 0)) << path.toStdString();
    }
    EXPECT_EQ(Run(-5, {}).value(QStringLiteral("epubImagePath")).toString(),
        QDir::toNativeSeparators(GetContentFolder(ContentSprites).absolutePath()));
}

TEST_F(SenseAndControlToolFilesTest, SpriteImagesTakeOnlyPlainFileNames)
{
    const QString separator = QDir::separator();
    struct Case
    {
        QString mName;
        bool mResult;
        bool mAdded;
    };
    // An empty name succeeds yet adds nothing, while a repeated name is added again: the count
    // stays 0 through the first nine cases, then goes to 1 and 2.
    const Case cases[] = {
        { QString(), true, false },
        { QStringLiteral("../x.png"), false, false },
        { QStringLiteral(".."), false, false },
        { QStringLiteral("/tmp/x.png"), false, false },
        { QStringLiteral("a/b.png"), false, false },
        { QStringLiteral("a\\b.png"), false, false },
        { QStringLiteral("C:x.png"), false, false },
        { QStringLiteral("bell\x07.png"), false, false },
        { QString(100000, QLatin1Char('a')), false, false },
        { QStringLiteral("s.png"), true, true },
        { QStringLiteral("s.png"), true, true },
    };
    int expected = 0;
    for (const Case& c : cases) {
        const QJsonObject result = Run(61, { { QStringLiteral("fileName"), c.mName } });
        EXPECT_EQ(result.value(QStringLiteral("result")).toBool(), c.mResult)
            << c.mName.left(20).toStdString();
        expected += c.mAdded ? 1 : 0;
        // ASSERT stops at the first wrong count, since each later count builds on it. Only 20
        // characters are printed because one name has 100000.
        ASSERT_EQ(mTool.GetSpriteImageFiles().size(), expected) << c.mName.left(20).toStdString();
    }
    EXPECT_EQ(
        mTool.GetSpriteImageFiles().first(), QStringLiteral("sprites") + separator + QStringLiteral("s.png"));

    // The file is written only after its name was added twice, so command 63 has to read the data
    // when it is asked. Both entries are listed, and data longer than the prefix shows that
    // picture bytes were found.
    WritePicture(SpritePath(QStringLiteral("s.png")));
    const QJsonArray images = Run(63, {}).value(QStringLiteral("images")).toArray();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.at(0).toObject().value(QStringLiteral("fileName")).toString(), QStringLiteral("s.png"));
    EXPECT_GT(
        images.at(0).toObject().value(QStringLiteral("imageData")).toString().size(), ImagePrefix.size());
}

TEST_F(SenseAndControlToolFilesTest, TheMessageBoxNeedsItsThreeOptionsAndAnswersThePressedButton)
{
    ScriptedAsker asker;
    const QJsonArray yesNo { QJsonObject { { QStringLiteral("id"), QStringLiteral("yes") } },
        QJsonObject { { QStringLiteral("id"), QStringLiteral("no") },
            { QStringLiteral("title"), QStringLiteral("Nope") } } };
    // Builds the parameters with message and buttons of any JSON type, so the same helper makes
    // both the valid and the wrongly typed calls. The markup in the title must reach the dialog
    // unchanged.
    const auto box = [](const QJsonValue& message, const QJsonValue& buttons) {
        return QJsonObject { { QStringLiteral("options"),
            QJsonObject { { QStringLiteral("message"), message },
                { QStringLiteral("title"), QStringLiteral("<b>T</b>") },
                { QStringLiteral("buttonList"), buttons } } } };
    };
    asker.Answer(QStringLiteral("CodeMessageBox"), ZAskButton::No);
    EXPECT_EQ(Run(-4, box(QStringLiteral("Go on?"), yesNo)),
        QJsonObject({ { QStringLiteral("id"), QStringLiteral("no") } }));
    const ScriptedAsker::Request shown = asker.RequestsOf(QStringLiteral("CodeMessageBox")).first();
    EXPECT_EQ(shown.mQuestion.mButtons, ZAskButton::Yes | ZAskButton::No);
    EXPECT_EQ(shown.mQuestion.mDefaultButton, ZAskButton::NoButton);
    EXPECT_EQ(shown.mTitle, QStringLiteral("<b>T</b>"));
    EXPECT_EQ(shown.mText, QStringLiteral("Go on?"));

    // Wrong types show nothing.
    EXPECT_EQ(Run(-4, box(5, yesNo)), QJsonObject());
    EXPECT_EQ(Run(-4, box(QStringLiteral("m"), QJsonObject())), QJsonObject());
    EXPECT_EQ(Run(-4, { { QStringLiteral("options"), QStringLiteral("x") } }), QJsonObject());
    // Still only the yes/no box from above: the three wrongly typed calls asked nothing and used
    // up no answer.
    EXPECT_EQ(asker.Requests().size(), 1);

    // Unknown ids add nothing; without a button the standard one is shown.
    QJsonArray many;
    // Even entries carry the unknown id "maybe" and odd ones "ok", so 50000 repeats of "ok" must
    // fold into the single Ok button.
    for (int i = 0; i < 100000; ++i)
        many.append(
            QJsonObject { { QStringLiteral("id"), i % 2 ? QStringLiteral("ok") : QStringLiteral("maybe") } });
    asker.Answer(QStringLiteral("CodeMessageBox"), ZAskButton::Ok);
    // Close answers the box with the empty list. It matches none of the listed ids, so the id
    // comes back empty although Ok was shown.
    asker.Answer(QStringLiteral("CodeMessageBox"), ZAskButton::Close);
    EXPECT_EQ(Run(-4, box(QStringLiteral("m"), many)),
        QJsonObject({ { QStringLiteral("id"), QStringLiteral("ok") } }));
    EXPECT_EQ(Run(-4, box(QStringLiteral("m"), QJsonArray())),
        QJsonObject({ { QStringLiteral("id"), QString() } }));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("CodeMessageBox")).at(1).mQuestion.mButtons,
        ZAskButton::Buttons(ZAskButton::Ok));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("CodeMessageBox")).at(2).mQuestion.mButtons,
        ZAskButton::Buttons(ZAskButton::Ok));
}

TEST_F(SenseAndControlToolFilesTest, ViewModelIdsComeOnlyForNumberTypesOneAndTwoAndTheLastOneIsTheTarget)
{
    // Both ids start null, so the null checks after the loop prove that the refused types set
    // nothing.
    mTool.SetViewModelIdsForTest(QUuid(), QUuid());
    for (const QJsonValue& type :
        { QJsonValue(QStringLiteral("1")), QJsonValue(3), QJsonValue(1.5), QJsonValue() })
        EXPECT_EQ(Run(-1, { { QStringLiteral("Type"), type } }), QJsonObject());
    EXPECT_TRUE(mTool.GetViewModelId().isNull());
    EXPECT_TRUE(mTool.GetSecondViewModelId().isNull());

    const QString first
        = Run(-1, { { QStringLiteral("Type"), 1 } }).value(QStringLiteral("ViewModelID")).toString();
    const QString second
        = Run(-1, { { QStringLiteral("Type"), 1 } }).value(QStringLiteral("ViewModelID")).toString();
    const QString other
        = Run(-1, { { QStringLiteral("Type"), 2 } }).value(QStringLiteral("ViewModelID")).toString();
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_NE(first, second);
    // Each request of type 1 makes a new id and replaces the one before, while type 2 fills the
    // second id. The undo event below carries the latest type 1 id, even though type 2 was asked
    // for last.
    EXPECT_EQ(mTool.GetViewModelId().toString(), second);
    EXPECT_EQ(mTool.GetSecondViewModelId().toString(), other);
    mTool.RaisePageUndo();
    ASSERT_EQ(mHost.Events().size(), 1);
    EXPECT_TRUE(mHost.Events().first().startsWith(second + QLatin1Char('|')))
        << mHost.Events().first().toStdString();
}

TEST_F(SenseAndControlToolFilesTest, TheSwitchesSignalAsTheBlocksAndTheUserAllow)
{
    FilesAvailabilityLog log;
    mTool.mCodeAvailabilityChanged.AddHandler(ZOneArgDelegate(&log, &FilesAvailabilityLog::OnChanged));
    QSignalSpy enabled(&mTool, &SenseAndControlTool::signalEnableCodeExecutionChanged);

    // No blocks have been reported yet, so switching off raises the signal but logs no change of
    // availability. Repeating the same value raises nothing more.
    Run(37, { { QStringLiteral("enabled"), false } });
    EXPECT_TRUE(log.mValues.isEmpty());
    ASSERT_EQ(enabled.size(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
    Run(37, { { QStringLiteral("enabled"), false } });
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_EQ(Run(38, {}), QJsonObject({ { QStringLiteral("enabled"), false } }));

    Run(37, { { QStringLiteral("enabled"), true } });
    Run(65, { { QStringLiteral("hasBlocks"), true } });
    Run(65, { { QStringLiteral("hasBlocks"), true } });
    // The first switch-off gave one signal and the three calls above give three more.
    ASSERT_EQ(enabled.size(), 4);
    EXPECT_TRUE(enabled.at(2).at(0).toBool());
    EXPECT_TRUE(enabled.at(3).at(0).toBool());
    EXPECT_EQ(log.mValues, QList<bool>({ false, false }));
    // With blocks present, switching off now logs true, meaning unavailable; the same call without
    // blocks logged nothing.
    Run(37, { { QStringLiteral("enabled"), false } });
    EXPECT_EQ(log.mValues, QList<bool>({ false, false, true }));
    EXPECT_FALSE(enabled.last().at(0).toBool());
    // The tool outlives the local log, so the handler is taken off while the log still exists.
    mTool.mCodeAvailabilityChanged.RemoveHandler(ZOneArgDelegate(&log, &FilesAvailabilityLog::OnChanged));
}

TEST_F(SenseAndControlToolFilesTest, SpritesKeepTheirSixtyFourBitIdsAndOnlyTextUndoStepsArePushed)
{
    // 2^40 + 1 = 1099511627777 doesn't fit in 32 bits but is exact in a double, so a narrowing
    // anywhere on the way would change it.
    const double big = std::ldexp(1.0, 40) + 1.0;
    Run(66, { { QStringLiteral("name"), QStringLiteral("cat") }, { QStringLiteral("id"), big } });
    Run(67, { { QStringLiteral("name"), QStringLiteral("herd") }, { QStringLiteral("id"), 7 } });
    // Beyond 64 bits and not a number count 0.
    Run(66, { { QStringLiteral("name"), QStringLiteral("huge") }, { QStringLiteral("id"), 1e30 } });
    Run(66,
        { { QStringLiteral("name"), QStringLiteral("text") },
            { QStringLiteral("id"), QStringLiteral("x") } });
    const QJsonObject sprites = Run(68, {});
    const QJsonArray list = sprites.value(QStringLiteral("sprites")).toArray();
    // cat, huge and text are listed here; herd came through command 67 and appears under
    // groupSprites instead.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(qint64(list.at(0).toObject().value(QStringLiteral("id")).toDouble()), (qint64(1) << 40) + 1);
    EXPECT_EQ(list.at(1).toObject().value(QStringLiteral("id")).toDouble(), 0.0);
    EXPECT_EQ(sprites.value(QStringLiteral("groupSprites")).toArray(),
        QJsonArray({ QJsonObject {
            { QStringLiteral("name"), QStringLiteral("herd") }, { QStringLiteral("id"), 7 } } }));

    // The undo stack is a shared instance, so it is set up before the first step and destroyed
    // afterwards to keep it from reaching other tests. The number 5 leaves the index at 0, and the
    // text "move" takes it to 1.
    ZUndoStack::Initialize(true);
    Run(64, { { QStringLiteral("undoInfo"), 5 } });
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
    Run(64, { { QStringLiteral("undoInfo"), QStringLiteral("move") } });
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::DestroyInstance();
    EXPECT_EQ(Run(25, {}), QJsonObject({ { QStringLiteral("LastError"), 0 } }));
}
