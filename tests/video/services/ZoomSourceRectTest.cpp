#include "video/services/ZoomSourceRect.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(ZoomSourceRectTest, AZoomShowsTheCentreAndAZoomBelowOneIsRefused)
{
    QRectF source;
    ASSERT_TRUE(OrvikVideo::ZoomSourceRect(2.0, source));
    EXPECT_EQ(source, QRectF(QPointF(0.25, 0.25), QPointF(0.75, 0.75)));
    ASSERT_TRUE(OrvikVideo::ZoomSourceRect(1.0, source));
    EXPECT_EQ(source, QRectF(0.0, 0.0, 1.0, 1.0));
    for (const double zoom : { 0.5, 0.0, -2.0, std::numeric_limits<double>::quiet_NaN() }) {
        EXPECT_FALSE(OrvikVideo::ZoomSourceRect(zoom, source)) << zoom;
        EXPECT_EQ(source, QRectF(0.0, 0.0, 1.0, 1.0)) << zoom;
    }
}

} // namespace
