// The program's first picture with a fresh profile and no file: the empty page's start screen, its
// entry buttons drawn with their pictures, and the graph button with no sensor connected.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/plot/ScenePicture.h"

#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Pixels of a clear colour, as a picture has and the grey button face has not.
int ColouredPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).hsvSaturation() > 60)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(RoadFixture, AFreshStartShowsEntryButtonsWithPicturesAndTheGraphButtonOffersTheHardwareTool)
{
    WorkbookPage* page = Pages().GetActivePage();
    ASSERT_NE(page, nullptr);
    WorkbookPageContentScene* scene = page->GetContentScene();
    WorkbookPageEmptyStartup* screen = scene->GetStartScreen();
    ASSERT_NE(screen, nullptr) << "the empty page shows no start screen";
    ASSERT_TRUE(screen->IsEntryForm());
    const QList<ESEntryButtonItem*> buttons = screen->GetEntryButtons();
    ASSERT_FALSE(buttons.isEmpty());

    const QPoint corner = scene->sceneRect().bottomRight().toPoint();
    const QImage picture = ScenePicture(*scene, QSize(corner.x() + 1, corner.y() + 1));
    ESEntryButtonItem* graphButton = nullptr;
    for (ESEntryButtonItem* button : buttons) {
        SCOPED_TRACE(button->GetId());
        QRectF face = button->ItemRect();
        face.setBottom(button->TextRect().top() - 1);
        const QRect area = button->mapRectToScene(face).toAlignedRect().intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty());
        EXPECT_GT(ColouredPixels(picture, area), 50) << "the button's picture is blank";
        if (button->GetId() == EntryButtonID::ContinuousSensor)
            graphButton = button;
    }
    ASSERT_NE(graphButton, nullptr) << "no graph entry button";

    PageToolPalette* tools = page->GetToolPalette();
    ASSERT_NE(tools, nullptr);
    Window()->show();
    tools->SetClosed(true, false);
    QWidget* first = tools->GetToolWidget(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isHidden());
    // A click on the button's picture where the page's view shows it; the window takes it queued.
    QGraphicsView* view = ViewShowing(*graphButton);
    ASSERT_NE(view, nullptr) << "no view shows the start screen";
    const QPointF at = graphButton->mapToScene(graphButton->ItemRect().center());
    EXPECT_EQ(WhatLiesOver(*view, at, *graphButton), QString());
    ASSERT_NO_FATAL_FAILURE(ClickInTheView(*view, at));
    QCoreApplication::processEvents();
    WorkbookPage* opened = Pages().GetActivePage();
    ASSERT_NE(opened, nullptr);
    PageToolPalette* shown = opened->GetToolPalette();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->IsClosed());
    ASSERT_NE(shown->GetToolWidget(0), nullptr);
    EXPECT_FALSE(shown->GetToolWidget(0)->isHidden()) << "the first palette tool is not shown";
    EXPECT_TRUE(mAsker->Requests().isEmpty());
}
