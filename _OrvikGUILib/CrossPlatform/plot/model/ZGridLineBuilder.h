#pragma once
#include <QVector>

#include <functional>

// The grid of one axis as pixel positions along it: the majors from the axis's first major value up
// to its range maximum, with the minors between them. Kept apart from the data area so that its
// bounds can be checked without a scene. Any thread.
class ZGridLineBuilder
{
public:
    // What an axis reports of its divisions.
    struct Parameters
    {
        int mMinorCount = 0;
        int mMajorCount = 0;
        double mFirstMajor = 0.0;
        double mMajorSize = 0.0;
        // Majors closer to zero than this are the origin and get no grid line.
        double mZeroTolerance = 0.0;
        int mDecimals = 0;
        double mMaximum = 0.0;
    };

    enum class Outcome {
        Built,
        Hidden, // neither majors nor minors shown
        Invalid, // counts outside the limits; nothing built
        SafetyExit // the step budget ran out or the step cannot advance; what was built stays
    };

    static constexpr int MaximumMajorLines = 100;
    static constexpr int MaximumMinorDivisions = 20;

    // Appends the positions to the two lists; majors go to the minor list when only minors are shown.
    // The caller's name heads the log line of an Invalid or SafetyExit outcome.
    static Outcome Build(const char* caller, const Parameters& parameters, bool showMajor, bool showMinor,
        const std::function<double(double)>& toPixel, QVector<double>& majors, QVector<double>& minors);
};
