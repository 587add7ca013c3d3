/*
 * Takes a scripted source of twelve frames through opening, output setup, a seek and reads up to
 * the end of the stream.
 */
#include "tests/support/video/SimFrameSource.h"

#include "tests/support/video/TestMovieWriter.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

TEST(SimFrameSource, SeeksToKeyFramesFailsWhereScriptedAndEnds)
{
    SimFrameSource source(12, 30.0);
    source.SetKeyFrameSpacing(5);
    source.FailReadAt(8, MediaResults::Fail);
    ASSERT_EQ(source.Open(QStringLiteral("any.avi")), MediaResults::Ok);
    QUuid subtype;
    ASSERT_EQ(source.ConfigureOutputType(0, subtype), MediaResults::Ok);
    // Key frames lie 5 apart, so a seek to frame 7 starts reading at 5. The failed read, marked
    // -1, uses up frame 8, and the next read gives 9; -2 marks the end.
    ASSERT_EQ(source.SetPosition(source.FrameTime(7)), MediaResults::Ok);
    DecodedFrame frame;
    std::vector<int> indexes;
    std::vector<MediaResult> results;
    for (int read = 0; read < 8; ++read) {
        results.push_back(source.ReadFrame(frame));
        indexes.push_back(frame.IsEndOfStream() ? -2 : TestMovieWriter::FrameIndex(frame));
    }
    EXPECT_EQ(indexes, (std::vector<int> { 5, 6, 7, -1, 9, 10, 11, -2 }));
    EXPECT_EQ(results[3], MediaResults::Fail);
    EXPECT_EQ(frame.mStreamFlags, DecodedFrame::EndOfStream);
}

} // namespace
