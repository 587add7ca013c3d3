/*
 * Encodes synthetic movies with FFmpeg and reads the frame number back out of decoded pictures.
 * Write sets up the container, adds an encoder per stream, writes the header, then feeds pictures
 * and sound frame by frame, flushes the encoders and writes the trailer. A single flag carries
 * success through these steps, so the first failure skips the rest and its message is the one
 * reported. DrawIndex and the two index readers share the mark constants, so a change to the
 * layout must suit all three.
 */
#include "tests/support/video/TestMovieWriter.h"

#include "video/backends/DecodedFrame.h"
#include "video/services/VideoFormat.h"

#include <QFile>

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
}

namespace {
// Block n starts at x = 16 + 64n and is 32 wide, so the last one, bit 7, covers 464 to 495, inside
// IndexWidth; rows 16 to 47 lie inside IndexHeight.
constexpr int MarkOrigin = 16;
constexpr int MarkPitch = 64;
constexpr int MarkSide = 32;
constexpr int MarkLight = 235;
constexpr int MarkDark = 16;
// Also the threshold in FrameIndex, so it must stay between MarkDark and MarkLight.
constexpr int Background = 128;
constexpr int SoundRate = 8000;
// Sets the top index bit, so the first 128 frames of two streams can be told apart.
constexpr int SecondStreamOffset = 128;

QString AvError(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

// Plain pointers without a destructor, so copying it into the vector is harmless; Writing frees
// the context and frame, while the stream belongs to the format context.
struct Encoder
{
    AVCodecContext* mContext = nullptr;
    AVStream* mStream = nullptr;
    AVFrame* mFrame = nullptr;
    int mIndexOffset = 0;
};

// Everything FFmpeg gave, released in every case.
struct Writing
{
    AVFormatContext* mFormat = nullptr;
    std::vector<Encoder> mEncoders;
    AVPacket* mPacket = nullptr;
    QString mError;

    ~Writing()
    {
        // Setup can stop at any step, and FFmpeg's free functions accept null, so half-filled
        // encoders need no special case.
        for (Encoder& encoder : mEncoders) {
            av_frame_free(&encoder.mFrame);
            avcodec_free_context(&encoder.mContext);
        }
        av_packet_free(&mPacket);
        // The file has to be closed before the format context that holds its handle is freed.
        if (mFormat && mFormat->pb)
            avio_closep(&mFormat->pb);
        avformat_free_context(mFormat);
    }

    // Returning false lets a caller record the error and report failure in one expression, as in
    // "result >= 0 || Fail(...)".
    bool Fail(const QString& step, int error)
    {
        mError = QStringLiteral("%1: %2").arg(step, AvError(error));
        return false;
    }

    // Sends a frame (null: the end) and writes what the encoder gives back.
    bool Encode(Encoder& encoder, AVFrame* frame)
    {
        int result = avcodec_send_frame(encoder.mContext, frame);
        if (result < 0)
            return Fail(QStringLiteral("send frame"), result);
        for (;;) {
            result = avcodec_receive_packet(encoder.mContext, mPacket);
            // EAGAIN means the encoder wants more input, and EOF that a flush is complete; both
            // are normal ends. Draining to this point each time keeps the encoder ready for the
            // next frame.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return Fail(QStringLiteral("receive packet"), result);
            // Writing the header may change the stream's time base, so the encoder's stamps are
            // converted: from 1/30 to 1/15360, for example, stamp 1 becomes 512.
            av_packet_rescale_ts(mPacket, encoder.mContext->time_base, encoder.mStream->time_base);
            mPacket->stream_index = encoder.mStream->index;
            // This call takes over the packet's contents and leaves it blank, so one mPacket
            // serves the whole movie.
            result = av_interleaved_write_frame(mFormat, mPacket);
            if (result < 0)
                return Fail(QStringLiteral("write packet"), result);
        }
    }
};

AVCodecID WriterCodecId(TestMovieWriter::Codec codec)
{
    switch (codec) {
    case TestMovieWriter::Mjpeg:
        return AV_CODEC_ID_MJPEG;
    case TestMovieWriter::Mpeg4:
        return AV_CODEC_ID_MPEG4;
    case TestMovieWriter::H264:
        return AV_CODEC_ID_H264;
    case TestMovieWriter::Ffv1:
        break;
    }
    return AV_CODEC_ID_FFV1;
}

// The encoder of that kind; H.264 is x264's, whose settings the writer gives.
const AVCodec* WriterEncoder(TestMovieWriter::Codec codec)
{
    // Looked up by name because FFmpeg's default H.264 encoder may be another one, which would not
    // know the x264 options set in AddVideo.
    return codec == TestMovieWriter::H264 ? avcodec_find_encoder_by_name("libx264")
                                          : avcodec_find_encoder(WriterCodecId(codec));
}

void DrawFrame(AVFrame* frame, int index, bool coloured)
{
    // Filled row by row because linesize may be larger than the width.
    for (int row = 0; row < frame->height; ++row)
        std::memset(frame->data[0] + qint64(row) * frame->linesize[0], Background, size_t(frame->width));
    for (int plane = 1; plane < 3; ++plane) {
        for (int row = 0; row < (frame->height + 1) / 2; ++row)
            std::memset(frame->data[plane] + qint64(row) * frame->linesize[plane], 128,
                size_t((frame->width + 1) / 2));
    }
    // Bluer to the right, less red lower down: each channel of the picture differs.
    if (coloured) {
        // At 640x480 the chroma planes are 320x240, so the first loop changes columns 160 to 319,
        // the picture's right half, and the second rows 120 to 239, its lower half.
        const int halfWidth = (frame->width + 1) / 2;
        const int halfHeight = (frame->height + 1) / 2;
        for (int row = 0; row < halfHeight; ++row)
            std::memset(frame->data[1] + qint64(row) * frame->linesize[1] + halfWidth / 2, 192,
                size_t(halfWidth - halfWidth / 2));
        for (int row = halfHeight / 2; row < halfHeight; ++row)
            std::memset(frame->data[2] + qint64(row) * frame->linesize[2], 80, size_t(halfWidth));
    }
    if (frame->width >= TestMovieWriter::IndexWidth && frame->height >= TestMovieWriter::IndexHeight)
        TestMovieWriter::DrawIndex(frame->data[0], frame->linesize[0], index);
}

// Adds one picture stream with its open encoder and a reusable frame. It has to run before the
// header is written, as the header describes the streams.
bool AddVideo(Writing& writing, const TestMovieWriter::Movie& movie, int stream)
{
    const AVCodecID id = WriterCodecId(movie.mCodec);
    const AVCodec* codec = WriterEncoder(movie.mCodec);
    if (!codec)
        return writing.Fail(QStringLiteral("find encoder"), AVERROR_ENCODER_NOT_FOUND);
    Encoder encoder;
    encoder.mIndexOffset = stream * SecondStreamOffset;
    encoder.mContext = avcodec_alloc_context3(codec);
    // Listed right after allocation so that Writing releases the context if a later step fails.
    // The vector holds a copy, so later fields must be set through back(), not on the local.
    writing.mEncoders.push_back(encoder);
    AVCodecContext* context = writing.mEncoders.back().mContext;
    // With the default size, stream 1 comes out at 704x528.
    context->width = movie.mWidth + stream * 64;
    context->height = movie.mHeight + stream * 48;
    // One tick is one frame period, so a frame's index serves as its time stamp: 30000/1001 fps
    // gives ticks of 1001/30000 s.
    context->time_base = AVRational { movie.mRateDenominator, movie.mRateNumerator };
    context->framerate = AVRational { movie.mRateNumerator, movie.mRateDenominator };
    context->pix_fmt = movie.mCodec == TestMovieWriter::Mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    context->gop_size = movie.mKeyFrameInterval;
    context->max_b_frames = movie.mBFrames;
    // A fine fixed quantiser keeps the index blocks clean.
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->global_quality = FF_QP2LAMBDA * 2;
    // Such containers keep the codec headers once in the stream description instead of in the
    // packets; the encoder must know before it is opened.
    if (writing.mFormat->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (id == AV_CODEC_ID_H264) {
        // Key frames only where asked, B-frames as references (a reorder delay of two), one
        // thread so that the packets come in a fixed order.
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "qp", "12", 0);
        av_dict_set(&options, "x264-params", "scenecut=0:b-adapt=0:b-pyramid=normal", 0);
        context->thread_count = 1;
    }
    int result = avcodec_open2(context, codec, &options);
    // Opening leaves unrecognised options in the dictionary, so it is freed whatever the result.
    av_dict_free(&options);
    if (result < 0)
        return writing.Fail(QStringLiteral("open encoder"), result);
    AVStream* out = avformat_new_stream(writing.mFormat, nullptr);
    if (!out)
        return writing.Fail(QStringLiteral("new stream"), AVERROR(ENOMEM));
    writing.mEncoders.back().mStream = out;
    out->time_base = context->time_base;
    out->avg_frame_rate = context->framerate;
    // Copied only after opening, since the encoder fills in its header data then.
    result = avcodec_parameters_from_context(out->codecpar, context);
    if (result < 0)
        return writing.Fail(QStringLiteral("stream parameters"), result);
    if (movie.mRotation != 0 && stream == 0) {
        uint8_t* matrix = av_stream_new_side_data(out, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t));
        if (!matrix)
            return writing.Fail(QStringLiteral("display matrix"), AVERROR(ENOMEM));
        av_display_rotation_set(reinterpret_cast<int32_t*>(matrix), movie.mRotation);
    }
    AVFrame* frame = av_frame_alloc();
    writing.mEncoders.back().mFrame = frame;
    // The buffer allocation below takes its layout from these three fields.
    frame->format = context->pix_fmt;
    frame->width = context->width;
    frame->height = context->height;
    result = av_frame_get_buffer(frame, 0);
    return result >= 0 || writing.Fail(QStringLiteral("frame buffer"), result);
}

// Adds a mono 16-bit PCM stream. Its time base is one sample, so stamps count samples, and its
// frame gets no buffer here because WriteSound needs a different length from call to call.
bool AddSound(Writing& writing)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (!codec)
        return writing.Fail(QStringLiteral("find sound encoder"), AVERROR_ENCODER_NOT_FOUND);
    Encoder encoder;
    encoder.mContext = avcodec_alloc_context3(codec);
    writing.mEncoders.push_back(encoder);
    AVCodecContext* context = writing.mEncoders.back().mContext;
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = SoundRate;
    av_channel_layout_default(&context->ch_layout, 1);
    context->time_base = AVRational { 1, SoundRate };
    int result = avcodec_open2(context, codec, nullptr);
    if (result < 0)
        return writing.Fail(QStringLiteral("open sound encoder"), result);
    AVStream* out = avformat_new_stream(writing.mFormat, nullptr);
    if (!out)
        return writing.Fail(QStringLiteral("new sound stream"), AVERROR(ENOMEM));
    writing.mEncoders.back().mStream = out;
    out->time_base = context->time_base;
    result = avcodec_parameters_from_context(out->codecpar, context);
    if (result < 0)
        return writing.Fail(QStringLiteral("sound parameters"), result);
    writing.mEncoders.back().mFrame = av_frame_alloc();
    return true;
}

// The sound up to the end of that frame: silence with a small ramp.
bool WriteSound(Writing& writing, Encoder& encoder, qint64& written, qint64 until)
{
    // Nothing is due, as at the end of a movie without extra sound.
    if (until <= written)
        return true;
    AVFrame* frame = encoder.mFrame;
    // Drops the previous buffer, which the encoder may still reference, and clears the fields, so
    // all of them are set again.
    av_frame_unref(frame);
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = SoundRate;
    av_channel_layout_default(&frame->ch_layout, 1);
    frame->nb_samples = int(until - written);
    int result = av_frame_get_buffer(frame, 0);
    if (result < 0)
        return writing.Fail(QStringLiteral("sound buffer"), result);
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    // Counting from written keeps the ramp unbroken across calls: it climbs from 0 to 1008 and
    // restarts every 64 samples.
    for (int i = 0; i < frame->nb_samples; ++i)
        samples[i] = int16_t(((written + i) % 64) * 16);
    // The stamp is the first sample's position, so it is taken before written moves on.
    frame->pts = written;
    written = until;
    return writing.Encode(encoder, frame);
}
} // namespace

bool TestMovieWriter::Available(Codec codec)
{
    // For H.264 this is true only if FFmpeg was built with libx264.
    return WriterEncoder(codec) != nullptr;
}

bool TestMovieWriter::Write(const QString& path, const Movie& movie, QString* error)
{
    Writing writing;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray container = movie.mContainer.toLatin1();
    bool written
        = avformat_alloc_output_context2(&writing.mFormat, nullptr, container.constData(), file.constData())
            >= 0
        || writing.Fail(QStringLiteral("output context"), AVERROR_MUXER_NOT_FOUND);
    writing.mPacket = written ? av_packet_alloc() : nullptr;
    // Pictures are added before sound, so the video streams take the lowest stream indexes.
    for (int stream = 0; written && stream < movie.mVideoStreams; ++stream)
        written = AddVideo(writing, movie, stream);
    if (written && movie.mAudio)
        written = AddSound(writing);
    if (written) {
        // The encoders are already open at this point, so a missing one is reported without
        // touching the file.
        const int result = avio_open(&writing.mFormat->pb, file.constData(), AVIO_FLAG_WRITE);
        written = result >= 0 || writing.Fail(QStringLiteral("open file"), result);
    }
    if (written) {
        const int result = avformat_write_header(writing.mFormat, nullptr);
        written = result >= 0 || writing.Fail(QStringLiteral("write header"), result);
    }
    qint64 soundWritten = 0;
    // Sound is written alongside the pictures rather than afterwards, so the interleaving muxer
    // has little to hold back.
    for (int index = 0; written && index < movie.mFrames; ++index) {
        for (Encoder& encoder : writing.mEncoders) {
            if (encoder.mContext->codec_type == AVMEDIA_TYPE_AUDIO) {
                // The end is computed from the start of the movie, so rounding never adds up: at
                // 30 fps the ends are 267, 533 and 800, giving frames of 267, 266 and 267 samples.
                const qint64 until
                    = av_rescale(index + 1, qint64(SoundRate) * movie.mRateDenominator, movie.mRateNumerator);
                written = written && WriteSound(writing, encoder, soundWritten, until);
                continue;
            }
            // The encoder may still hold the last picture, for B-frames for instance. This gives
            // the frame a buffer of its own before it is drawn over.
            const int made = av_frame_make_writable(encoder.mFrame);
            written = written && (made >= 0 || writing.Fail(QStringLiteral("writable frame"), made));
            if (!written)
                break;
            // The offset changes only the drawn number; the stamp stays the plain index, so both
            // streams run on the same times.
            DrawFrame(encoder.mFrame, index + encoder.mIndexOffset, movie.mColoured);
            encoder.mFrame->pts = index;
            encoder.mFrame->quality = FF_QP2LAMBDA * 2;
            written = writing.Encode(encoder, encoder.mFrame);
        }
    }
    // With 90 frames and 30 extra at 30 fps this is 32000 samples: 4 s of sound over 3 s of
    // pictures. A file without pictures takes its length from mFrames in the same way.
    const qint64 soundEnd = av_rescale(movie.mFrames + movie.mSoundExtraFrames,
        qint64(SoundRate) * movie.mRateDenominator, movie.mRateNumerator);
    for (Encoder& encoder : writing.mEncoders) {
        if (encoder.mContext->codec_type == AVMEDIA_TYPE_AUDIO)
            written = written && WriteSound(writing, encoder, soundWritten, soundEnd);
    }
    // A null frame flushes the pictures an encoder still holds back; they must be written before
    // the trailer.
    for (Encoder& encoder : writing.mEncoders)
        written = written && writing.Encode(encoder, nullptr);
    if (written) {
        const int result = av_write_trailer(writing.mFormat);
        written = result >= 0 || writing.Fail(QStringLiteral("write trailer"), result);
    }
    if (!written && error)
        *error = writing.mError;
    return written;
}

// The lowest bit is leftmost: index 5 lights blocks 0 and 2. Only IndexBits bits are drawn, so
// frame 256 looks like frame 0. The caller checks the plane's size.
void TestMovieWriter::DrawIndex(uchar* luma, int lineSize, int index)
{
    for (int bit = 0; bit < IndexBits; ++bit) {
        const int value = (index >> bit) & 1 ? MarkLight : MarkDark;
        const int left = MarkOrigin + bit * MarkPitch;
        for (int row = MarkOrigin; row < MarkOrigin + MarkSide; ++row)
            std::memset(luma + qint64(row) * lineSize + left, value, MarkSide);
    }
}

// Samples the centre pixel of each block, far from the edges that compression blurs. A large
// enough frame with no blocks on it reads as 0, not -1, because plain grey is not above the
// threshold.
int TestMovieWriter::FrameIndex(const OrvikVideo::DecodedFrame& frame)
{
    if (frame.mPlaneCount < 1 || frame.mWidth < IndexWidth || frame.mHeight < IndexHeight)
        return -1;
    // Luma bytes: every byte of the planar formats' first plane, every other one of YUY2.
    int step = 1;
    // YUY2 has a chroma byte after each luma byte, so pixel 32 lies at byte 64.
    if (frame.mFormatCode == OrvikVideo::ZVideoFormat::YUY2)
        step = 2;
    else if (frame.mFormatCode != OrvikVideo::ZVideoFormat::YUV420P
        && frame.mFormatCode != OrvikVideo::ZVideoFormat::NV12)
        return -1;
    const uchar* luma = frame.mPlaneData[0];
    int index = 0;
    for (int bit = 0; bit < IndexBits; ++bit) {
        const int x = MarkOrigin + bit * MarkPitch + MarkSide / 2;
        const int y = MarkOrigin + MarkSide / 2;
        if (luma[qint64(y) * frame.mLineSize[0] + x * step] > Background)
            index |= 1 << bit;
    }
    return index;
}

// Maps each block's centre through the transform, so scaled, rotated or mirrored pictures can be
// read too. Light needs green above 200 and dark below 60; the gap between makes a point that
// lands on the grey background give -1 instead of a wrong index.
int TestMovieWriter::ImageFrameIndex(const QImage& image, const QTransform& frameToImage)
{
    int index = 0;
    for (int bit = 0; bit < IndexBits; ++bit) {
        const QPointF centre(MarkOrigin + bit * MarkPitch + MarkSide / 2, MarkOrigin + MarkSide / 2);
        const QPoint at = frameToImage.map(centre).toPoint();
        // A cropped picture or an unsuitable transform can put a block outside the image, where
        // there is no pixel to read.
        if (!image.rect().contains(at))
            return -1;
        const int green = qGreen(image.pixel(at));
        if (green > 200)
            index |= 1 << bit;
        else if (green >= 60)
            return -1;
    }
    return index;
}
