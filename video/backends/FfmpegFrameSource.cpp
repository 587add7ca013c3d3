/*
 * Reads movies through FFmpeg: it opens a file or a QIODevice, decodes the first real video stream
 * and hands out frames timed in 100 ns units from the start. Both ways of opening end in
 * FinishOpen, which picks the stream; ConfigureOutputType must then make the decoder before
 * ReadFrame can feed it packets and take frames out. DeliverFrame gives each frame its time and
 * either shares the decoder's planes or converts them with swscale. All state sits in Private:
 * SetPosition restarts the parts that depend on the place in the file, and Release frees the
 * FFmpeg objects.
 */
#include "video/backends/FfmpegFrameSource.h"

#include "framework/constants/VideoConstants.h"
#include "framework/core/platform/OSVersionInfo.h"
#include "video/backends/MFHelper.h"
#include "video/services/VideoFormat.h"

#include <QDebug>
#include <QFile>
#include <QIODevice>

#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace OrvikVideo {

namespace {
constexpr int DeviceIoBufferSize = 32768;
// LayOutPlanes starts each plane at an address that is a multiple of this many bytes, and
// ConvertFrame rounds its line sizes up to it.
constexpr int PlaneAlignment = 64;
constexpr AVRational HundredNsBase { 1, 10000000 };

QString FfmpegErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof(text));
    return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(text)).arg(error);
}

void LogSourceFailure(const char* operation, const char* signature, const QString& reason)
{
    qDebug().noquote() << QStringLiteral("failed %1").arg(QLatin1String(operation)) << signature << ":"
                       << reason;
}

// FFmpeg reports an unknown rate with a zero numerator. Such a value must not reach the rescaling
// calls, where rates and time bases serve as divisors.
bool IsPositiveRational(AVRational value)
{
    return value.num > 0 && value.den > 0;
}

// Read callback of the device reader. FFmpeg expects the end as AVERROR_EOF and not as a count of
// 0; a negative count becomes an I/O error. Fewer bytes than asked for are passed on as they are.
int DeviceRead(void* opaque, uint8_t* buffer, int size)
{
    QIODevice* device = static_cast<QIODevice*>(opaque);
    const qint64 count = device->read(reinterpret_cast<char*>(buffer), size);
    if (count < 0)
        return AVERROR(EIO);
    return count == 0 ? AVERROR_EOF : int(count);
}

// Seek callback for devices with random access. AVSEEK_SIZE asks for the length and moves nothing;
// any other request is turned into an absolute position, which is also the return value, with -1
// for a refusal.
int64_t DeviceSeek(void* opaque, int64_t offset, int whence)
{
    QIODevice* device = static_cast<QIODevice*>(opaque);
    if (whence & AVSEEK_SIZE)
        return device->size();
    qint64 position = -1;
    // AVSEEK_FORCE is a flag that may be mixed into whence, so it is masked off before the cases
    // are compared.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        // Offsets can come from damaged container data, and signed overflow is undefined, so the
        // sum is checked before it is used.
        if (!__builtin_add_overflow(device->pos(), offset, &position))
            break;
        return -1;
    case SEEK_END:
        if (!__builtin_add_overflow(device->size(), offset, &position))
            break;
        return -1;
    default:
        return -1;
    }
    if (position < 0 || !device->seek(position))
        return -1;
    return position;
}

// The plane rows of a frame of that format: bytes of pixels per row and rows, for each plane.
int OutputPlaneLayout(AVPixelFormat format, int width, int height, int rowBytes[3], int rows[3])
{
    // Chroma sizes round up so that odd frames keep their last column and row: 5 x 3 in YUV420P
    // gives 3 rows of 5 bytes for the first plane and 2 rows of 3 bytes for each of the other two.
    const int halfWidth = (width + 1) / 2;
    const int halfHeight = (height + 1) / 2;
    switch (format) {
    case AV_PIX_FMT_YUV420P:
        rowBytes[0] = width;
        rowBytes[1] = rowBytes[2] = halfWidth;
        rows[0] = height;
        rows[1] = rows[2] = halfHeight;
        return 3;
    case AV_PIX_FMT_NV12:
        rowBytes[0] = width;
        // U and V alternate in one plane, two bytes for each pair of columns.
        rowBytes[1] = 2 * halfWidth;
        rows[0] = height;
        rows[1] = halfHeight;
        return 2;
    case AV_PIX_FMT_RGB32:
        rowBytes[0] = 4 * width;
        rows[0] = height;
        return 1;
    default:
        // Packed 4:2:2 keeps two pixels in four bytes, so a width of 5 takes 3 groups, 12 bytes.
        rowBytes[0] = 4 * halfWidth;
        rows[0] = height;
        return 1;
    }
}

int AlignPlane(int value, int alignment)
{
    // Rounds up to the next multiple: 100 with an alignment of 64 gives 163 / 64 = 2 and so 128,
    // while 128 stays 128.
    return (value + alignment - 1) / alignment * alignment;
}

// Every program that links this source can play movies.
[[maybe_unused]] const bool FrameSourceRegistered = (RegisterMovieFrameSource(), true);

// Cover art appears as a video stream of its own. FinishOpen passes over it, so that a song with a
// cover is not taken for a movie.
bool IsAttachedPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}
} // namespace

// Owns the FFmpeg objects through raw pointers that are null while there is nothing to free, so
// Release can clean up after an open that stopped half way.
struct FfmpegFrameSource::Private
{
    // Not null means open: IsOpen and the checks at the head of the public methods rest on this
    // pointer.
    AVFormatContext* mFormat = nullptr;
    // The reader of a device and its buffer; null for a file.
    AVIOContext* mDeviceIo = nullptr;
    // Made by ConfigureOutputType; ReadFrame answers Unexpected while a file is open without it.
    AVCodecContext* mDecoder = nullptr;
    AVPacket* mPacket = nullptr;
    // The one frame the decoder writes into. DeliverFrame empties it after each use, so nothing
    // handed out may depend on it.
    AVFrame* mFrame = nullptr;
    SwsContext* mScaler = nullptr;
    // What the scaler was made for.
    int mScalerWidth = 0;
    int mScalerHeight = 0;
    AVPixelFormat mScalerSource = AV_PIX_FMT_NONE;
    bool mScalerFullRange = false;
    // The pixels of the last converted frame.
    std::shared_ptr<QByteArray> mConverted;
    // The first video stream: the one described and the one decoded.
    int mVideoStream = -1;
    // The format announced to the caller. DeliverFrame compares each decoded frame with it to
    // choose between sharing and converting.
    AVPixelFormat mOutputFormat = AV_PIX_FMT_NONE;
    // Release leaves this alone, so the choice holds from one open to the next.
    bool mImageOutput = false;
    // The demuxer has ended and the decoder was told so.
    bool mInputEnded = false;
    // A damaged file fails every read: only the first few of its failures are logged.
    int mReadFailuresLogged = 0;
    // The stream's first time in its own time base: taken off each stamp so that the movie starts
    // at 0, and added again when seeking.
    qint64 mStartTime = 0;
    // The largest lead of a packet's presentation time over its decoding time seen (stream time
    // base): with reordered frames a key frame is indexed by its earlier decoding time.
    qint64 mReorderLead = 0;
    // The container keeps no presentation times (AVI stores one frame after the other): a frame's
    // time is its index times the period, counted from the decoding times.
    bool mCountsFrames = false;
    // Turned upside down it serves as a time base in which one tick is one frame, which is how
    // indexes and times are converted into each other.
    AVRational mFrameRate { 0, 1 };
    // The index of the last frame given since the open or the last seek; -1 before the first.
    qint64 mLastFrameIndex = -1;
    // The index of the last packet sent, so that the frames drained at the end count on from it.
    qint64 mLastPacketIndex = -1;
    qint64 mDrainedFrames = 0;

    MediaResult FinishOpen(AVFormatContext* format, const QString& name);
    MediaResult DeliverFrame(DecodedFrame& frame);
    void LogReadFailure(const char* signature, const QString& reason);
    bool FrameTime(qint64& timeStamp);
    // The counted frame index of the decoded frame; false without a usable time or rate.
    bool CountedFrameIndex(qint64& index);
    qint64 FrameIndexOfStamp(qint64 stamp) const;
    void RestartCounting();
    // Hands out the decoder's own planes.
    MediaResult ShareFrame(DecodedFrame& frame);
    MediaResult ConvertFrame(DecodedFrame& frame);
    // Sizes the frame's buffer and planes for the output format; false when it would not fit.
    bool LayOutPlanes(DecodedFrame& frame, const int lineSizes[3]);
    int OutputFormatCode() const;
    void Release();
};

// Returns to the state before an open. It may be called again at once, since each pointer is null
// after it is freed.
void FfmpegFrameSource::Private::Release()
{
    sws_freeContext(mScaler);
    mScaler = nullptr;
    av_frame_free(&mFrame);
    av_packet_free(&mPacket);
    avcodec_free_context(&mDecoder);
    avformat_close_input(&mFormat);
    // Closing the demuxer leaves a custom reader alone, so it is freed here, after the last user
    // of it is gone. The buffer is reached through the reader because FFmpeg may have replaced the
    // one it was given, and it has to go before the reader that points to it.
    if (mDeviceIo) {
        av_freep(&mDeviceIo->buffer);
        avio_context_free(&mDeviceIo);
    }
    mVideoStream = -1;
    mOutputFormat = AV_PIX_FMT_NONE;
    mInputEnded = false;
    mReadFailuresLogged = 0;
    mStartTime = 0;
    mReorderLead = 0;
    mCountsFrames = false;
    mFrameRate = AVRational { 0, 1 };
    RestartCounting();
    // Gives up only the source's share: records already handed out keep their pixels after the
    // close.
    mConverted.reset();
}

// Needed whenever decoding starts at another place or with another decoder. CountedFrameIndex
// moves an index past the last one given, so an old value would push the frames after a backward
// seek to times that are too late.
void FfmpegFrameSource::Private::RestartCounting()
{
    mLastFrameIndex = -1;
    mLastPacketIndex = -1;
    mDrainedFrames = 0;
}

void FfmpegFrameSource::Private::LogReadFailure(const char* signature, const QString& reason)
{
    constexpr int LoggedFailures = 5;
    if (mReadFailuresLogged < LoggedFailures)
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::ReadFrame", signature, reason);
    // The fifth failure prints its own line and this notice; later ones print neither. The count
    // goes back to 0 in Release, so the next file is logged afresh.
    if (++mReadFailuresLogged == LoggedFailures)
        qDebug() << "FfmpegFrameSource::ReadFrame : further read failures of this file are not logged";
}

// Takes over the format context at once, so that each failure below can undo the whole open with
// Release. A file without video is no failure: it stays open with mVideoStream at -1, and its
// audio stream can still be found.
MediaResult FfmpegFrameSource::Private::FinishOpen(AVFormatContext* format, const QString& name)
{
    mFormat = format;
    // Some containers say little in their header. This reads packets ahead to fill in the sizes,
    // rates and codec parameters that the code below relies on.
    const int found = avformat_find_stream_info(mFormat, nullptr);
    if (found < 0) {
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::Open", Q_FUNC_INFO,
            QStringLiteral("no stream information in %1: %2").arg(name, FfmpegErrorText(found)));
        Release();
        return found;
    }
    for (unsigned int index = 0; index < mFormat->nb_streams; ++index) {
        const AVStream* stream = mFormat->streams[index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !IsAttachedPicture(stream)) {
            mVideoStream = int(index);
            break;
        }
    }
    if (mVideoStream < 0)
        return MediaResults::Ok;
    // The header's size allocates every frame and image that follows.
    const AVStream* video = mFormat->streams[mVideoStream];
    const int width = video->codecpar->width;
    const int height = video->codecpar->height;
    QString refusal;
    // DeliverFrame makes the same size check for each frame, since the frames need not keep to
    // what the header states.
    if (width <= 0 || height <= 0 || width > MaxFrameSide || height > MaxFrameSide)
        refusal = QStringLiteral("a video size of %1 x %2 is outside 1 to %3")
                      .arg(width)
                      .arg(height)
                      .arg(MaxFrameSide);
    else if (!IsPositiveRational(video->time_base))
        refusal = QStringLiteral("the video stream has no time base");
    if (!refusal.isEmpty()) {
        LogSourceFailure(
            "OrvikVideo::FfmpegFrameSource::Open", Q_FUNC_INFO, QStringLiteral("%1: %2").arg(name, refusal));
        Release();
        return MediaResults::Fail;
    }
    mStartTime = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    // The average rate describes the stream as a whole; r_frame_rate is FFmpeg's guess and steps
    // in only when no average is known.
    mFrameRate = IsPositiveRational(video->avg_frame_rate) ? video->avg_frame_rate : video->r_frame_rate;
    // AVI and raw streams store frames one after the other: the demuxer's guesses of a reordered
    // stream's presentation times are decoding times, so the frames are counted instead.
    const bool storesNoTimes
        = (mFormat->iformat->flags & AVFMT_NOTIMESTAMPS) != 0 || qstrcmp(mFormat->iformat->name, "avi") == 0;
    // Counting needs a period. Without a usable rate the stamps are used after all, even for AVI.
    mCountsFrames = storesNoTimes && IsPositiveRational(mFrameRate);
    return MediaResults::Ok;
}

FfmpegFrameSource::FfmpegFrameSource()
    : d(std::make_unique<Private>())
{
}

FfmpegFrameSource::~FfmpegFrameSource()
{
    d->Release();
}

MediaResult FfmpegFrameSource::Open(const QString& path)
{
    // The old file is let go first, so a failed open leaves the source closed and not on the
    // previous movie.
    Close();
    // The whole path, as a file: names longer than any fixed buffer open, and a name that looks
    // like a URL ("http:", "concat:") is still a file. Nothing the file names opens other than files.
    const QByteArray name = "file:" + QFile::encodeName(path);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* format = nullptr;
    const int opened = avformat_open_input(&format, name.constData(), nullptr, &options);
    // FFmpeg hands back the options it did not use, and the dictionary is the caller's to free
    // whether the open worked or not.
    av_dict_free(&options);
    if (opened < 0) {
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::Open", Q_FUNC_INFO,
            QStringLiteral("cannot open %1: %2").arg(path, FfmpegErrorText(opened)));
        return opened;
    }
    return d->FinishOpen(format, path);
}

// The device stays the caller's and must outlive the open source: the reader keeps its address and
// goes back to it during later reads and seeks.
MediaResult FfmpegFrameSource::OpenDevice(QIODevice& device)
{
    Close();
    const QString name = QStringLiteral("a device");
    // The buffer has to come from FFmpeg's own allocator, because the reader may free it and put
    // another in its place.
    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(DeviceIoBufferSize));
    // Without a seek callback FFmpeg treats the input as one that only runs forward, and CanSeek
    // then answers 0.
    if (buffer)
        d->mDeviceIo = avio_alloc_context(buffer, DeviceIoBufferSize, 0, &device, DeviceRead, nullptr,
            device.isSequential() ? nullptr : DeviceSeek);
    AVFormatContext* format = d->mDeviceIo ? avformat_alloc_context() : nullptr;
    if (!format) {
        // Until a reader exists nobody else owns the buffer, so it is freed here; av_free accepts
        // null. Once there is a reader, Release frees both.
        if (!d->mDeviceIo)
            av_free(buffer);
        d->Release();
        LogSourceFailure(
            "OrvikVideo::FfmpegFrameSource::OpenDevice", Q_FUNC_INFO, QStringLiteral("out of memory"));
        return MediaResults::Fail;
    }
    format->pb = d->mDeviceIo;
    // Marks the reader as supplied from outside, so that closing the format leaves it for Release
    // to free.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The bytes may name other files or addresses (playlists): none of them is opened.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    // On failure the demuxer frees the format context, never the reader.
    const int opened = avformat_open_input(&format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::OpenDevice", Q_FUNC_INFO,
            QStringLiteral("cannot open %1: %2").arg(name, FfmpegErrorText(opened)));
        d->Release();
        return opened;
    }
    return d->FinishOpen(format, name);
}

void FfmpegFrameSource::Close()
{
    d->Release();
}

bool FfmpegFrameSource::IsOpen() const
{
    return d->mFormat != nullptr;
}

void FfmpegFrameSource::SetImageOutput(bool image)
{
    // Read when ConfigureOutputType runs; a decoder already set up keeps the output format it was
    // given.
    d->mImageOutput = image;
}

// An index is written only if there is a stream of its kind, so the caller must preset both. Video
// is the stream picked by FinishOpen; for audio the loop runs on to the end, so with audio at 1
// and 2 the answer is 2.
MediaResult FfmpegFrameSource::FindStreamIndexes(int& videoIndex, int& audioIndex)
{
    if (!d->mFormat) {
        LogSourceFailure(
            "OrvikVideo::FfmpegFrameSource::FindStreamIndexes", Q_FUNC_INFO, QStringLiteral("no open file"));
        return MediaResults::NotInitialized;
    }
    if (d->mVideoStream >= 0)
        videoIndex = d->mVideoStream;
    for (unsigned int index = 0; index < d->mFormat->nb_streams; ++index) {
        if (d->mFormat->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            audioIndex = int(index);
    }
    return MediaResults::Ok;
}

// Only video gets a decoder: audio is answered with the PCM subtype alone, and other kinds return
// Ok with the subtype untouched. The new decoder replaces the old one after the last step that can
// fail, so a failure leaves the earlier set-up in use.
MediaResult FfmpegFrameSource::ConfigureOutputType(int streamIndex, QUuid& subtype)
{
    if (!d->mFormat) {
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::ConfigureOutputType", Q_FUNC_INFO,
            QStringLiteral("no open file"));
        return MediaResults::NotInitialized;
    }
    if (streamIndex < 0 || unsigned(streamIndex) >= d->mFormat->nb_streams) {
        qDebug().noquote() << QStringLiteral("Failed to Set Source Reader Output Media type: %1")
                                  .arg(MFHelper::ToHexString(quint32(MediaResults::InvalidArg)))
                           << "- no stream" << streamIndex;
        return MediaResults::InvalidArg;
    }
    const AVStream* stream = d->mFormat->streams[streamIndex];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
        subtype = MFHelper::SubtypeAudioPCM();
        return MediaResults::Ok;
    }
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
        return MediaResults::Ok;
    // Only the described stream is decoded, so that the file's facts are those of its frames.
    if (streamIndex != d->mVideoStream) {
        qDebug().noquote() << QStringLiteral("Failed to Set Source Reader Output Media type: %1")
                                  .arg(MFHelper::ToHexString(quint32(MediaResults::InvalidArg)))
                           << "- stream" << streamIndex << "is not the first video stream" << d->mVideoStream;
        return MediaResults::InvalidArg;
    }
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    int result
        = decoder ? avcodec_parameters_to_context(decoder, stream->codecpar) : AVERROR_DECODER_NOT_FOUND;
    if (result >= 0) {
        // Tells the decoder the unit of the packet times it will be given.
        decoder->pkt_timebase = stream->time_base;
        result = avcodec_open2(decoder, codec, nullptr);
    }
    // Also reached with a null decoder, when no codec is known or the allocation failed;
    // avcodec_free_context accepts that.
    if (result < 0) {
        qDebug().noquote() << QStringLiteral("Failed to Set Source Reader Output Media type: %1")
                                  .arg(MFHelper::ToHexString(quint32(result)))
                           << "-" << avcodec_get_name(stream->codecpar->codec_id) << FfmpegErrorText(result);
        avcodec_free_context(&decoder);
        return result;
    }
    qDebug().noquote() << QStringLiteral("Movie frames: decoding with the FFmpeg decoder %1")
                              .arg(QLatin1String(codec->name));
    if (!d->mPacket)
        d->mPacket = av_packet_alloc();
    if (!d->mFrame)
        d->mFrame = av_frame_alloc();
    if (!d->mPacket || !d->mFrame) {
        avcodec_free_context(&decoder);
        LogSourceFailure("OrvikVideo::FfmpegFrameSource::ConfigureOutputType", Q_FUNC_INFO,
            QStringLiteral("out of memory"));
        return MediaResults::Fail;
    }
    avcodec_free_context(&d->mDecoder);
    d->mDecoder = decoder;
    // The new decoder has not been told of any end, so reading may go on. The demuxer is not
    // moved: the next packet comes from where it stands.
    d->mInputEnded = false;
    d->RestartCounting();
    // Lets the demuxer drop packets of the other streams early. ReadFrame still checks the stream
    // index of each packet that comes through.
    for (unsigned int index = 0; index < d->mFormat->nb_streams; ++index)
        d->mFormat->streams[index]->discard = int(index) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    if (d->mImageOutput) {
        d->mOutputFormat = AV_PIX_FMT_RGB32;
        subtype = MFHelper::SubtypeRGB32();
        return MediaResults::Ok;
    }
    // Goes by the format the header names. YUV420P and NV12 are kept, so that their frames can be
    // shared without a copy; the rest is announced as YUY2, and frames stored otherwise pass
    // through ConvertFrame.
    switch (stream->codecpar->format) {
    case AV_PIX_FMT_YUV420P:
        d->mOutputFormat = AV_PIX_FMT_YUV420P;
        subtype = MFHelper::SubtypeIYUV();
        break;
    case AV_PIX_FMT_NV12:
        d->mOutputFormat = AV_PIX_FMT_NV12;
        subtype = MFHelper::SubtypeNV12();
        break;
    default:
        d->mOutputFormat = AV_PIX_FMT_YUYV422;
        subtype = MFHelper::SubtypeYUY2();
        break;
    }
    return MediaResults::Ok;
}

// Needs an open file with video but no decoder. The duration is settled before the first write to
// info, so a failed call leaves the record as it was.
MediaResult FfmpegFrameSource::ExtractFileInfo(VideoFileInfo& info)
{
    static const char operation[] = "OrvikVideo::FfmpegFrameSource::ExtractFileInfo";
    if (!d->mFormat || d->mVideoStream < 0) {
        LogSourceFailure(operation, Q_FUNC_INFO,
            d->mFormat ? QStringLiteral("no video stream") : QStringLiteral("no open file"));
        return d->mFormat ? MediaResults::Fail : MediaResults::NotInitialized;
    }
    const AVStream* stream = d->mFormat->streams[d->mVideoStream];
    const AVCodecParameters* parameters = stream->codecpar;
    double duration = 0.0;
    // The stream's own length comes first, in its time base: 90000 at 1/30000 is 3 seconds. The
    // container's length is the fallback and counts in AV_TIME_BASE units, which are microseconds.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        duration = double(stream->duration) * av_q2d(stream->time_base);
    else if (d->mFormat->duration != AV_NOPTS_VALUE && d->mFormat->duration > 0)
        duration = double(d->mFormat->duration) / AV_TIME_BASE;
    if (!(duration > 0.0) || !std::isfinite(duration)) {
        LogSourceFailure(operation, Q_FUNC_INFO, QStringLiteral("the file gives no duration"));
        return MediaResults::Fail;
    }
    info.mFrameSize = QSize(parameters->width, parameters->height);
    AVRational rate = stream->avg_frame_rate;
    if (!IsPositiveRational(rate))
        rate = stream->r_frame_rate;
    info.mFrameRate
        = IsPositiveRational(rate) ? ZFrameRate(quint32(rate.num), quint32(rate.den)) : ZFrameRate(0.0);
    // The tag is the name the file itself gives the coding. The pixel format describes only
    // streams without a tag, and one that is not listed gives a null id.
    if (parameters->codec_tag != 0)
        info.mMediaSubtype = ReaderVideoSubtypes::MediaSubtypeFromFourCC(parameters->codec_tag);
    else if (parameters->format == AV_PIX_FMT_YUV420P)
        info.mMediaSubtype = MFHelper::SubtypeIYUV();
    else if (parameters->format == AV_PIX_FMT_NV12)
        info.mMediaSubtype = MFHelper::SubtypeNV12();
    else if (parameters->format == AV_PIX_FMT_YUYV422)
        info.mMediaSubtype = MFHelper::SubtypeYUY2();
    else
        info.mMediaSubtype = QUuid();
    // The clockwise quarter turn that shows the frames upright: the display matrix states the
    // counter-clockwise angle of the frames as stored.
    info.mRotationDegrees = 0;
    size_t matrixSize = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &matrixSize);
    // The matrix is nine 32-bit integers; a shorter block would be read past its end.
    if (matrix && matrixSize >= 9 * sizeof(int32_t)) {
        const double angle = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
        // A matrix that cannot be inverted gives NaN, which must not reach the rounding; the
        // rotation then stays 0.
        if (std::isfinite(angle)) {
            // A stored angle of 90 gives quarter -1, then (-1 + 4) % 4 = 3 and so 270 degrees
            // clockwise. The added 4 is needed because % keeps the sign of its left side. Angles
            // in between go to the nearest quarter turn.
            const long quarter = std::lround(-angle / 90.0);
            info.mRotationDegrees = quint32(((quarter % 4) + 4) % 4 * 90);
        }
    }
    info.mDurationSeconds = duration;
    return MediaResults::Ok;
}

MediaResult FfmpegFrameSource::CanSeek(int& canSeek)
{
    if (!d->mFormat)
        return MediaResults::NotInitialized;
    canSeek = d->mFormat->pb && (d->mFormat->pb->seekable & AVIO_SEEKABLE_NORMAL) ? 1 : 0;
    return MediaResults::Ok;
}

// Takes 100 ns units from the start of the movie and moves to a key frame, not to the exact frame:
// the frames read next may lie before the position. Without an open file it does nothing and
// answers Ok.
MediaResult FfmpegFrameSource::SetPosition(qint64 position)
{
    if (!d->mFormat)
        return MediaResults::Ok;
    qint64 target = 0;
    int stream = -1;
    if (d->mVideoStream >= 0) {
        stream = d->mVideoStream;
        // Rounding down keeps the target from passing the position: 15009999 in a time base of
        // 1/1000 is 1500.9999 and becomes 1500. PASS_MINMAX hands the extreme values through
        // unscaled.
        const qint64 offset = av_rescale_q_rnd(position, HundredNsBase,
            d->mFormat->streams[stream]->time_base, AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
        // The demuxer finds key frames by decoding time: a key frame shown after the position may
        // be decoded before it. Going back by the reordering lead lands at or before the position.
        qint64 start = 0;
        // With a start of 100, a lead of 2 and an offset of 50, the start becomes 98 and the
        // target 148. A position whose sum does not fit is refused before anything has moved.
        if (__builtin_sub_overflow(d->mStartTime, d->mReorderLead, &start)
            || __builtin_add_overflow(offset, start, &target))
            return MediaResults::InvalidArg;
    } else {
        // With no stream named, FFmpeg chooses one itself and expects the target in AV_TIME_BASE
        // units.
        target = av_rescale_q_rnd(position, HundredNsBase, AVRational { 1, AV_TIME_BASE },
            AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    }
    int sought = av_seek_frame(d->mFormat, stream, target, AVSEEK_FLAG_BACKWARD);
    if (sought < 0 && stream >= 0) {
        // The lead reached before the first frame, where nothing lies: the first key frame.
        const AVIndexEntry* first = avformat_index_get_entry(d->mFormat->streams[stream], 0);
        if (first && target < first->timestamp)
            sought = av_seek_frame(d->mFormat, stream, first->timestamp, AVSEEK_FLAG_BACKWARD);
    }
    // Returning here leaves the decoder and the frame count as they were.
    if (sought < 0)
        return sought;
    // Frames and references from the old place would otherwise come out first. The flush also ends
    // draining, so reading works again after the end of the stream was reached.
    if (d->mDecoder)
        avcodec_flush_buffers(d->mDecoder);
    d->mInputEnded = false;
    d->RestartCounting();
    return MediaResults::Ok;
}

// Asks the decoder for a frame first and reads a packet only when it wants more input. A packet
// that yields several frames therefore gives them up one call at a time, and packets that yield
// none just keep the loop going.
MediaResult FfmpegFrameSource::ReadFrame(DecodedFrame& frame)
{
    static const char operation[] = "OrvikVideo::FfmpegFrameSource::ReadFrame";
    // Clearing first drops the caller's share of the previous pixels when the same record is
    // passed again, which lets LayOutPlanes reuse its buffer.
    frame = DecodedFrame();
    if (!d->mFormat || !d->mDecoder) {
        LogSourceFailure(operation, Q_FUNC_INFO,
            d->mFormat ? QStringLiteral("no output type configured") : QStringLiteral("no open file"));
        return d->mFormat ? MediaResults::Unexpected : MediaResults::NotInitialized;
    }
    for (;;) {
        const int received = avcodec_receive_frame(d->mDecoder, d->mFrame);
        if (received >= 0)
            return d->DeliverFrame(frame);
        // Reached once the held frames are drained. The end is an Ok with the flag set and no
        // pixels, and further calls answer the same until a seek.
        if (received == AVERROR_EOF) {
            frame.mStreamFlags = DecodedFrame::EndOfStream;
            return MediaResults::Ok;
        }
        if (received != AVERROR(EAGAIN)) {
            d->LogReadFailure(
                Q_FUNC_INFO, QStringLiteral("a frame does not decode: %1").arg(FfmpegErrorText(received)));
            return received;
        }
        // A draining decoder should give frames or report its end. Without this check the loop
        // could meet the end of the file again and again and never return.
        if (d->mInputEnded) {
            d->LogReadFailure(Q_FUNC_INFO, QStringLiteral("the decoder wants input after the end"));
            return MediaResults::Unexpected;
        }
        const int read = av_read_frame(d->mFormat, d->mPacket);
        if (read == AVERROR_EOF) {
            // Drain the frames the decoder still holds (B-frames come late).
            d->mInputEnded = true;
            avcodec_send_packet(d->mDecoder, nullptr);
            continue;
        }
        if (read < 0) {
            d->LogReadFailure(
                Q_FUNC_INFO, QStringLiteral("the file does not read on: %1").arg(FfmpegErrorText(read)));
            return read;
        }
        if (d->mPacket->stream_index != d->mVideoStream) {
            av_packet_unref(d->mPacket);
            continue;
        }
        // A packet shown at 5 and decoded at 3 has a lead of 2. The largest lead seen is how far
        // SetPosition goes back.
        qint64 lead = 0;
        if (d->mCountsFrames) {
            // The decoder hands each frame the presentation time of its own packet: the packet's
            // place in the file, from which the frame's lead is measured once it is counted.
            d->mPacket->pts = d->mPacket->dts;
            if (d->mPacket->dts != AV_NOPTS_VALUE)
                d->mLastPacketIndex = d->FrameIndexOfStamp(d->mPacket->dts);
        } else if (d->mPacket->pts != AV_NOPTS_VALUE && d->mPacket->dts != AV_NOPTS_VALUE
            && !__builtin_sub_overflow(d->mPacket->pts, d->mPacket->dts, &lead) && lead > d->mReorderLead)
            d->mReorderLead = lead;
        const int sent = avcodec_send_packet(d->mDecoder, d->mPacket);
        // Given back before the result is looked at, so the error path below has nothing to
        // release.
        av_packet_unref(d->mPacket);
        // The bad packet is already gone, so a caller that reads on gets the one after it.
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            d->LogReadFailure(Q_FUNC_INFO, QStringLiteral("a corrupt packet: %1").arg(FfmpegErrorText(sent)));
            return sent;
        }
    }
}

// Rescales to ticks of one frame: at 25 fps and a time base of 1/1000, a stamp 80 past the start
// is frame 2. A difference that overflows gives -1, and a result out of range comes back as
// AV_NOPTS_VALUE, so callers test for both.
qint64 FfmpegFrameSource::Private::FrameIndexOfStamp(qint64 stamp) const
{
    qint64 fromStart = 0;
    if (__builtin_sub_overflow(stamp, mStartTime, &fromStart))
        return -1;
    return av_rescale_q_rnd(fromStart, mFormat->streams[mVideoStream]->time_base,
        AVRational { mFrameRate.den, mFrameRate.num }, AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

bool FfmpegFrameSource::Private::CountedFrameIndex(qint64& index)
{
    // The decoder lets a frame out when a later packet arrives: the one that lets it out comes
    // as many frames after it as the decoder holds back. The frames drained at the end count on
    // from the last packet.
    qint64 trigger = -1;
    if (mFrame->pkt_dts != AV_NOPTS_VALUE)
        trigger = FrameIndexOfStamp(mFrame->pkt_dts);
    else if (mInputEnded && mLastPacketIndex >= 0)
        trigger = mLastPacketIndex + 1 + mDrainedFrames++;
    // With two frames held back, the frame let out by packet 7 is number 5. If packet 9 was the
    // last, the drained frames get the triggers 10 and 11 and so the numbers 8 and 9.
    index = trigger - qMax(0, mDecoder->has_b_frames);
    if (trigger < 0 || trigger == AV_NOPTS_VALUE || index < 0) {
        // Nothing told where the frame lies: its own packet's place is the best guess.
        index = mFrame->pts != AV_NOPTS_VALUE ? FrameIndexOfStamp(mFrame->pts) : 0;
        if (index < 0 || index == AV_NOPTS_VALUE)
            index = 0;
    }
    // Frames come in presentation order, one period apart.
    if (mLastFrameIndex >= 0 && index <= mLastFrameIndex)
        index = mLastFrameIndex + 1;
    // Stopping at half the range leaves room for the + 1 of the next frame.
    if (index > std::numeric_limits<qint64>::max() / 2)
        return false;
    mLastFrameIndex = index;
    // ReadFrame has set the packet's presentation time to its decoding time, so pts tells the
    // place in the file here. A frame counted as 5 from place 3 leads by two periods, 80 at 25 fps
    // and a time base of 1/1000. Rounding up keeps a later seek from stopping short.
    if (mFrame->pts != AV_NOPTS_VALUE) {
        const qint64 own = FrameIndexOfStamp(mFrame->pts);
        if (own >= 0 && own != AV_NOPTS_VALUE && index > own) {
            const qint64 lead = av_rescale_q_rnd(index - own, AVRational { mFrameRate.den, mFrameRate.num },
                mFormat->streams[mVideoStream]->time_base, AVRounding(AV_ROUND_UP | AV_ROUND_PASS_MINMAX));
            if (lead > mReorderLead && lead != AV_NOPTS_VALUE)
                mReorderLead = lead;
        }
    }
    return true;
}

bool FfmpegFrameSource::Private::FrameTime(qint64& timeStamp)
{
    if (mCountsFrames) {
        qint64 index = 0;
        if (!CountedFrameIndex(index))
            return false;
        // Worked out from the index and not by adding up periods, so rounding errors do not grow:
        // at 30000/1001 fps frame 30 lies at 1.001 s, which is 10010000.
        timeStamp = av_rescale_q_rnd(index, AVRational { mFrameRate.den, mFrameRate.num }, HundredNsBase,
            AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        return timeStamp != AV_NOPTS_VALUE;
    }
    // FFmpeg's best effort draws on both kinds of stamp to bridge gaps; the plain presentation
    // time is asked only when that gives nothing.
    qint64 stamp = mFrame->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE)
        stamp = mFrame->pts;
    if (stamp == AV_NOPTS_VALUE)
        return false;
    qint64 fromStart = 0;
    if (__builtin_sub_overflow(stamp, mStartTime, &fromStart))
        return false;
    // A stamp of 1040 with a start of 1000 and a time base of 1/1000 gives 400000. A stamp before
    // the start gives a negative time, which is passed on.
    timeStamp = av_rescale_q_rnd(fromStart, mFormat->streams[mVideoStream]->time_base, HundredNsBase,
        AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    return timeStamp != AV_NOPTS_VALUE;
}

// Each path runs through to the unref, so the decoder's frame is emptied on failure too. Shared
// pixels survive that because ShareFrame has taken its own reference by then.
MediaResult FfmpegFrameSource::Private::DeliverFrame(DecodedFrame& frame)
{
    const int width = mFrame->width;
    const int height = mFrame->height;
    MediaResult result = MediaResults::Ok;
    if (width <= 0 || height <= 0 || width > MaxFrameSide || height > MaxFrameSide) {
        LogReadFailure(Q_FUNC_INFO, QStringLiteral("a frame of %1 x %2").arg(width).arg(height));
        result = MediaResults::Fail;
    } else if (!FrameTime(frame.mTimeStamp)) {
        LogReadFailure(Q_FUNC_INFO, QStringLiteral("a frame without a usable time stamp"));
        result = MediaResults::Fail;
    } else {
        frame.mWidth = width;
        frame.mHeight = height;
        result = mFrame->format == mOutputFormat ? ShareFrame(frame) : ConvertFrame(frame);
    }
    av_frame_unref(mFrame);
    // A step that failed may have left a size or some planes behind; the caller gets an empty
    // record instead.
    if (MediaResults::Failed(result))
        frame = DecodedFrame();
    return result;
}

bool FfmpegFrameSource::Private::LayOutPlanes(DecodedFrame& frame, const int lineSizes[3])
{
    int rowBytes[3] = {};
    int rows[3] = {};
    const int planes = OutputPlaneLayout(mOutputFormat, frame.mWidth, frame.mHeight, rowBytes, rows);
    // Room to align the first plane, each plane rounded up to the alignment, and a spare block for
    // converters that write whole vectors.
    qint64 total = 2 * PlaneAlignment;
    // A 100 x 50 frame in YUV420P with lines of 128, 64 and 64 bytes takes 6400, 1600 and 1600
    // bytes, 9728 with the 128 spare ones.
    for (int plane = 0; plane < planes; ++plane) {
        if (lineSizes[plane] < rowBytes[plane])
            return false;
        total += (qint64(lineSizes[plane]) * rows[plane] + PlaneAlignment - 1) / PlaneAlignment
            * PlaneAlignment;
    }
    // The array size and AlignPlane both work in int; this bound keeps the conversions below in
    // range.
    if (total > qint64(std::numeric_limits<int>::max() / 2))
        return false;
    // The buffer of the last conversion is used again once no frame record holds it.
    if (!mConverted || mConverted.use_count() > 1 || mConverted->size() < total)
        mConverted = std::make_shared<QByteArray>(int(total), Qt::Uninitialized);
    uchar* data = reinterpret_cast<uchar*>(mConverted->data());
    const quintptr base = reinterpret_cast<quintptr>(data);
    // The distance to the next aligned address: 48 for a base 16 bytes past a multiple of 64. The
    // outer remainder turns 64 into 0 for a base that is already aligned.
    qint64 offset = qint64((PlaneAlignment - base % PlaneAlignment) % PlaneAlignment);
    for (int plane = 0; plane < planes; ++plane) {
        frame.mPlaneData[plane] = data + offset;
        frame.mLineSize[plane] = lineSizes[plane];
        frame.mPlaneLength[plane] = qsizetype(lineSizes[plane]) * rows[plane];
        offset = AlignPlane(int(offset + frame.mPlaneLength[plane]), PlaneAlignment);
    }
    frame.mPlaneCount = planes;
    frame.mFormatCode = OutputFormatCode();
    // This share raises the use count, which keeps the next conversion from writing over pixels
    // someone still reads.
    frame.mPixels = mConverted;
    return true;
}

// The last case must stay in step with the default branches of ConfigureOutputType and
// OutputPlaneLayout, which also mean YUY2.
int FfmpegFrameSource::Private::OutputFormatCode() const
{
    return mOutputFormat == AV_PIX_FMT_YUV420P ? ZVideoFormat::YUV420P
        : mOutputFormat == AV_PIX_FMT_NV12     ? ZVideoFormat::NV12
        : mOutputFormat == AV_PIX_FMT_RGB32    ? ZVideoFormat::RGB32
                                               : ZVideoFormat::YUY2;
}

MediaResult FfmpegFrameSource::Private::ShareFrame(DecodedFrame& frame)
{
    int rowBytes[3] = {};
    int rows[3] = {};
    const int planes = OutputPlaneLayout(mOutputFormat, frame.mWidth, frame.mHeight, rowBytes, rows);
    // Each plane must lie inside the buffer that holds it, so that no reader goes past its end.
    for (int plane = 0; plane < planes; ++plane) {
        const AVBufferRef* buffer = av_frame_get_plane_buffer(mFrame, plane);
        const int lineSize = mFrame->linesize[plane];
        const uint8_t* data = mFrame->data[plane];
        // The last row needs only its pixels, not a full line: 3 rows of 50 bytes with lines of 64
        // need 64 * 2 + 50 = 178 bytes from data on. A negative line size fails the comparison
        // with rowBytes.
        const bool inside = buffer && data && lineSize >= rowBytes[plane] && data >= buffer->data
            && qint64(lineSize) * (rows[plane] - 1) + rowBytes[plane] <= buffer->data + buffer->size - data;
        if (!inside) {
            LogReadFailure(Q_FUNC_INFO,
                QStringLiteral("plane %1 (rows of %2 bytes for %3) lies outside its buffer")
                    .arg(plane)
                    .arg(lineSize)
                    .arg(rowBytes[plane]));
            return MediaResults::Fail;
        }
        frame.mPlaneData[plane] = data;
        frame.mLineSize[plane] = lineSize;
        // Runs to the end of the buffer, so it may also cover planes that follow in the same one.
        frame.mPlaneLength[plane] = qsizetype(buffer->data + buffer->size - data);
    }
    // The clone refers to the same buffers without copying pixels, and they are not reused while
    // it holds them.
    AVFrame* held = av_frame_clone(mFrame);
    if (!held) {
        LogReadFailure(Q_FUNC_INFO, QStringLiteral("out of memory"));
        return MediaResults::Fail;
    }
    // Runs when the last copy of the record goes, which may be after Close. It touches only the
    // clone and nothing of the source.
    frame.mPixels = std::shared_ptr<const void>(held, [](const void* pixels) {
        AVFrame* owned = static_cast<AVFrame*>(const_cast<void*>(pixels));
        av_frame_free(&owned);
    });
    frame.mPlaneCount = planes;
    frame.mFormatCode = OutputFormatCode();
    return MediaResults::Ok;
}

MediaResult FfmpegFrameSource::Private::ConvertFrame(DecodedFrame& frame)
{
    const AVPixelFormat source = AVPixelFormat(mFrame->format);
    // Rejects format numbers FFmpeg does not know, so that the name looked up for the message
    // further down exists.
    if (!av_pix_fmt_desc_get(source)) {
        LogReadFailure(Q_FUNC_INFO, QStringLiteral("a frame of unknown pixel format %1").arg(mFrame->format));
        return MediaResults::Fail;
    }
    // The full-range formats of JPEG frames are their planar twins with another range; named as
    // they are, the scaler would be made anew for every frame.
    bool fullRange = mFrame->color_range == AVCOL_RANGE_JPEG;
    AVPixelFormat planar = source;
    switch (source) {
    case AV_PIX_FMT_YUVJ420P:
        planar = AV_PIX_FMT_YUV420P;
        fullRange = true;
        break;
    case AV_PIX_FMT_YUVJ422P:
        planar = AV_PIX_FMT_YUV422P;
        fullRange = true;
        break;
    case AV_PIX_FMT_YUVJ444P:
        planar = AV_PIX_FMT_YUV444P;
        fullRange = true;
        break;
    case AV_PIX_FMT_YUVJ440P:
        planar = AV_PIX_FMT_YUV440P;
        fullRange = true;
        break;
    case AV_PIX_FMT_YUVJ411P:
        planar = AV_PIX_FMT_YUV411P;
        fullRange = true;
        break;
    default:
        break;
    }
    // A scaler is bound to the size, source format and range it was made with, and making one is
    // costly, so it is kept from frame to frame.
    if (!mScaler || mScalerWidth != frame.mWidth || mScalerHeight != frame.mHeight || mScalerSource != planar
        || mScalerFullRange != fullRange) {
        sws_freeContext(mScaler);
        mScaler = sws_getContext(frame.mWidth, frame.mHeight, planar, frame.mWidth, frame.mHeight,
            mOutputFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (mScaler && fullRange) {
            const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
            // The 1 marks the source as full range and the 0 the target as limited, so in YUV
            // output 0 to 255 in brightness becomes 16 to 235. The last three values are no
            // brightness shift and a contrast and saturation of 1.0 in 16.16 fixed point.
            sws_setColorspaceDetails(mScaler, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
        }
        mScalerWidth = frame.mWidth;
        mScalerHeight = frame.mHeight;
        mScalerSource = planar;
        mScalerFullRange = fullRange;
    }
    if (!mScaler) {
        LogReadFailure(Q_FUNC_INFO,
            QStringLiteral("no conversion from %1").arg(QLatin1String(av_get_pix_fmt_name(source))));
        return MediaResults::Fail;
    }
    int rowBytes[3] = {};
    int rows[3] = {};
    const int planes = OutputPlaneLayout(mOutputFormat, frame.mWidth, frame.mHeight, rowBytes, rows);
    int lineSizes[3] = {};
    // A YUY2 row 100 pixels wide has 200 bytes and gets a line of 256.
    for (int plane = 0; plane < planes; ++plane)
        lineSizes[plane] = AlignPlane(rowBytes[plane], PlaneAlignment);
    if (!LayOutPlanes(frame, lineSizes))
        return MediaResults::Fail;
    // swscale expects room for four planes; the entries not used stay null.
    uint8_t* targets[4] = {};
    int targetLines[4] = {};
    for (int plane = 0; plane < planes; ++plane) {
        // The buffer is the source's own until the record is handed out.
        targets[plane] = const_cast<uint8_t*>(frame.mPlaneData[plane]);
        targetLines[plane] = lineSizes[plane];
    }
    const int converted
        = sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, frame.mHeight, targets, targetLines);
    // On this failure DeliverFrame clears the record, which also frees the buffer for the next
    // conversion.
    if (converted != frame.mHeight) {
        LogReadFailure(Q_FUNC_INFO,
            QStringLiteral("the conversion gave %1 of %2 rows").arg(converted).arg(frame.mHeight));
        return MediaResults::Fail;
    }
    return MediaResults::Ok;
}

} // namespace OrvikVideo
