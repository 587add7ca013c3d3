#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/events/InterfaceMatchFailedEventArgs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/hardware/NullHub.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the availability event's values.
class AvailabilityLog : public ZEventHandlerHost
{
public:
    void OnChanged(bool unavailable) { mValues << unavailable; }
    QList<bool> mValues;
};

// A tool in a private staging folder with its page host; sections are read from and written to text.
class SenseAndControlToolSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mStaging.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
    }

    void LoadText(const QString& text)
    {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(
            QStringLiteral("<PageToolManager>") + text + QStringLiteral("</PageToolManager>")));
        QDomElement section = document.documentElement();
        mTool.Load(section);
    }

    QDomElement Saved()
    {
        QDomElement section = mDocument.createElement(QStringLiteral("PageToolManager"));
        mDocument.appendChild(section);
        mTool.Save(section);
        return section.firstChildElement(QStringLiteral("SenseAndControl"));
    }

    static QStringList ChildNames(const QDomElement& element)
    {
        QStringList names;
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            names << child.tagName();
        return names;
    }

    QTemporaryDir mStaging;
    QDomDocument mDocument;
    SenseAndControlTool mTool;
    PageScriptHost mHost { &mTool };
};

TEST_F(SenseAndControlToolSaveTest, AnEmptyPageSavesAnEmptyProgramWithItsSwitchAndThreeEmptyLists)
{
    const QDomElement code = Saved();
    ASSERT_FALSE(code.isNull());
    EXPECT_TRUE(code.hasAttribute("SenseAndControlXML"));
    EXPECT_EQ(code.attribute("SenseAndControlXML"), QString());
    EXPECT_EQ(code.attribute("SenseAndControlExecState"), QStringLiteral("TRUE"));
    EXPECT_EQ(ChildNames(code), QStringList({ "Sprites", "GroupSprites", "Images" }));
    for (QDomElement child = code.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        EXPECT_FALSE(child.hasChildNodes()) << child.tagName().toStdString();
}

TEST_F(SenseAndControlToolSaveTest, AReadyPageSavesWhatItHoldsWithTheListsInOrder)
{
    mTool.LanguageLoaded();
    LoadText(QStringLiteral(
        "<SenseAndControl SenseAndControlXML='' SenseAndControlExecState='FALSE'>"
        "<Sprites><Sprite Name='cat' Id='9007199254740993'/><Sprite Name='dog' Id='-2'/></Sprites>"
        "<GroupSprites><Group Name='pets' Id='5'/></GroupSprites>"
        "<Images><Image FileName='sprites/cat.png'/></Images></SenseAndControl>"));
    mHost.SetAnswer(QStringLiteral("GetXML"), QStringLiteral("<xml><block type='a'/></xml>"));
    const QDomElement code = Saved();
    EXPECT_EQ(code.attribute("SenseAndControlXML"), QStringLiteral("<xml><block type='a'/></xml>"));
    EXPECT_EQ(code.attribute("SenseAndControlExecState"), QStringLiteral("FALSE"));
    const QDomElement sprites = code.firstChildElement("Sprites");
    EXPECT_EQ(ChildNames(sprites), QStringList({ "Sprite", "Sprite" }));
    EXPECT_EQ(sprites.firstChildElement().attribute("Id"), QStringLiteral("9007199254740993"));
    EXPECT_EQ(sprites.lastChildElement().attribute("Name"), QStringLiteral("dog"));
    EXPECT_EQ(code.firstChildElement("GroupSprites").firstChildElement("Group").attribute("Name"), "pets");
    EXPECT_EQ(code.firstChildElement("Images").firstChildElement("Image").attribute("FileName"),
        QDir::toNativeSeparators(QStringLiteral("sprites/cat.png")));
}

TEST_F(SenseAndControlToolSaveTest, AProgramThePageNeverHadIsSavedUnchanged)
{
    const QString program = QStringLiteral("<xml><block type='loop'/></xml>");
    LoadText(QStringLiteral("<SenseAndControl SenseAndControlXML=\"%1\"/>").arg(program.toHtmlEscaped()));
    // The page answers nothing until it has loaded.
    EXPECT_EQ(Saved().attribute("SenseAndControlXML"), program);
    EXPECT_TRUE(mHost.CallsOf(QStringLiteral("GetXML")).isEmpty());

    // Handed over when the page is ready; a page that then gives no answer keeps what it was handed.
    mTool.LanguageLoaded();
    ASSERT_EQ(mHost.CallsOf(QStringLiteral("SetXML")).size(), 1);
    mDocument = QDomDocument();
    EXPECT_EQ(Saved().attribute("SenseAndControlXML"), program);
    EXPECT_EQ(mHost.CallsOf(QStringLiteral("GetXML")).size(), 1);
}

TEST_F(SenseAndControlToolSaveTest, TheReadyPageGetsTheSpritesBeforeTheProgram)
{
    LoadText(
        QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;xml/>'><Sprites><Sprite Name='s' Id='3'/>"
                       "</Sprites></SenseAndControl>"));
    EXPECT_TRUE(mHost.Scripts().isEmpty());
    mTool.LanguageLoaded();
    ASSERT_EQ(mHost.Scripts().size(), 2);
    EXPECT_TRUE(mHost.Scripts().at(0).startsWith(QStringLiteral("app.SetSprites({")));
    EXPECT_TRUE(mHost.Scripts().at(0).endsWith(QStringLiteral("}\n)")));
    EXPECT_EQ(mHost.Scripts().at(1), QStringLiteral("app.SetXML('<xml/>')"));
    const QVariantMap sprites
        = mHost.CallsOf(QStringLiteral("SetSprites")).first().mArguments.value(0).toMap();
    EXPECT_EQ(QStringList(sprites.keys()), QStringList({ "groupSprites", "images", "sprites" }));
    EXPECT_EQ(
        sprites.value("sprites").toList().value(0).toMap().value("name").toString(), QStringLiteral("s"));
    EXPECT_TRUE(mTool.GetPendingBlockXml().isEmpty());

    // A second ready has nothing to hand over; a load on a ready page hands even an empty program.
    mHost.ClearCalls();
    mTool.LanguageLoaded();
    EXPECT_TRUE(mHost.Scripts().isEmpty());
    mTool.Reset();
    mHost.ClearCalls();
    LoadText(QStringLiteral("<SenseAndControl/>"));
    EXPECT_EQ(mHost.Scripts(), QStringList({ "app.SetXML('')" }));
}

TEST_F(SenseAndControlToolSaveTest, ReceivedElementsKeepTheirDefaultsAndDropWhatIsMalformedOrOutside)
{
    QString many;
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("<Sprite Name='n%1' Id='%1'/>").arg(i);
    LoadText(QStringLiteral(
        "<SenseAndControl SenseAndControlExecState='maybe'><Sprites><Sprite Name='a'/><Sprite Id='4'/>"
        "<Sprite Name='b' Id='x'/><Sprite Name='c' Id='99999999999999999999'/>%1</Sprites>"
        "<GroupSprites><Sprite Name='wrong' Id='1'/></GroupSprites>"
        "<Images><Image/><Image FileName='../outside.png'/><Image FileName='sprites/../../x.png'/>"
        "<Image FileName='/etc/passwd'/><Image FileName='C:\\x.png'/><Image FileName='images/a.png'/>"
        "<Image FileName='sprites'/><Image FileName='sprites\\win.png'/><Image FileName='sprites/ok.png'/>"
        "</Images></SenseAndControl>")
                 .arg(many));
    EXPECT_TRUE(mTool.IsCodeExecutionEnabled());
    ASSERT_EQ(mTool.GetSprites().size(), 5002);
    EXPECT_EQ(mTool.GetSprites().at(0), (SenseAndControlTool::Sprite { QStringLiteral("b"), 0 }));
    EXPECT_EQ(mTool.GetSprites().at(1), (SenseAndControlTool::Sprite { QStringLiteral("c"), 0 }));
    EXPECT_EQ(mTool.GetSprites().last(), (SenseAndControlTool::Sprite { QStringLiteral("n4999"), 4999 }));
    EXPECT_TRUE(mTool.GetGroupSprites().isEmpty());
    EXPECT_EQ(mTool.GetSpriteImageFiles(),
        QVector<QString>({ QDir::toNativeSeparators(QStringLiteral("sprites/win.png")),
            QDir::toNativeSeparators(QStringLiteral("sprites/ok.png")) }));
    EXPECT_FALSE(mTool.HasBlocks());
}

TEST_F(SenseAndControlToolSaveTest, BlocksCountOnlyAfterTheStartAndLetTheProgramRun)
{
    QSignalSpy enabled(&mTool, &SenseAndControlTool::signalEnableCodeExecutionChanged);
    LoadText(QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;block type=\"x\"/>'/>"));
    EXPECT_FALSE(mTool.HasBlocks());
    EXPECT_EQ(enabled.count(), 0);
    LoadText(
        QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;xml>&lt;block type=\"x\"/>&lt;/xml>'/>"));
    EXPECT_TRUE(mTool.HasBlocks());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.first().first().toBool());
    // Switched off in the file: no signal.
    LoadText(QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;xml>&lt;block/>' "
                            "SenseAndControlExecState='FALSE'/>"));
    EXPECT_FALSE(mTool.IsCodeExecutionEnabled());
    EXPECT_EQ(enabled.count(), 2);
    EXPECT_FALSE(enabled.last().first().toBool());
    // A file without the element leaves the blocks flag cleared.
    LoadText(QString());
    EXPECT_FALSE(mTool.HasBlocks());
}

TEST_F(SenseAndControlToolSaveTest, TheTwoInputsOfAvailabilityRaiseAndSignalAsTheyChange)
{
    AvailabilityLog log;
    mTool.mCodeAvailabilityChanged.AddHandler(ZOneArgDelegate(&log, &AvailabilityLog::OnChanged));
    QSignalSpy enabled(&mTool, &SenseAndControlTool::signalEnableCodeExecutionChanged);
    mTool.SetCodeExecutionEnabled(true); // unchanged
    mTool.SetCodeExecutionEnabled(false); // no blocks: signal only
    mTool.SetHasBlocks(true);
    mTool.SetHasBlocks(true); // every call raises
    mTool.SetCodeExecutionEnabled(true);
    mTool.SetHasBlocks(false);
    EXPECT_EQ(log.mValues, QList<bool>({ false, false, false, true }));
    QList<bool> signalled;
    for (const QList<QVariant>& arguments : enabled)
        signalled << arguments.first().toBool();
    EXPECT_EQ(signalled, QList<bool>({ false, false, false, true, false }));
}

TEST_F(SenseAndControlToolSaveTest, ResetForgetsTheExperimentsSpritesAndImagesAndSwitchesExecutionBackOn)
{
    mTool.LanguageLoaded();
    LoadText(
        QStringLiteral("<SenseAndControl SenseAndControlExecState='FALSE'><Sprites><Sprite Name='a' Id='1'/>"
                       "</Sprites><GroupSprites><Group Name='g' Id='2'/></GroupSprites>"
                       "<Images><Image FileName='sprites/a.png'/></Images></SenseAndControl>"));
    QSignalSpy enabled(&mTool, &SenseAndControlTool::signalEnableCodeExecutionChanged);
    mHost.ClearCalls();
    mTool.Reset();
    EXPECT_EQ(mHost.Scripts(), QStringList({ "app.Reset()" }));
    EXPECT_TRUE(mTool.GetSprites().isEmpty());
    EXPECT_TRUE(mTool.GetGroupSprites().isEmpty());
    EXPECT_TRUE(mTool.GetSpriteImageFiles().isEmpty());
    EXPECT_TRUE(mTool.IsCodeExecutionEnabled());
    EXPECT_EQ(enabled.count(), 0);
    // The next experiment's images are only its own.
    LoadText(QStringLiteral(
        "<SenseAndControl><Images><Image FileName='sprites/b.png'/></Images></SenseAndControl>"));
    EXPECT_EQ(mTool.GetSpriteImageFiles(), QVector<QString>({ QDir::toNativeSeparators("sprites/b.png") }));
}

TEST_F(SenseAndControlToolSaveTest, ThePagesStringsComeFromItsLanguagesFileOrAreEmpty)
{
    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    const QDir before = GetBaseDir();
    SetResourceDir(QDir(resources.path()));
    ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("Strings")));
    const QString path
        = resources.path() + QStringLiteral("/Strings/VelmarinCode_%1.json").arg(mTool.GetLanguageCode());
    struct Case
    {
        const char* mName;
        QByteArray mContent; // empty: no file
        QString mExpected;
    };
    const Case cases[] = {
        { "missing", QByteArray(), QStringLiteral("{}") },
        { "no JSON", QByteArray("{\"a\":"), QStringLiteral("{}") },
        { "with a byte-order mark",
            QByteArray("\xEF\xBB\xBF{\"Hello\":\"Gr\xC3\xBC\xC3\x9F"
                       "e\"}"),
            QStringLiteral("{\n    \"Hello\": \"Gr\u00FC\u00DFe\"\n}\n") },
    };
    for (const Case& test : cases) {
        QFile::remove(path);
        if (!test.mContent.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test.mContent);
        }
        EXPECT_EQ(mTool.BuildStringJSONObject(), test.mExpected) << test.mName;
    }
    SetResourceDir(before);

    const QJsonObject units
        = QJsonDocument::fromJson(mTool.BuildRotationalUnitStringJSONObject().toUtf8()).object();
    EXPECT_EQ(units.keys(),
        QStringList(
            { "2560", "2561", "2562", "2816", "2817", "2818", "2819", "3072", "3073", "3074", "3075" }));
}

TEST_F(SenseAndControlToolSaveTest, AnImportAsksAboutNewerFilesVariablesAndMissingInterfacesInPlainText)
{
    QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
    const std::shared_ptr<void> unload(nullptr, [](void*) {
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    });
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CodeVersionWarning"), ZAskButton::Cancel);
    asker.Answer(QStringLiteral("CodeVersionWarning"), ZAskButton::Ok);
    asker.Answer(QStringLiteral("CodeVariableMatch"), ZAskButton::Yes);
    asker.Answer(QStringLiteral("CodeVariableMatch"), ZAskButton::No);
    asker.Answer(QStringLiteral("CodeInterfaceMatchFailed"), ZAskButton::Ok);
    EXPECT_TRUE(mTool.OnImportVersionWarning());
    EXPECT_FALSE(mTool.OnImportVersionWarning());
    EXPECT_TRUE(mTool.OnImportVariableMatch(QStringLiteral("<b>speed</b>"), QStringLiteral("speed 2")));
    EXPECT_FALSE(mTool.OnImportVariableMatch(QStringLiteral("a"), QStringLiteral("b")));
    Korvel::InterfaceMatchFailedEventArgs failed(1057, 0, QStringLiteral("Board <1>"), nullptr);
    NullHub hub;
    mTool.OnInterfaceMatchFailed(hub, failed);
    // Without the flag nobody is told (no answer is scripted for a second box).
    Korvel::InterfaceMatchFailedEventArgs quiet(1057, 0, QStringLiteral("Board 2"), nullptr);
    quiet.mShowMessage = false;
    mTool.OnInterfaceMatchFailed(hub, quiet);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("CodeInterfaceMatchFailed")).size(), 1);

    const ScriptedAsker::Request version = asker.RequestsOf(QStringLiteral("CodeVersionWarning")).first();
    EXPECT_EQ(version.mQuestion.mButtons, ZAskButton::Ok | ZAskButton::Cancel);
    EXPECT_TRUE(
        version.mText.contains(ZResourceManager::GetString(SenseAndControlTool::ApplicationNameText)));
    EXPECT_FALSE(version.mText.contains(QStringLiteral("%1")));
    const ScriptedAsker::Request variable = asker.RequestsOf(QStringLiteral("CodeVariableMatch")).first();
    EXPECT_TRUE(variable.mText.contains(QStringLiteral("<b>speed</b>")));
    EXPECT_TRUE(variable.mText.contains(QStringLiteral("\n\n")));
    EXPECT_TRUE(variable.mText.contains(QStringLiteral("speed 2")));
    const ScriptedAsker::Request board = asker.RequestsOf(QStringLiteral("CodeInterfaceMatchFailed")).first();
    EXPECT_TRUE(board.mText.contains(QStringLiteral("Board <1>")));
    EXPECT_EQ(board.mTitle, ZResourceManager::GetString(SenseAndControlTool::FastMonitorTitleText));
}

TEST_F(SenseAndControlToolSaveTest, ThePageGetsEachImageAsPngDataAndTheNamesAsTheyAre)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const QDir sprites = GetContentFolder(ContentSprites);
    // Stored in another format under a picture's name: the page still gets a PNG.
    ASSERT_TRUE(picture.save(sprites.filePath(QStringLiteral("cat.png")), "BMP"));
    QFile notes(sprites.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    notes.close();
    LoadText(QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;xml/>'><Sprites>"
                            "<Sprite Name='line\u2028sep\u2029\"' Id='3'/></Sprites><Images>"
                            "<Image FileName='sprites/cat.png'/><Image FileName='sprites/notes.png'/>"
                            "<Image FileName='sprites/gone.png'/></Images></SenseAndControl>"));
    mTool.LanguageLoaded();
    ASSERT_EQ(mHost.CallsOf(QStringLiteral("SetSprites")).size(), 1);
    const QVariantMap handed
        = mHost.CallsOf(QStringLiteral("SetSprites")).first().mArguments.value(0).toMap();
    EXPECT_EQ(handed.value("sprites").toList().value(0).toMap().value("name").toString(),
        QStringLiteral("line\u2028sep\u2029\""));
    const QVariantList images = handed.value("images").toList();
    ASSERT_EQ(images.size(), 3);
    const QString prefix = QStringLiteral("data:image/png;base64,");
    const QVariantMap cat = images[0].toMap();
    EXPECT_EQ(cat.value("fileName").toString(), QStringLiteral("cat.png"));
    const QString data = cat.value("imageData").toString();
    ASSERT_TRUE(data.startsWith(prefix));
    const QByteArray png = QByteArray::fromBase64(data.mid(prefix.size()).toLatin1());
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QImage decoded = QImage::fromData(png, "PNG");
    ASSERT_EQ(decoded.size(), QSize(2, 1));
    EXPECT_EQ(decoded.pixel(1, 0), qRgb(0, 0, 255));
    for (int i : { 1, 2 })
        EXPECT_EQ(images[i].toMap().value("imageData").toString(), prefix) << i;
    EXPECT_EQ(images[2].toMap().value("fileName").toString(), QStringLiteral("gone.png"));
}

TEST_F(SenseAndControlToolSaveTest, AnImageThatBecameALinkOutOfTheSpritesFolderGivesNoPicture)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(outside.filePath(QStringLiteral("secret.png")), "PNG"));
    LoadText(QStringLiteral("<SenseAndControl SenseAndControlXML='&lt;xml/>'><Images>"
                            "<Image FileName='sprites/link.png'/></Images></SenseAndControl>"));
    ASSERT_EQ(mTool.GetSpriteImageFiles().size(), 1);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.png")),
        GetContentFolder(ContentSprites).filePath(QStringLiteral("link.png"))));
    mTool.LanguageLoaded();
    ASSERT_EQ(mHost.CallsOf(QStringLiteral("SetSprites")).size(), 1);
    const QVariantList images = mHost.CallsOf(QStringLiteral("SetSprites"))
                                    .first()
                                    .mArguments.value(0)
                                    .toMap()
                                    .value("images")
                                    .toList();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].toMap().value("imageData").toString(), QStringLiteral("data:image/png;base64,"));
}

} // namespace
