/*
 * Keeps the list of frame sizes a recorder offers, each with its range of frame rates, and holds
 * the current size and rate to that list. A size change runs through SetFrameSize and
 * ApplyFrameSize into ValidateFrameSettings, which loads the rate range of the new size and moves
 * the rate into it if needed. The order of the list matters, both for choosing a size by index and
 * for finding the neighbour whose rates a new size inherits.
 */
#include "video/services/ZVideoRecorder.h"

#include <QDebug>

#include <cmath>

namespace OrvikVideo {

namespace {

// Rates are doubles, so they are compared with this slack: 29.97 and 29.9704 count as the same
// rate, 29.97 and 30 do not.
constexpr double FrameRateTolerance = 0.001;

bool SameRate(double a, double b)
{
    return std::abs(a - b) <= FrameRateTolerance;
}

// One row of the built-in table. The lowest rate is not stored because BuildDefaultVideoFormats
// gives every row a minimum of 1.
struct DefaultVideoFormat
{
    int width;
    int height;
    double highestRate;
};

// Widths never decrease down the table. AddVideoFormat scans from the front for the first entry
// large enough, so reordering rows changes which rates an added size receives.
const DefaultVideoFormat DefaultVideoFormats[] = { { 320, 240, 60 }, { 640, 480, 60 }, { 640, 360, 60 },
    { 720, 405, 50 }, { 800, 600, 40 }, { 960, 540, 40 }, { 1024, 768, 20 }, { 1024, 576, 20 },
    { 1280, 960, 20 }, { 1280, 720, 20 }, { 1440, 1080, 20 }, { 1440, 810, 20 } };

} // namespace

void ZVideoRecorder::ClearVideoFormats(QList<VideoParameters>& formats)
{
    formats.clear();
}

// Replaces the whole list, and returns its new length. The current size and rate are not touched
// here; ValidateFrameSettings is what brings them into line.
int ZVideoRecorder::BuildDefaultVideoFormats()
{
    ClearVideoFormats(mVideoFormats);
    for (const DefaultVideoFormat& format : DefaultVideoFormats) {
        VideoParameters record;
        record.mFrameSize = QSize(format.width, format.height);
        record.mLowestFrameRate = ZFrameRate(1.0);
        record.mHighestFrameRate = ZFrameRate(format.highestRate);
        mVideoFormats.append(record);
    }
    return mVideoFormats.size();
}

// The pointer leads into mVideoFormats, so it must not be kept across a call that adds to or
// rebuilds the list. Null means the size is not offered.
const VideoParameters* ZVideoRecorder::FindFormat(const QSize& size) const
{
    for (const VideoParameters& record : mVideoFormats) {
        if (record.mFrameSize == size)
            return &record;
    }
    return nullptr;
}

// A new size takes its rates from the first entry at least as wide and as high, and goes in just
// before it. With the default table, 700x400 lands before 720x405 and gets 1 to 50. A size already
// listed is ignored.
void ZVideoRecorder::AddVideoFormat(const QSize& size)
{
    if (FindFormat(size))
        return;
    VideoParameters record;
    record.mFrameSize = size;
    for (int index = 0; index < mVideoFormats.size(); ++index) {
        const VideoParameters& next = mVideoFormats.at(index);
        if (next.mFrameSize.width() >= size.width() && next.mFrameSize.height() >= size.height()) {
            record.mLowestFrameRate = next.mLowestFrameRate;
            record.mHighestFrameRate = next.mHighestFrameRate;
            mVideoFormats.insert(index, record);
            return;
        }
    }
    // No entry is large enough, so the last one lends its range, rounded to whole rates. With the
    // default table 1920x1080 gets 1 to 20. In an empty list the record keeps its initial rates.
    if (!mVideoFormats.isEmpty()) {
        record.mLowestFrameRate = ZFrameRate(std::round(mVideoFormats.last().mLowestFrameRate.Value()));
        record.mHighestFrameRate = ZFrameRate(std::round(mVideoFormats.last().mHighestFrameRate.Value()));
    }
    mVideoFormats.append(record);
}

// Sizes come in list order, so a position in the result is a valid argument for
// SetFrameSizeByIndex as long as the list is unchanged.
QList<QSize> ZVideoRecorder::GetFrameSizes() const
{
    QList<QSize> sizes;
    for (const VideoParameters& record : mVideoFormats)
        sizes.append(record.mFrameSize);
    return sizes;
}

bool ZVideoRecorder::IsValidFrameSize(const QSize& size) const
{
    if (mVideoFormats.isEmpty())
        return false;
    if (FindFormat(size))
        return true;
    qDebug().noquote()
        << QStringLiteral("Invalid Frame Size Found (%1x%2)").arg(size.width()).arg(size.height());
    return false;
}

// Returns true only if the size really changed. Recording and an unchanged size are tested first,
// so neither leads to the invalid-size message.
bool ZVideoRecorder::SetFrameSize(const QSize& size)
{
    if (mState == MediaRecorderState::Recording || size == *mFrameSize || !IsValidFrameSize(size))
        return false;
    ApplyFrameSize(size);
    return true;
}

bool ZVideoRecorder::SetFrameSizeByIndex(int index)
{
    if (index < 0 || index >= mVideoFormats.size()) {
        qDebug().noquote() << QStringLiteral("ZVideoRecorder: no frame size number %1 among %2")
                                  .arg(index)
                                  .arg(mVideoFormats.size());
        return false;
    }
    return SetFrameSize(mVideoFormats.at(index).mFrameSize);
}

void ZVideoRecorder::ApplyFrameSize(const QSize& size)
{
    *mFrameSize = size;
    if (QObject* window = mVideoWindow.data())
        window->setProperty("VideoSize", size);
    // The rate is brought into the new range before the size is announced, so a listener to the
    // size signal already finds the adjusted rate. A rate signal, if there is one, therefore comes
    // first.
    ValidateFrameSettings();
    emit NotifyFrameSizeChanged(size);
}

// For an unknown size the earlier range stays in force.
void ZVideoRecorder::UpdateFrameRateRange(const QSize& size)
{
    if (const VideoParameters* record = FindFormat(size)) {
        mMinFrameRate = record->mLowestFrameRate;
        mMaxFrameRate = record->mHighestFrameRate;
    }
}

bool ZVideoRecorder::IsFrameRateInRange(const ZFrameRate& rate) const
{
    return rate.Value() >= mMinFrameRate.Value() - FrameRateTolerance
        && rate.Value() <= mMaxFrameRate.Value() + FrameRateTolerance;
}

// A rate outside the current range is dropped silently rather than clamped, and no signal is sent
// for a rate that is already set.
void ZVideoRecorder::SetFrameRate(const ZFrameRate& rate)
{
    if (!IsFrameRateInRange(rate) || SameRate(rate.Value(), mFrameRate.Value()))
        return;
    mFrameRate = rate;
    emit NotifyFrameRateChanged(rate);
}

void ZVideoRecorder::ValidateFrameSettings()
{
    // Without formats there is no range to hold the rate to; a reversed range is no range either.
    if (mVideoFormats.isEmpty()) {
        qDebug().noquote()
            << QStringLiteral("ZVideoRecorder: no video formats, frame rate %1 kept").arg(mFrameRate.Value());
        return;
    }
    // The range is looked up by size, so an unlisted size must give way to the first listed one
    // before the lookup.
    if (!FindFormat(*mFrameSize))
        *mFrameSize = mVideoFormats.first().mFrameSize;
    UpdateFrameRateRange(*mFrameSize);
    if (mMinFrameRate.Value() > mMaxFrameRate.Value() + FrameRateTolerance) {
        qDebug().noquote() << QStringLiteral(
            "ZVideoRecorder: frame rate range %1 to %2 is reversed, frame rate %3 kept")
                                  .arg(mMinFrameRate.Value())
                                  .arg(mMaxFrameRate.Value())
                                  .arg(mFrameRate.Value());
        return;
    }
    ZFrameRate rate = mFrameRate;
    if (!IsFrameRateInRange(rate)) {
        const double toMinimum = std::abs(rate.Value() - mMinFrameRate.Value());
        const double toMaximum = std::abs(rate.Value() - mMaxFrameRate.Value());
        // The nearer end wins. With a range of 1 to 20, a rate of 29.97 is 28.97 from the minimum
        // and 9.97 from the maximum, so it becomes 20; 0.5 becomes 1. A near tie goes to the
        // maximum.
        if (toMinimum + FrameRateTolerance < toMaximum) {
            rate = mMinFrameRate;
            qDebug().noquote() << QStringLiteral(
                "ZVideoRecorder: Invalid Frame Rate Found (%1), resetting to minimum available(%2)")
                                      .arg(mFrameRate.Value())
                                      .arg(rate.Value());
        } else {
            rate = mMaxFrameRate;
            qDebug().noquote() << QStringLiteral(
                "ZVideoRecorder: Invalid Frame Rate Found (%1), resetting to max available(%2)")
                                      .arg(mFrameRate.Value())
                                      .arg(rate.Value());
        }
    }
    if (IsFrameRateInRange(rate) && !SameRate(rate.Value(), mFrameRate.Value())) {
        mFrameRate = rate;
        emit NotifyFrameRateChanged(rate);
    }
}

// Rates listed by the format itself take precedence; otherwise a list in steps of five is made
// from the range. With a range of 1 to 20 and a current rate of 12 it is 12, 1, 5, 10, 15, 20, so
// callers must not expect sorted values.
QList<ZFrameRate> ZVideoRecorder::GetFrameRates() const
{
    QList<ZFrameRate> rates;
    if (mVideoFormats.isEmpty())
        return rates;
    const VideoParameters* record = FindFormat(*mFrameSize);
    if (record && !record->mFrameRates.isEmpty()) {
        for (double rate : record->mFrameRates)
            rates.append(ZFrameRate(rate));
        return rates;
    }
    if (std::lround(mFrameRate.Value()) % 5 != 0)
        rates.append(mFrameRate);
    rates.append(mMinFrameRate);
    // The first multiple of five above the rounded minimum, so the minimum is not repeated: 1
    // leads to 5, and 5 leads to 10.
    const long first = (std::lround(mMinFrameRate.Value()) / 5 + 1) * 5;
    for (long rate = first; rate <= mMaxFrameRate.Value() + FrameRateTolerance; rate += 5)
        rates.append(ZFrameRate(double(rate)));
    // A maximum that the steps miss is added by itself. For 29.97 the steps end at 25 and 29.97
    // follows; for 20 they already reach it.
    if (rates.last().Value() < mMaxFrameRate.Value() - FrameRateTolerance) {
        rates.append(mMaxFrameRate);
        qDebug().noquote() << QStringLiteral("FR: %1").arg(mMaxFrameRate.Value(), 0, 'f', 4);
    }
    return rates;
}

} // namespace OrvikVideo
