#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "framework/core/paths/ProgramPaths.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// An experiment document whose page tool section is the code tool's, on a ready page.
class SenseAndControlToolDocumentTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        services.mPageToolManager = [this] { return static_cast<ISavable*>(&mTool); };
        return services;
    }

    SenseAndControlTool mTool;
    PageScriptHost mHost { &mTool };
};

TEST_F(SenseAndControlToolDocumentTest, ASavedProgramIsInTheArchivesMainXmlAndReturnsToThePageOnOpening)
{
    const QString program
        = QStringLiteral("<xml><block type=\"controls_if\" id=\"a'1\"><field>x &lt; 2</field>"
                         "</block>\n</xml>");
    mTool.LanguageLoaded();
    mHost.SetAnswer(QStringLiteral("GetXML"), program);
    const QString path = SaveAs(QStringLiteral("Code.vlm"));
    mDocument->Reset();
    mHost.ClearCalls();

    ASSERT_TRUE(mDocument->Load(path, true, 0));
    QDomDocument unpacked;
    ASSERT_TRUE(unpacked.setContent(ReadFileBytes(Staged(QStringLiteral("main.xml")))));
    const QDomElement code = unpacked.documentElement()
                                 .firstChildElement(QStringLiteral("PageToolManager"))
                                 .firstChildElement(QStringLiteral("SenseAndControl"));
    EXPECT_EQ(code.attribute(QStringLiteral("SenseAndControlXML")), program);
    const QList<PageScriptHost::Call> handed = mHost.CallsOf(QStringLiteral("SetXML"));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first().mArguments.value(0).toString(), program);
    EXPECT_TRUE(mTool.HasBlocks());
}

TEST_F(SenseAndControlToolDocumentTest, ThePagesSpritesAndTheirPictureAreSavedWithTheExperiment)
{
    const auto run = [this](int key, const QJsonObject& params) {
        QJsonObject result;
        mTool.GetHandlers().value(key)(params, result);
        return result;
    };
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString picture = outside.filePath(QStringLiteral("cat.png"));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture, "PNG"));
    ScriptedAsker asker;
    asker.AnswerFile(QStringLiteral("CodeChooseFile"), picture);
    run(-7, { { QStringLiteral("type"), QStringLiteral("IMAGE") } });
    const QString sprites = run(-5, {}).value(QStringLiteral("epubImagePath")).toString() + QDir::separator()
        + QStringLiteral("cat.png");
    ASSERT_TRUE(run(-8,
        { { QStringLiteral("sourceFilePath"), picture }, { QStringLiteral("destinationFilePath"), sprites } })
                    .value(QStringLiteral("result"))
                    .toBool());
    run(61, { { QStringLiteral("fileName"), QStringLiteral("cat.png") } });
    run(66, { { QStringLiteral("name"), QStringLiteral("Cat") }, { QStringLiteral("id"), 1 } });
    run(66, { { QStringLiteral("name"), QStringLiteral("Dog") }, { QStringLiteral("id"), 2 } });
    mTool.LanguageLoaded();
    mHost.SetAnswer(QStringLiteral("GetXML"), QStringLiteral("<xml/>"));
    const QString path = SaveAs(QStringLiteral("Sprites.vlm"));
    mDocument->Reset();

    ASSERT_TRUE(mDocument->Load(path, true, 0));
    QDomDocument unpacked;
    ASSERT_TRUE(unpacked.setContent(ReadFileBytes(Staged(QStringLiteral("main.xml")))));
    const QDomElement code = unpacked.documentElement()
                                 .firstChildElement(QStringLiteral("PageToolManager"))
                                 .firstChildElement(QStringLiteral("SenseAndControl"));
    const QDomElement list = code.firstChildElement(QStringLiteral("Sprites"));
    EXPECT_EQ(list.elementsByTagName(QStringLiteral("Sprite")).size(), 2);
    EXPECT_EQ(code.firstChildElement(QStringLiteral("Images"))
                  .firstChildElement(QStringLiteral("Image"))
                  .attribute(QStringLiteral("FileName")),
        QStringLiteral("sprites") + QDir::separator() + QStringLiteral("cat.png"));
    EXPECT_FALSE(
        QImage(GetContentFolder(ContentSprites).absoluteFilePath(QStringLiteral("cat.png"))).isNull());
}

} // namespace
