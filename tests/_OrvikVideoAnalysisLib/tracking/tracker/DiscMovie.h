#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameProvider.h"

#include <QImage>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QVector>

// The tracking tests' movie: a bright disc moving 4 px right and 1 px down per frame over a grey
// texture, written as an MJPG AVI at test time and read back frame by frame.
struct DiscMovie
{
    static constexpr int Width = 400;
    static constexpr int Height = 300;
    static constexpr int Frames = 60;
    static constexpr double Rate = 30.0;
    static constexpr int Radius = 10;

    static QPointF Centre(int frame) { return QPointF(60 + 4 * frame, 80 + frame); }
    // Writes the movie; false when the writer cannot make it.
    static bool Write(const QString& path, int frames = Frames, int width = Width, int height = Height);
    // The decoded frames as 32-bit images; empty when the file cannot be read.
    static QVector<QImage> Read(const QString& path);
};

// Serves decoded frames by time: the frame whose index the time rounds to, a null image outside
// the movie or for a frame listed as missing, a black one for a frame listed as blank. Counts the
// requests and any request made while another one is being served.
class DecodedFrameProvider : public IFrameProvider
{
public:
    explicit DecodedFrameProvider(QVector<QImage> frames)
        : mFrames(std::move(frames))
    {
    }

    void GetFrameImage(QImage& image, double time) override;

    QVector<QImage> mFrames;
    QSet<int> mBlank;
    QSet<int> mMissing;
    int mRequests = 0;
    int mAfterEnd = 0;
};
