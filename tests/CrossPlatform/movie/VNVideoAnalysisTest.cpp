/*
 * Exercises the video analysis display without any movie: its start prompt, the XML it writes, and
 * what it reads back. The texts are loaded before each test because the button captions are
 * compared with resource strings. Saving goes through a throwaway document, whose element can then
 * be changed by hand and loaded into a second display.
 */
#include "CrossPlatform/movie/VNVideoAnalysis.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QGraphicsScene>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

class VNVideoAnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(LoadEnglishMovieTexts()); }

    // Save adds its element below the parent it is given, so the first child of the new Page is
    // what the display wrote. The caller supplies the document and can go on editing that element.
    static QDomElement Saved(VNVideoAnalysis& display, QDomDocument& document)
    {
        QDomElement page = document.createElement(QStringLiteral("Page"));
        document.appendChild(page);
        display.Save(page);
        return page.firstChildElement();
    }

    QGraphicsScene mScene;
};

TEST_F(VNVideoAnalysisTest, TheEmptyPromptShowsTheThreeButtonsInOrder)
{
    VNVideoAnalysis display;
    EXPECT_EQ(display.objectName(), QStringLiteral("VNVideoAnalysis"));
    EXPECT_EQ(display.GetDisplayType(), VNVideoPlayer::VideoAnalysisDisplay);
    EXPECT_TRUE(display.toolTip().isEmpty());
    QStringList names;
    QStringList texts;
    // childItems lists siblings in stacking order, which for equal z values is insertion order, so
    // the two lists check the order of the buttons as well as their presence.
    for (QGraphicsItem* item : display.GetStartContainer()->childItems()) {
        if (auto* button = dynamic_cast<ZTextButton*>(item)) {
            names << button->objectName();
            texts << button->GetText();
        }
    }
    EXPECT_EQ(names,
        QStringList({ "Video_Player_Open_File_Label", "Explanatory_Recorder_Label", "Data_Recorder_Label" }));
    EXPECT_EQ(texts,
        QStringList({ ZResourceManager::GetString(10222), ZResourceManager::GetString(10223),
            ZResourceManager::GetString(10224) }));
    EXPECT_NE(display.GetStartContainer()->layout(), nullptr);
}

TEST_F(VNVideoAnalysisTest, ItSavesAroundTheMovieDisplayAndReadsItsAttributesBack)
{
    VNVideoAnalysis display;
    QDomDocument document;
    QDomElement saved = Saved(display, document);
    EXPECT_EQ(saved.tagName(), QStringLiteral("VNVideoAnalysis"));
    ASSERT_EQ(saved.childNodes().count(), 1);
    QDomElement player = saved.firstChildElement();
    EXPECT_EQ(player.tagName(), QStringLiteral("VNVideoPlayer"));

    // A saved page the display had not shown yet: the loading page, with playing on activation.
    player.setAttribute(QStringLiteral("CurrentPage"), QStringLiteral("4"));
    player.setAttribute(QStringLiteral("PlayOnActivate"), QStringLiteral("TRUE"));
    VNVideoAnalysis reopened;
    // QDomElement copies share one node, so the attributes set through player are already part of
    // saved.
    reopened.Load(saved);
    EXPECT_EQ(reopened.CurrentPageIndex(), 4);
    QDomDocument again;
    const QDomElement resaved = Saved(reopened, again).firstChildElement();
    EXPECT_EQ(resaved.attribute(QStringLiteral("CurrentPage")), QStringLiteral("4"));
    EXPECT_EQ(resaved.attribute(QStringLiteral("PlayOnActivate")), QStringLiteral("TRUE"));
}

TEST_F(VNVideoAnalysisTest, AnElementWithoutTheMovieDisplayKeepsTheEmptyPrompt)
{
    VNVideoAnalysis display;
    QDomDocument document;
    QDomElement empty = document.createElement(QStringLiteral("VNVideoAnalysis"));
    // With no VNVideoPlayer child to read, loading must neither change the page nor create a
    // player.
    display.Load(empty);
    EXPECT_EQ(display.CurrentPageIndex(), 0);
    EXPECT_EQ(display.GetPlayer(), nullptr);
}

} // namespace
