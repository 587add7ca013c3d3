#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"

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

} // namespace
