#include "hardware/macros/OrvikTimerTests.h"

#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>

#include <algorithm>
#include <array>

namespace {

constexpr int32_t AnyKind = -1;
constexpr int32_t MissingParameter = -1;

// Every compiled test list of the program, so that a channel that goes can be taken out of all of
// them. Main thread only.
QVector<OrvikTimerTests*>& LiveTimerTests()
{
    static QVector<OrvikTimerTests*> live;
    return live;
}

int32_t ChannelNumberOf(Korvel::IInterfaceChannel* channel)
{
    return channel ? channel->GetChannelNumber() : 0;
}

} // namespace

OrvikTimerTests::OrvikTimerTests()
{
    LiveTimerTests().append(this);
}

OrvikTimerTests::~OrvikTimerTests()
{
    LiveTimerTests().removeOne(this);
}

void OrvikTimerTests::ForgetChannel(const Korvel::IInterfaceChannel* channel)
{
    if (!channel)
        return;
    for (OrvikTimerTests* tests : qAsConst(LiveTimerTests())) {
        for (Test& test : tests->mTests) {
            if (test.mChannel == channel) {
                test.mChannel = nullptr;
                test.mChannelLost = true;
            }
        }
    }
}

void OrvikTimerTests::RestoreOptions()
{
    mRepeat = false;
    mN = true;
    mLearnChannels = false;
    mSignMode = 0;
    mStopAfter = 0;
    mResetAfter = 0;
    mValueSelection = 0;
    mTimeSelection = 0;
    mParity = 0;
    RestartSequence();
}

void OrvikTimerTests::ClearTests()
{
    mTests.clear();
    RestoreOptions();
}

bool OrvikTimerTests::SetTests(const QString& text)
{
    ClearTests();
    const QString upper = text.toUpper();
    for (int at = 0; at < upper.size(); at += 2) {
        const QChar letter = upper.at(at);
        // A last letter without its parameter character takes none.
        int32_t parameter = MissingParameter;
        if (at + 1 < upper.size()) {
            const QChar given = upper.at(at + 1);
            parameter = given == QLatin1Char('*') ? -1 : given.unicode() - QLatin1Char('0').unicode();
        }
        switch (letter.unicode()) {
        case 'B':
            AddTest(OrvikTimerEvent::Blocked, parameter);
            break;
        case 'U':
            AddTest(OrvikTimerEvent::Unblocked, parameter);
            break;
        case 'C':
            AddTest(OrvikTimerEvent::Count, parameter);
            break;
        case 'Z':
            AddTest(AnyKind, parameter);
            break;
        case 'A':
            mResetAfter = parameter;
            break;
        case 'G':
            mSignMode = parameter;
            break;
        case 'I':
            mParity = parameter;
            break;
        case 'K':
            mRepeat = parameter != 0;
            break;
        case 'N':
            mN = parameter != 0;
            break;
        case 'Q':
            mLearnChannels = parameter != 0;
            break;
        case 'S':
            mStopAfter = parameter;
            break;
        case 'T':
            mTimeSelection = parameter;
            break;
        case 'Y':
            mValueSelection = parameter;
            break;
        default:
            qDebug("SetTests: Unrecognized test '%c'", letter.toLatin1());
            break;
        }
    }
    return true;
}

void OrvikTimerTests::AddTest(int32_t kind, int32_t channelIndex)
{
    mTests.append({ kind, channelIndex, nullptr, true });
}

void OrvikTimerTests::AddChannelTest(int32_t kind, Korvel::IInterfaceChannel* channel)
{
    mTests.append({ kind, ChannelNumberOf(channel), channel, true });
}

bool OrvikTimerTests::RemoveTest(int index)
{
    if (index < 0 || index >= mTests.size())
        return false;
    mTests.removeAt(index);
    return true;
}

void OrvikTimerTests::SetChannelByIndex(int32_t index, Korvel::IInterfaceChannel* channel)
{
    for (Test& test : mTests) {
        if (test.mChannelIndex != index)
            continue;
        test.mChannel = channel;
        test.mChannelIndex = ChannelNumberOf(channel);
        test.mChannelLost = false;
    }
}

void OrvikTimerTests::UnbindForLearning()
{
    for (Test& test : mTests) {
        test.mChannel = nullptr;
        test.mEnabled = false;
    }
}

void OrvikTimerTests::RestartSequence()
{
    mStep = 0;
    mStartTime = 0.0;
    mEndTime = 0.0;
    mInterval = 0.0;
    mCompletions = 0;
    mLearnCounter = 0;
    if (mLearnChannels)
        UnbindForLearning();
}

void OrvikTimerTests::Restart()
{
    RestartSequence();
}

void OrvikTimerTests::BindChannels(bool force)
{
    if (mLearnChannels) {
        UnbindForLearning();
        return;
    }
    OrvikSensor* sensor = mMeasurement ? mMeasurement->GetOrvikSensor() : nullptr;
    if (!sensor)
        return;
    const QVector<OrvikInterfaceChannel*> ports = sensor->GetOrvikChannels();
    for (Test& test : mTests) {
        if (test.mChannel && !force)
            continue;
        if (test.mChannelIndex < 0)
            test.mChannel = nullptr;
        else if (test.mChannelIndex < ports.size())
            test.mChannel = ports[test.mChannelIndex];
        test.mChannelLost = test.mChannelLost && !test.mChannel;
    }
}

bool OrvikTimerTests::HasTestOn(const Korvel::IInterfaceChannel* channel) const
{
    return std::any_of(
        mTests.cbegin(), mTests.cend(), [channel](const Test& test) { return test.mChannel == channel; });
}

namespace {
bool Matches(const OrvikTimerTests::Test& test, const OrvikTimerEvent& event)
{
    return (test.mKind == AnyKind || test.mKind == event.mKind) && test.mEnabled && !test.mChannelLost
        && (!test.mChannel || test.mChannel == event.mChannel);
}

// What a test of a plain list asks of an edge, in a few bytes of the stack that no write through the
// callers' arrays can reach.
struct PlainTimerTest
{
    const Korvel::IInterfaceChannel* mChannel;
    int32_t mKind;
    bool mLive;
};

// The most tests whose expectations ProcessEvents keeps on the stack; longer lists take every event
// the general way.
constexpr int KeptTimerTests = 8;
} // namespace

void OrvikTimerTests::ProcessEvents(
    const OrvikTimerEvent* events, int32_t count, double* times, double* values, bool* yields)
{
    // Without the options that act between events, an edge meets the test at hand straight away, and
    // nothing changes the list of tests; the result pair changes only where a sequence starts or ends.
    const int size = mTests.size();
    const bool plain = mStopAfter == 0 && mResetAfter == 0 && !mLearnChannels && !mRepeat && size > 0
        && size <= KeptTimerTests;
    std::array<PlainTimerTest, KeptTimerTests> expected {};
    for (int at = 0; plain && at < size; ++at) {
        const Test& test = mTests.at(at);
        expected[std::size_t(at)] = { test.mChannel, test.mKind, test.mEnabled && !test.mChannelLost };
    }
    double time = ResultTime();
    double value = mResultValue;
    // The step in a local: the writes of what each event yields could reach any member.
    int32_t step = mStep;
    for (int32_t at = 0; at < count; ++at) {
        const OrvikTimerEvent& event = events[at];
        const bool edge
            = event.mKind == OrvikTimerEvent::Blocked || event.mKind == OrvikTimerEvent::Unblocked;
        bool yielded = false;
        if (!plain || !edge || step >= size) {
            mStep = step;
            yielded = ProcessEvent(event);
            step = mStep;
            time = ResultTime();
            value = mResultValue;
        } else {
            // As Matches, without a branch for each part: the runs of events mix matching and
            // non-matching ones.
            const PlainTimerTest& test = expected[std::size_t(step)];
            const bool matches = test.mLive & ((test.mKind == AnyKind) | (test.mKind == event.mKind))
                & (!test.mChannel | (test.mChannel == event.mChannel));
            // A step on, as Advance takes it, without the call: the first one starts the sequence,
            // the last one completes it. A non-matching edge leaves all as it was.
            if (matches && step == 0) {
                mStartTime = event.mTime;
                time = ResultTime();
            }
            if (matches && ++step == size) {
                yielded = Complete(event);
                step = mStep;
                time = ResultTime();
                value = mResultValue;
            }
        }
        yields[at] = yielded;
        times[at] = time;
        values[at] = value;
    }
    mStep = step;
}

bool OrvikTimerTests::ProcessEvent(const OrvikTimerEvent& event)
{
    if (mStopAfter != 0 && mCompletions >= mStopAfter)
        return false;
    if (mTests.isEmpty() || (mRepeat && mTests.size() == 1))
        return false;
    if (mStep >= mTests.size())
        mStep = 0;
    // The const access: the other one would check for a shared copy at every event.
    const Test& expected = mTests.at(mStep);
    if (event.mKind == OrvikTimerEvent::Count) {
        mEndTime = event.mTime;
        mResultValue = event.mCount;
        return expected.mKind == OrvikTimerEvent::Count && expected.mChannel == event.mChannel;
    }
    if (event.mKind != OrvikTimerEvent::Blocked && event.mKind != OrvikTimerEvent::Unblocked)
        return false;
    if (mResetAfter != 0 && mCompletions >= mResetAfter)
        RestartSequence();
    if (mLearnChannels && event.mKind == OrvikTimerEvent::Blocked && event.mChannel
        && !HasTestOn(event.mChannel)) {
        for (Test& test : mTests) {
            if (test.mChannelIndex == mLearnCounter) {
                test.mChannel = event.mChannel;
                test.mEnabled = true;
            }
        }
        ++mLearnCounter;
    }
    return Advance(event);
}

bool OrvikTimerTests::Advance(const OrvikTimerEvent& event)
{
    if (!Matches(mTests.at(mStep), event))
        return false;
    if (mStep == 0)
        mStartTime = event.mTime;
    if (++mStep < mTests.size())
        return false;
    return Complete(event);
}

bool OrvikTimerTests::Complete(const OrvikTimerEvent& event)
{
    mStep = 0;
    ++mCompletions;
    mEndTime = event.mTime;
    mInterval = mEndTime - mStartTime;
    if (mSignMode != 0 && mTests.size() >= 2) {
        const int32_t first = ChannelNumberOf(mTests.constFirst().mChannel);
        const int32_t last = ChannelNumberOf(mTests.constLast().mChannel);
        if ((mSignMode == 1 && last < first) || (mSignMode == 2 && first < last))
            mInterval = -mInterval;
    }
    switch (mValueSelection) {
    case 0:
        mResultValue = mInterval;
        break;
    case 1:
        mResultValue = mEndTime;
        break;
    case 2:
        mResultValue = mStartTime;
        break;
    case 3:
        mResultValue = mCompletions;
        break;
    case 4:
        mResultValue = event.mKind == OrvikTimerEvent::Blocked ? 1.0 : 0.0;
        break;
    case 5:
        mResultValue = (mStartTime + mEndTime) / 2.0;
        break;
    default:
        mResultValue = 0.0;
        break;
    }
    // The completing event also starts the next sequence.
    if (mRepeat)
        ProcessEvent(event);
    return !(mParity != 0 && ((mParity ^ mCompletions) % 2) == 0);
}
