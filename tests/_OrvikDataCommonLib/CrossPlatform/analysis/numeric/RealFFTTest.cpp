/*
 * Transforms small generated blocks and compares what is left in them with known or directly
 * summed amplitudes. Constructing a RealFFT does all the work, in place: slot 0 receives the
 * position of the peak and slots 1 to n/2 + 1 the amplitudes of bins 0 to n/2. Block supplies the
 * samples with a marker on either side, so a write past the end shows. DirectAmplitudes reads the
 * same samples and so has to run before the transform overwrites them.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Negative, so it can be neither an amplitude nor a peak position.
constexpr double Untouched = -777.0;

// Samples at positions 1 .. N, a marker at 0 and past the end.
std::vector<double> Block(unsigned n, const std::function<double(unsigned)>& sample)
{
    std::vector<double> block(n + 2, Untouched);
    for (unsigned j = 0; j < n; ++j)
        block[j + 1] = sample(j);
    return block;
}

// The amplitudes by the definition of the transform, summed term by term.
std::vector<double> DirectAmplitudes(const std::vector<double>& block, unsigned n)
{
    std::vector<double> amplitudes;
    // The samples are real, so bin n - k only mirrors bin k, and n/2 + 1 bins hold everything.
    for (unsigned k = 0; k <= n / 2; ++k) {
        std::complex<double> sum;
        for (unsigned j = 0; j < n; ++j)
            sum += block[j + 1] * std::polar(1.0, 2 * M_PI * double(j) * k / n);
        // Every bin but DC is doubled, n/2 included: sixteen samples alternating 1 and -1 sum to
        // 16 there and give 2 * 16 / 16 = 2.
        amplitudes.push_back((k == 0 ? 1.0 : 2.0) * std::abs(sum) / n);
    }
    return amplitudes;
}

} // namespace

TEST(RealFFT, LayoutAndPeak)
{
    // Positions are bin + 1, so four periods peak at 5. DC never competes: a mean of 10 beside a
    // wave of 0.5 still peaks at 2. Position 1 stands for no wave at all.
    const struct
    {
        const char* name;
        unsigned n;
        std::function<double(unsigned)> sample;
        double peakPosition;
        std::vector<std::pair<unsigned, double>> amplitudes; // position, amplitude
    } cases[] = {
        { "all zero", 16, [](unsigned) { return 0.0; }, 1, { { 1, 0 }, { 2, 0 }, { 5, 0 }, { 9, 0 } } },
        { "a sine of amplitude 2 over 4 periods", 16,
            [](unsigned j) { return 2 * std::sin(2 * M_PI * 4 * j / 16); }, 5,
            { { 1, 0 }, { 5, 2 }, { 4, 0 }, { 6, 0 }, { 9, 0 } } },
        { "a constant is DC only", 8, [](unsigned) { return -3.0; }, 1, { { 1, 3 }, { 2, 0 }, { 5, 0 } } },
        { "the half-sampling alternation", 16, [](unsigned j) { return j % 2 == 0 ? 1.0 : -1.0; }, 9,
            { { 1, 0 }, { 9, 2 }, { 2, 0 } } },
        // Bins 2 and 5 of equal amplitude: the lower one is the peak.
        { "equal largest amplitudes", 32,
            [](unsigned j) { return std::cos(2 * M_PI * 2 * j / 32) + std::sin(2 * M_PI * 5 * j / 32); }, 3,
            { { 3, 1 }, { 6, 1 } } },
        { "DC beside a smaller wave", 8, [](unsigned j) { return 10 + 0.5 * std::cos(2 * M_PI * j / 8); }, 2,
            { { 1, 10 }, { 2, 0.5 } } },
        { "four samples", 4, [](unsigned j) { return j == 1 ? 1.0 : 0.0; }, 2,
            { { 1, 0.25 }, { 2, 0.5 }, { 3, 0.5 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> block = Block(c.n, c.sample);
        RealFFT transform(block.data(), c.n);
        EXPECT_EQ(block[0], c.peakPosition);
        for (const auto& [position, amplitude] : c.amplitudes)
            EXPECT_NEAR(block[position], amplitude, 1e-12) << "position " << position;
        EXPECT_EQ(block[c.n + 1], Untouched);
    }
}

// Against the definition, for every size from 4 to 1024, on samples without structure.
TEST(RealFFT, AmplitudesOfTheDefinition)
{
    // Doubling from 4 visits the powers of two only.
    for (unsigned n = 4; n <= 1024; n *= 2) {
        SCOPED_TRACE(n);
        std::vector<double> block
            = Block(n, [](unsigned j) { return std::sin(0.7 * j * j + 0.3) + 0.25 * (j % 3); });
        const std::vector<double> expected = DirectAmplitudes(block, n);
        RealFFT transform(block.data(), n);
        double largest = 0.0;
        unsigned peak = 1;
        for (unsigned k = 0; k <= n / 2; ++k) {
            EXPECT_NEAR(block[k + 1], expected[k], 1e-9) << "bin " << k;
            // The strict comparison keeps the lowest of equal bins, and k > 0 leaves DC out, the
            // same rule the transform is held to.
            if (k > 0 && expected[k] > largest) {
                largest = expected[k];
                peak = k + 1;
            }
        }
        EXPECT_EQ(block[0], peak);
        EXPECT_EQ(block[n + 1], Untouched);
    }
}

// Sizes below 4 or not a power of two leave the whole block as it was, slot 0 included.
TEST(RealFFT, SizesNotTransformed)
{
    for (unsigned n : { 0u, 1u, 2u, 3u, 6u, 12u }) {
        SCOPED_TRACE(n);
        std::vector<double> block = Block(n, [](unsigned j) { return j + 1.0; });
        const std::vector<double> before = block;
        RealFFT transform(block.data(), n);
        EXPECT_EQ(block, before);
    }
    // A null block with a usable size has to be ignored; there is nothing to compare, the test
    // only has to get past it.
    RealFFT nothing(nullptr, 16);
}

TEST(RealFFT, NaNNeverBecomesThePeak)
{
    std::vector<double> block = Block(16, [](unsigned j) { return std::sin(2 * M_PI * 3 * j / 16); });
    // Slot 1 is the first sample, which enters the sum of every bin. Slot 4 is bin 3, where the
    // three periods would otherwise peak.
    block[1] = std::nan("");
    RealFFT transform(block.data(), 16);
    EXPECT_EQ(block[0], 1.0);
    EXPECT_TRUE(std::isnan(block[4]));
}

// Each thread keeps what the last size needed: a transform gives the same bits whichever size its
// thread transformed before, and on a thread that transformed nothing yet.
TEST(RealFFT, SameResultWhateverCameBefore)
{
    const auto transformed = [](unsigned n) {
        std::vector<double> block = Block(n, [](unsigned j) { return std::cos(1.3 * j * j) - 0.1 * j; });
        RealFFT transform(block.data(), n);
        return block;
    };
    // The order grows, shrinks and returns to earlier sizes, so tables left over from another size
    // would show.
    for (unsigned n : { 8u, 1024u, 8u, 4u, 64u, 1024u }) {
        SCOPED_TRACE(n);
        const std::vector<double> here = transformed(n);
        std::vector<double> fresh;
        // A new thread each round has no earlier transform; the join comes before its block is
        // read.
        std::thread other([&] { fresh = transformed(n); });
        other.join();
        // Compares bits rather than values, over the peak slot and the end marker too.
        EXPECT_EQ(std::memcmp(here.data(), fresh.data(), here.size() * sizeof(double)), 0);
    }
}
