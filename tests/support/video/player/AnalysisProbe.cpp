/*
 * A text step is turned into a call on the player, then Show hands over the posted events and
 * paints into mImage, and Describe reads the frame index back from that image, so a report tells
 * what was drawn. Playing runs on the test clock: Tick moves it to the time the media timer named
 * and waits until the timer names a later one.
 */
#include "tests/support/video/player/AnalysisProbe.h"

#include "tests/support/Waiting.h"
#include "tests/support/video/TestMovieWriter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>

#include <cmath>

using namespace OrvikVideo;

namespace {
constexpr int SettleTimeoutMs = 10000;
}

AnalysisProbe::AnalysisProbe(MFVideoPlayerSrcReader::FrameSourceFactory factory)
    : mPlayer(std::make_unique<MFVideoPlayerSrcReader>(nullptr, std::move(factory)))
{
}

AnalysisProbe::~AnalysisProbe()
{
    // The timer's thread reads the clock: it ends before the clock goes.
    mPlayer.reset();
}

AnalysisProbe::Report AnalysisProbe::Open(const QString& path)
{
    mPlayer->SlotSetPlaybackSource(path);
    // A size that is not valid leaves the player as it was; Show falls back to 64 x 48 when the
    // player's size is empty.
    const QSize size = mPlayer->GetDisplaySize();
    if (size.isValid())
        mPlayer->resize(size);
    Show();
    return Describe();
}

void AnalysisProbe::Deliver()
{
    // A frame event may post the completion in turn.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(mPlayer.get(), 0);
}

QImage AnalysisProbe::Show()
{
    Deliver();
    QSize size = mPlayer->size().toSize();
    if (size.isEmpty())
        size = QSize(64, 48);
    mImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before the player paints; an index must
    // not be read from leftovers.
    mImage.fill(Qt::black);
    QPainter painter(&mImage);
    mPlayer->paint(&painter, nullptr, nullptr);
    painter.end();
    return mImage;
}

// Reads the last painted image but the live position and state, so Show must come first or the
// frame and the time may not belong together.
AnalysisProbe::Report AnalysisProbe::Describe()
{
    Report report;
    report.mFrame = TestMovieWriter::ImageFrameIndex(mImage);
    report.mTime = mPlayer->GetPosition();
    report.mState = mPlayer->GetState();
    return report;
}

AnalysisProbe::Report AnalysisProbe::Run(const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    bool ok = words.size() == 2;
    const double seconds = ok ? words.at(1).toDouble(&ok) : 0.0;
    if (verb == QLatin1String("seek") && ok) {
        // Rounded, not cut: "seek 0.0667" gives 67 ms.
        mPlayer->SlotSetCurrentTime(std::llround(seconds * 1000.0));
    } else if (verb == QLatin1String("next") && words.size() == 1) {
        mPlayer->SlotNextFrame();
    } else if (verb == QLatin1String("prev") && words.size() == 1) {
        mPlayer->SlotPreviousFrame();
    } else if (verb == QLatin1String("play") && ok) {
        // Play ends with its own Show, so it returns before the one below.
        Play(seconds);
        return Describe();
    } else {
        qWarning().noquote() << "AnalysisProbe: the step" << step << "is not known";
    }
    Show();
    return Describe();
}

QVector<AnalysisProbe::Report> AnalysisProbe::RunAll(const QStringList& steps)
{
    QVector<Report> reports;
    for (const QString& step : steps)
        reports << Run(step);
    return reports;
}

bool AnalysisProbe::Tick()
{
    ZWinMediaTimer& timer = mPlayer->GetMediaTimer();
    // Waiting for the next tick: the thread named its time, which is still ahead.
    const auto settled = [&] { return timer.NextTickNs() > mClock.NowNs(); };
    if (!WaitWithoutEvents(settled, SettleTimeoutMs))
        return false;
    // The clock lands exactly on the tick: at 33 ms with the next tick at 40 ms it moves by 7.
    // settled is then false until the timer names a later tick, which is how the second wait knows
    // that this one was handled.
    mClock.AdvanceNs(timer.NextTickNs() - mClock.NowNs());
    timer.Wake();
    return WaitWithoutEvents(settled, SettleTimeoutMs);
}

void AnalysisProbe::Play(double seconds)
{
    mPlayed.clear();
    mIdleTicks = 0;
    mPlayer->play();
    ZWinMediaTimer& timer = mPlayer->GetMediaTimer();
    const qint64 endNs = mClock.NowNs() + qint64(seconds * 1e9);
    while (mPlayer->GetState() == IVideoPlayer::Playing && timer.IsRunning()) {
        if (!WaitWithoutEvents([&] { return timer.NextTickNs() > mClock.NowNs(); }, SettleTimeoutMs)) {
            qWarning().noquote() << "AnalysisProbe: the frame clock does not settle";
            break;
        }
        // A tick exactly at the end still counts: "play 0.1" from 0 with ticks at 75, 100 and 125
        // ms takes the one at 100. The player is not paused here.
        if (timer.NextTickNs() > endNs)
            break;
        const int before = MFVideoPlayerSrcReader::FrameCounter();
        if (!Tick()) {
            qWarning().noquote() << "AnalysisProbe: a tick was not handled";
            break;
        }
        if (MFVideoPlayerSrcReader::FrameCounter() == before) {
            ++mIdleTicks;
            // No frame was read, so nothing is painted or added to mPlayed, but posted events must
            // still reach the player between ticks.
            Deliver();
            continue;
        }
        PlayedFrame played;
        played.mTickMs = mClock.NowMs();
        Show();
        played.mFrame = TestMovieWriter::ImageFrameIndex(mImage);
        played.mTime = mPlayer->GetPosition();
        mPlayed << played;
    }
    Show();
}
