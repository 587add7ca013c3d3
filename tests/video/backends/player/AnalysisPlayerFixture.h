#pragma once
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/SimFrameSource.h"
#include "tests/support/video/player/AnalysisProbe.h"
#include "tests/video/backends/player/AnalysisMovies.h"

#include <gtest/gtest.h>

#include <memory>

// A probe over a real movie or over a scripted frame source the test reaches through mSim.
class AnalysisPlayerTest : public testing::Test
{
protected:
    // The scripted frames are small, so that playing is quick, and tall enough for the start
    // message to keep off the index blocks.
    static QSize SimFrameSize() { return QSize(TestMovieWriter::IndexWidth, 160); }

    void SetUp() override
    {
        ASSERT_TRUE(AnalysisMovies::Error().isEmpty()) << qPrintable(AnalysisMovies::Error());
    }

    // A probe whose player reads the movies of a scripted source made by the setup.
    void MakeSimProbe(
        int frames = 90, double rate = 30.0, const std::function<void(SimFrameSource&)>& setup = {})
    {
        // One clock at a time: the old probe's goes first.
        mProbe.reset();
        mProbe = std::make_unique<AnalysisProbe>([this, frames, rate, setup] {
            auto source = std::make_unique<SimFrameSource>(frames, rate, SimFrameSize());
            if (setup)
                setup(*source);
            mSim = source.get();
            return std::unique_ptr<OrvikVideo::FrameSource>(std::move(source));
        });
    }

    void OpenSim(int frames = 90, double rate = 30.0, const std::function<void(SimFrameSource&)>& setup = {})
    {
        MakeSimProbe(frames, rate, setup);
        const AnalysisProbe::Report first = mProbe->Open(QStringLiteral("/movies/sim.avi"));
        ASSERT_EQ(first.mState, OrvikVideo::IVideoPlayer::Stopped);
        ASSERT_EQ(first.mFrame, 0);
    }

    void OpenMovie(const char* name)
    {
        mProbe.reset();
        mProbe = std::make_unique<AnalysisProbe>();
        const AnalysisProbe::Report first = mProbe->Open(AnalysisMovies::Path(name));
        ASSERT_EQ(first.mState, OrvikVideo::IVideoPlayer::Stopped) << name;
    }

    OrvikVideo::MFVideoPlayerSrcReader& Player() { return mProbe->Player(); }

    std::unique_ptr<AnalysisProbe> mProbe;
    SimFrameSource* mSim = nullptr;
};
