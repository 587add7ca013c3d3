/*
 * Writes a fixed set of movies and one sound file into a temporary folder and hands out their
 * paths. Path and Error both go through Instance, whose function static builds the single object
 * on the first call; its constructor describes each file and passes it to Add. Error has to be
 * checked before a file is used, since Path joins folder and name whether or not the file was
 * written.
 */
#pragma once
#include "tests/support/video/TestMovieWriter.h"

#include <QTemporaryDir>

// The movies of the analysis player's tests, written once per program at first use.
class AnalysisMovies
{
public:
    static QString Path(const char* name) { return Instance().mFolder.filePath(QLatin1String(name)); }
    static QString Error() { return Instance().mError; }

private:
    static AnalysisMovies& Instance()
    {
        static AnalysisMovies movies;
        return movies;
    }

    AnalysisMovies()
    {
        TestMovieWriter::Movie gop;
        gop.mContainer = QStringLiteral("mp4");
        gop.mCodec = TestMovieWriter::Mpeg4;
        gop.mBFrames = 2;
        Add("gop.mp4", gop);
        TestMovieWriter::Movie small = gop;
        small.mWidth = 160;
        small.mHeight = 120;
        Add("small.mp4", small);
        TestMovieWriter::Movie turned = gop;
        turned.mFrames = 10;
        turned.mBFrames = 0;
        turned.mRotation = 180;
        Add("turned180.mp4", turned);
        turned.mRotation = 90;
        Add("turned90.mp4", turned);
        // 20 frames in a file of 25 frame periods.
        TestMovieWriter::Movie overlong;
        overlong.mContainer = QStringLiteral("matroska");
        overlong.mCodec = TestMovieWriter::Mjpeg;
        overlong.mFrames = 20;
        overlong.mAudio = true;
        overlong.mSoundExtraFrames = 5;
        Add("overlong.mkv", overlong);
        // The same with its sound 15 frame periods past its last picture.
        overlong.mSoundExtraFrames = 15;
        Add("overlong15.mkv", overlong);
        TestMovieWriter::Movie sound;
        sound.mContainer = QStringLiteral("wav");
        sound.mVideoStreams = 0;
        sound.mAudio = true;
        sound.mFrames = 30;
        Add("sound.wav", sound);
    }

    void Add(const char* name, const TestMovieWriter::Movie& movie)
    {
        // A failed write does not stop the later ones: its name and reason are appended, so mError
        // lists each file that failed and stays empty on success.
        QString error;
        if (!TestMovieWriter::Write(mFolder.filePath(QLatin1String(name)), movie, &error))
            mError += QStringLiteral("%1: %2; ").arg(QLatin1String(name), error);
    }

    // QTemporaryDir deletes the folder with its movies when the static object is destroyed at
    // program exit.
    QTemporaryDir mFolder;
    QString mError;
};
