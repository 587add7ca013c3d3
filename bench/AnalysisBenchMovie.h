#pragma once
#include "tests/support/video/TestMovieWriter.h"

#include <QTemporaryDir>

// The movie of the analysis player's benchmarks, written once: 301 frames of 1280×720 MPEG-4 at
// 30 fps with B-frames and a key frame every 30 frames. Empty when it could not be written.
inline const QString& AnalysisBenchMoviePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        TestMovieWriter::Movie movie;
        movie.mContainer = QStringLiteral("mp4");
        movie.mCodec = TestMovieWriter::Mpeg4;
        movie.mWidth = 1280;
        movie.mHeight = 720;
        movie.mFrames = 301;
        movie.mKeyFrameInterval = 30;
        movie.mBFrames = 2;
        const QString file = folder.filePath(QStringLiteral("analysis.mp4"));
        return TestMovieWriter::Write(file, movie) ? file : QString();
    }();
    return path;
}
