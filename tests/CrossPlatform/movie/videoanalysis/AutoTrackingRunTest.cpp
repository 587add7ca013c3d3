#include "tests/CrossPlatform/movie/videoanalysis/PropertyAdapterFixture.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsProxyWidget>
#include <QLineF>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVector>

#include <cmath>

namespace {
constexpr int DiscWidth = 400;
constexpr int DiscHeight = 300;
constexpr int DiscFrames = 60;
constexpr double DiscRate = 30.0;

QPointF DiscCentre(int frame)
{
    return QPointF(60 + 4 * frame, 80 + frame);
}

// An orange disc moving 4 px right and 1 px down per frame over a grey texture.
QVector<QImage> DrawDiscFrames()
{
    QImage texture(DiscWidth, DiscHeight, QImage::Format_RGB32);
    for (int y = 0; y < DiscHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < DiscWidth; ++x) {
            const int grey = 100 + int(25 * std::sin(x * 0.13) * std::cos(y * 0.11));
            line[x] = qRgb(grey, grey, grey);
        }
    }
    QVector<QImage> frames;
    for (int frame = 0; frame < DiscFrames; ++frame) {
        QImage image = texture.copy();
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 200, 40));
        painter.drawEllipse(DiscCentre(frame), 10, 10);
        painter.end();
        frames << image;
    }
    return frames;
}

// The movie player as the overlay sees it: it shows the frame asked for and serves any frame to
// the tracker by time, counting the fetches.
class DiscOwner : public TestOverlayOwner
{
public:
    QImage GetFrameImage(double time) override
    {
        ++mFetches;
        return FrameAt(time);
    }
    OrvikVideo::OverlayFrame GetCurrentFrame() override
    {
        OrvikVideo::OverlayFrame frame;
        frame.mTime = mTime;
        frame.mPixmap = QPixmap::fromImage(FrameAt(mTime));
        return frame;
    }
    // Frame exact, as the analysis player: times are those of whole frames.
    double AdvanceByFrames(double time, int count) override
    {
        return double(std::lround(time * DiscRate) + count) / DiscRate;
    }
    QImage FrameAt(double time) const
    {
        const long index = std::lround(time * DiscRate);
        return index >= 0 && index < mFrames.size() ? mFrames[int(index)] : QImage();
    }

    QVector<QImage> mFrames = DrawDiscFrames();
    int mFetches = 0;
};

class Ends : public ZEventHandlerHost
{
public:
    void On(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
    {
        if (arguments.mKind >= 2)
            mCodes << arguments.mKind;
    }
    QList<int> mCodes;
};

// The program's own tool, prompt and undo command over a real overlay of the disc movie.
class AutoTrackingRunTest : public PropertyAdapterFixture
{
protected:
    AutoTrackingRunTest()
    {
        mScene.addItem(mDiscPlayer);
        mDiscPlayer->resize(DiscWidth, DiscHeight);
        OrvikVideo::VideoInfo& info = mDisc.mVideoInfo;
        info.mFrameSize = QSize(DiscWidth, DiscHeight);
        info.mFramesPerSecond = DiscRate;
        info.mNumberOfFrames = DiscFrames;
        info.mStartFrameTime = 0.0;
        info.mStopFrameTime = (DiscFrames - 1) / DiscRate;
        info.mDuration = DiscFrames / DiscRate;
        info.mRunNumber = 4;
        mDiscOverlay
            = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mDiscPlayer, &mDisc, 0, nullptr, Creators()));
        mDiscOverlay->SetVideoInfo(info);
        // Placed over the picture at full size, as the player places it.
        mDiscOverlay->SetGeometry(QPointF(0, 0), QSizeF(DiscWidth, DiscHeight), 1.0);
        mDiscOverlay->SetOverlayState(OverlayState::UserInteraction);
        mDiscOverlay->FrameRequested.AddHandler(mDiscFrames.Delegate());
        mTool = dynamic_cast<ZAutoTrackingTool*>(
            mDiscOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
        mObject = mDiscOverlay->CreateTrackedObject();
        mDiscOverlay->SetActiveTrackedObject(mObject);
        if (mTool)
            mTool->Tracking.AddHandler(ZTwoArgDelegate(&mEnds, &Ends::On));
    }
    ~AutoTrackingRunTest() override
    {
        // The run's command refers to the overlay.
        if (MainStack())
            MainStack()->clear();
        DeleteVideoOverlay(mDiscOverlay);
        ZExperimentControl::Instance()->Cleanup();
    }

    void ShowDisc(double time)
    {
        mDisc.mTime = time;
        mDiscOverlay->SetCurrentFrame(mDisc.GetCurrentFrame());
    }
    ZAutoTrackingDialog* Dialog() const { return dynamic_cast<ZAutoTrackingDialog*>(mTool->GetDialog()); }
    // Steps the run as the event loop would, at most a bound of steps.
    void RunToTheEnd()
    {
        for (int step = 0; step < 4 * DiscFrames && mTool->IsRunning(); ++step)
            mClock.AdvanceMs(0);
    }
    int TrackedFrames() const
    {
        int points = 0;
        for (int frame = 0; frame < DiscFrames; ++frame)
            points += PointAt(mObject, frame / DiscRate) != QPointF(-1.0, -1.0) ? 1 : 0;
        return points;
    }

    // The selection with its handles and the run's markers over the last frame, for people to look
    // at, beside the test program.
    void SaveRunPicture()
    {
        QImage image(DiscWidth, DiscHeight, QImage::Format_ARGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        painter.drawImage(0, 0, mDisc.FrameAt(mDisc.mTime));
        mScene.render(&painter, QRectF(), mDiscPlayer->sceneBoundingRect());
        painter.end();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(image.save(folder + QStringLiteral("/autotracking_run.png")));
    }

    TestClock mClock;
    DiscOwner mDisc;
    QGraphicsWidget* mDiscPlayer = new QGraphicsWidget();
    ZVideoOverlay* mDiscOverlay = nullptr;
    ZAutoTrackingTool* mTool = nullptr;
    IOverlayTrackedObject* mObject = nullptr;
    Ends mEnds;
    EventProbe<VideoOverlayFrameEventArgs&> mDiscFrames { [this](VideoOverlayFrameEventArgs& frame) {
        ShowDisc(frame.mTime);
    } };
};
} // namespace

TEST_F(AutoTrackingRunTest, TheToolHasItsPromptOverTheFrameShownAndHiddenWithIt)
{
    ASSERT_NE(mTool, nullptr);
    ZAutoTrackingDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentItem(), mDiscOverlay->GetFrameRectangle());
    EXPECT_FALSE(dialog->isVisible());
    mTool->SetVisible(true);
    EXPECT_TRUE(dialog->isVisible());
    // It slides down onto the picture, where a person sees its Start button.
    mClock.AdvanceMs(ZFloatingPromptGraphicsItem::SlideInMs + 50);
    const QRectF picture = mDiscOverlay->GetFrameRectangle()->sceneBoundingRect();
    const QRectF start = dialog->GetAcceptButton()->graphicsProxyWidget()->sceneBoundingRect();
    EXPECT_TRUE(dialog->sceneBoundingRect().top() >= picture.top()
        && dialog->sceneBoundingRect().bottom() < picture.bottom())
        << "the prompt " << dialog->sceneBoundingRect().x() << "," << dialog->sceneBoundingRect().y() << " "
        << dialog->sceneBoundingRect().width() << "x" << dialog->sceneBoundingRect().height()
        << ", the picture " << picture.width() << "x" << picture.height();
    EXPECT_TRUE(picture.contains(start));
    mTool->SetVisible(false);
    EXPECT_FALSE(dialog->isVisible());
    // The prompt goes with the frame item; the tool then forgets it.
    delete mDiscOverlay->GetFrameRectangle();
    EXPECT_EQ(mTool->GetDialog(), nullptr);
    mTool->SetVisible(true);
    mTool->SetVisible(false);
}

TEST_F(AutoTrackingRunTest, ARunStartedFromThePromptIsOneUndoStep)
{
    ASSERT_NE(mTool, nullptr);
    ASSERT_NE(mObject, nullptr);
    ASSERT_NE(Dialog(), nullptr);
    ShowDisc(5 / DiscRate);
    mTool->SetVisible(true);
    mTool->SetSelection(DiscCentre(5), QSizeF(24, 24));
    const int done = Commands();
    Dialog()->GetAcceptButton()->click();
    // The prompt takes the press on its next turn.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(mTool->IsRunning());
    RunToTheEnd();
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_EQ(mEnds.mCodes, QList<int>({ 2 }));
    EXPECT_EQ(Commands(), done + 1);
    EXPECT_EQ(LastCommandText(), Text(12936));
    ASSERT_EQ(TrackedFrames(), 55);
    // Each point on the disc (the tracker's accuracy is the tracker test's matter).
    QMap<int, QPointF> run;
    for (int frame = 5; frame < DiscFrames; ++frame) {
        run.insert(frame, PointAt(mObject, frame / DiscRate));
        EXPECT_LT(QLineF(run.value(frame), DiscCentre(frame)).length(), 10.0) << "frame " << frame;
    }
    SaveRunPicture();

    MainStack()->undo();
    EXPECT_EQ(TrackedFrames(), 0);
    EXPECT_EQ(Commands(), done);
    // Redo puts the points back without running the tracker again.
    const int fetches = mDisc.mFetches;
    MainStack()->redo();
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_EQ(TrackedFrames(), 55);
    for (int frame = 5; frame < DiscFrames; ++frame)
        EXPECT_TRUE(Near(PointAt(mObject, frame / DiscRate), run.value(frame))) << "frame " << frame;
    EXPECT_EQ(mDisc.mFetches, fetches);
    EXPECT_EQ(mEnds.mCodes, QList<int>({ 2 }));
}
