// The way to a tracked movie as far as the program's window goes: the display palette's Video Analysis
// entry puts a video analysis display on the page, and saved, renewed and opened again the page holds
// it again. (The movie itself and its tracking are shown on the real overlay in the falling-disc test
// of the video analysis.)
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/movie/VNVideoAnalysis.h"

#include <QFile>

namespace {

class VideoAnalysisRoadTest : public RoadPageFixture
{
protected:
    // The video analysis displays of the current page.
    int AnalysisDisplays() const
    {
        // A new experiment's page makes its scene when it is first shown.
        WorkbookPageContentScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        int count = 0;
        for (WorkbookItem* item : scene ? scene->GetItems() : QList<WorkbookItem*>())
            count += qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(VideoAnalysisRoadTest, ThePalettesVideoAnalysisMakesItsDisplayWhichComesBackFromTheFile)
{
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoAnalysisClass);
    ASSERT_NE(item, nullptr) << "the palette made no display of its Video Analysis entry";
    EXPECT_NE(qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()), nullptr)
        << item->GetContentWidget()->metaObject()->className();
    ASSERT_EQ(AnalysisDisplays(), 1);

    const QString saved = mFolder.filePath(QStringLiteral("Analysis.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    QAction* saveAs = Action("mActionSaveAs");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    QAction* fresh = Action("mActionNewExperiment");
    ASSERT_NE(fresh, nullptr);
    fresh->trigger();
    EXPECT_EQ(AnalysisDisplays(), 0);
    OpenThroughTheFileMenu(saved);
    EXPECT_EQ(AnalysisDisplays(), 1) << "the video analysis display did not come back";
}
