#pragma once
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "video/backends/DecodedFrame.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/player/IVideoPlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <functional>

// The road of a camera: the test picture as the only camera (the test profile offers it), and the clicks
// a person makes on a movie display, on its page buttons and its tool bar, at their places in the page's
// view; with the checks of the test picture's colour bars in what the display shows.
class RoadCameraFixture : public RoadSoundFixture
{
protected:
    static constexpr int CameraWaitMs = 10000;
    // The display's page buttons, by their captions.
    static constexpr int OpenMovieText = 10222;
    static constexpr int UseCameraText = 10223;
    static constexpr int VideoSensorDataText = 10224;
    // The control bar's clock and replay buttons.
    static constexpr int TimeLabel = 2;
    static constexpr int ReplayModeButton = 11;
    static constexpr int ReplayRewindButton = 12;
    static constexpr int ReplayStepForwardButton = 15;
    static constexpr int ReplayPlayPauseButton = 18;
    // A JPEG-coded colour keeps its bar's colour within this much per channel.
    static constexpr int ColourTolerance = 40;

    // The top bars of the test picture, of seven equal widths over two thirds of its height: white,
    // cyan and blue are three bars far apart in colour.
    struct Bar
    {
        int mIndex;
        QColor mColour;
    };
    static const std::vector<Bar>& Bars()
    {
        static const std::vector<Bar> bars
            = { { 0, QColor(255, 255, 255) }, { 2, QColor(0, 255, 255) }, { 6, QColor(0, 0, 255) } };
        return bars;
    }
    static QPoint BarCentre(const QSize& size, int index)
    {
        return QPoint(size.width() * (2 * index + 1) / 14, size.height() / 3);
    }
    static bool NearColour(const QColor& shown, const QColor& expected)
    {
        return std::abs(shown.red() - expected.red()) <= ColourTolerance
            && std::abs(shown.green() - expected.green()) <= ColourTolerance
            && std::abs(shown.blue() - expected.blue()) <= ColourTolerance;
    }

    void BeforeStartUp() override
    {
        RoadSoundFixture::BeforeStartUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ZSettings().setValue(OrvikVideo::VideoBackendKeys::VideoTestSource, 1);
    }
    void TearDown() override
    {
        RoadSoundFixture::TearDown();
        ZSettings().remove(OrvikVideo::VideoBackendKeys::VideoTestSource);
    }

    // The last movie display of the current page, or null.
    VNVideoPlayer* MovieDisplay() const
    {
        VNVideoPlayer* display = nullptr;
        // A new experiment's page makes its scene when it is first shown.
        WorkbookPageContentScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        for (WorkbookItem* item : scene ? scene->GetItems() : QList<WorkbookItem*>()) {
            if (auto* found = qobject_cast<VNVideoPlayer*>(item->GetContentWidget()))
                display = found;
        }
        return display;
    }
    static WorkbookItem* ItemOf(VNVideoPlayer* display)
    {
        for (QGraphicsItem* up = display; up; up = up->parentItem()) {
            if (auto* item = dynamic_cast<WorkbookItem*>(up))
                return item;
        }
        return nullptr;
    }
    // The hub's polls and the program's clocks run on the test clock, kept with the real time that
    // passes for the camera and the sound. The clock catches up after each turn of the event loop too:
    // on a busy machine a turn takes long, and a click that follows must find the program's clock where
    // the camera's real time is.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = CameraWaitMs)
    {
        QElapsedTimer real;
        real.start();
        qint64 followed = 0;
        const auto follow = [&] {
            const qint64 now = real.elapsed();
            mClock->AdvanceMs(int(now - followed));
            followed = now;
        };
        return QTest::qWaitFor(
            [&] {
                follow();
                QCoreApplication::processEvents();
                follow();
                return done();
            },
            timeoutMs);
    }
    // Real time for the camera, the test clock following it.
    void RunFor(int ms)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        RunUntil([&] { return elapsed.elapsed() >= ms; }, ms + CameraWaitMs);
    }

    QGraphicsView* PageView() const
    {
        QGraphicsScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    }
    // A left click in the page's view at the scene point, as the mouse makes it.
    void ClickInThePage(const QPointF& at)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr) << "the page has no view";
        const QPoint pixel = view->mapFromScene(at);
        ASSERT_TRUE(view->viewport()->rect().contains(pixel))
            << "the point " << pixel.x() << "," << pixel.y() << " is outside the page's view";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
    }
    // The display's page button (its choices "Open a movie", "Use a camera", "Video sensor data") of
    // that caption, clicked at its middle.
    void ClickThePageButton(VNVideoPlayer* display, int caption)
    {
        const QString text = ZResourceManager::GetString(caption);
        QGraphicsItem* button = nullptr;
        for (QGraphicsItem* child : display->childItems()) {
            for (QGraphicsItem* inner : child->childItems()) {
                auto* widget = dynamic_cast<ZTextButton*>(inner);
                if (widget && inner->isVisible() && widget->GetText() == text)
                    button = inner;
            }
        }
        ASSERT_NE(button, nullptr) << "the display shows no button " << qPrintable(text);
        ClickInThePage(button->sceneBoundingRect().center());
    }
    // The tool bar's button whose tool tip reads so, or null: a person finds it by hovering.
    static QWidget* ToolBarButton(WorkbookItem& item, const QString& tip)
    {
        WorkbookItemToolbar* bar = item.GetToolBar();
        if (!bar)
            return nullptr;
        for (QWidget* widget : bar->findChildren<QWidget*>()) {
            if (widget->toolTip() == tip && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    // The tool bar's buttons, for a failure's message.
    static QString ToolBarTexts(WorkbookItem& item)
    {
        WorkbookItemToolbar* bar = item.GetToolBar();
        if (!bar)
            return QStringLiteral("no tool bar");
        QStringList texts { bar->isVisible() ? QStringLiteral("shown:") : QStringLiteral("hidden:") };
        for (auto* button : bar->findChildren<QToolButton*>()) {
            texts << QStringLiteral("[%1|%2|%3]")
                         .arg(button->text(), button->toolTip(),
                             button->isVisible() ? QStringLiteral("v") : QStringLiteral("-"));
        }
        return texts.join(QLatin1Char(' '));
    }
    // The display's tool bar, shown as a person shows it: the pointer moved onto the display fades it in
    // (a click on the picture is the player's).
    void ShowTheToolBar(WorkbookItem& item)
    {
        const auto shown = [&item] { return item.GetToolBar() && item.GetToolBar()->isVisible(); };
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        if (!shown()) {
            // From beside the display onto its middle, so that the pointer enters it.
            const QRect place = view->mapFromScene(item.sceneBoundingRect()).boundingRect();
            MovePointer(view->viewport(), QPoint(2, 2));
            MovePointer(view->viewport(), place.center() + QPoint(-3, -3));
            MovePointer(view->viewport(), place.center());
        }
        ASSERT_TRUE(RunUntil(shown, 2000)) << "the display's tool bar did not show; selected "
                                           << item.isSelected() << ", " << qPrintable(ToolBarTexts(item));
    }
    // A click on the tool bar button of that tip, where it is shown on the page.
    void ClickTheToolBarButton(WorkbookItem& item, const QString& tip)
    {
        QWidget* button = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                button = ToolBarButton(item, tip);
                return button && button->isEnabled();
            },
            CameraWaitMs))
            << "no enabled tool bar button " << qPrintable(tip);
        ASSERT_NO_FATAL_FAILURE(ClickTheWidget(button));
    }
    // A widget on the page, in a proxy of the scene or docked on the view, clicked at its middle.
    void ClickTheWidget(QWidget* widget)
    {
        QWidget* top = widget;
        while (top->parentWidget() && !top->graphicsProxyWidget())
            top = top->parentWidget();
        if (QGraphicsProxyWidget* proxy = top->graphicsProxyWidget()) {
            const QPoint inTop = widget->mapTo(top, widget->rect().center());
            ClickInThePage(proxy->mapToScene(proxy->subWidgetRect(top).topLeft() + QPointF(inTop)));
            return;
        }
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // The control bar's replay mode, at the start of the run: its mode button, then Go to Start.
    void ReplayFromTheStart(PageControlBar& bar)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (!control->IsPlayingBack()) {
            QToolButton* replayMode = bar.GetButton(ReplayModeButton);
            ASSERT_NE(replayMode, nullptr);
            ASSERT_TRUE(
                RunUntil([replayMode] { return replayMode->isVisible() && replayMode->isEnabled(); }));
            QTest::mouseClick(replayMode, Qt::LeftButton);
        }
        ASSERT_TRUE(RunUntil([control] { return control->IsPlayingBack(); })) << "no replay mode";
        QToolButton* rewind = bar.GetButton(ReplayRewindButton);
        ASSERT_NE(rewind, nullptr);
        if (rewind->isEnabled())
            QTest::mouseClick(rewind, Qt::LeftButton);
        RunFor(200);
    }
    // A new movie display from the palette, its page button of that caption clicked.
    VNVideoPlayer* MovieDisplayTaking(const QString& className, int caption, WorkbookItem*& item)
    {
        item = DisplayFromThePalette(className);
        EXPECT_NE(item, nullptr) << "the palette made no display " << qPrintable(className);
        auto* display = item ? qobject_cast<VNVideoPlayer*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(display, nullptr);
        if (display)
            ClickThePageButton(display, caption);
        return display;
    }

    static int CountFrames(const QString& path)
    {
        OrvikVideo::FfmpegFrameSource source;
        if (OrvikVideo::MediaResults::Failed(source.Open(path)))
            return -1;
        int video = -1;
        int audio = -1;
        QUuid subtype;
        if (OrvikVideo::MediaResults::Failed(source.FindStreamIndexes(video, audio))
            || OrvikVideo::MediaResults::Failed(source.ConfigureOutputType(video, subtype)))
            return -1;
        int frames = 0;
        OrvikVideo::DecodedFrame frame;
        while (frames < 10000 && !OrvikVideo::MediaResults::Failed(source.ReadFrame(frame))
            && !frame.IsEndOfStream())
            ++frames;
        return frames;
    }
    // The player's picture of the frame shown, once it has one.
    static QImage ShownFrame(OrvikVideo::IVideoPlayer& player)
    {
        QImage picture;
        const bool shown = QTest::qWaitFor(
            [&] {
                picture = player.GetFramePixmap().toImage();
                return !picture.isNull() && !player.IsFrameBlank();
            },
            CameraWaitMs);
        return shown ? picture : QImage();
    }
    static void ExpectTestPicture(const QImage& picture, const char* when)
    {
        ASSERT_FALSE(picture.isNull()) << when << ": no frame is shown";
        for (const Bar& bar : Bars()) {
            const QPoint at = BarCentre(picture.size(), bar.mIndex);
            const QColor shown = picture.pixelColor(at);
            EXPECT_TRUE(NearColour(shown, bar.mColour))
                << when << ": bar " << bar.mIndex << " at " << at.x() << "," << at.y() << " is "
                << qPrintable(shown.name());
        }
    }
    // The page as a person sees it, kept beside the test program.
    void KeepTheWindow(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(Window()->grab().save(QDir(folder).filePath(name)));
    }
    void KeepThePage(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(PagePicture().save(QDir(folder).filePath(name)));
    }
};
