#pragma once
#include <QString>
#include <QStringList>

// The heating profile of the melting-temperature apparatus as text: steps separated by ";", each its
// kind digit, and for most kinds ":" and its parameters ("5:250", "0:1200,270", "2"). Reading, the
// editor's limits, the built-in profiles and the estimate of a run's length. Links no widgets.
class MeltTempProfile
{
public:
    static constexpr int BuiltInCount = 3;
    // Longer texts are nobody's profile.
    static constexpr int MaxSteps = 500;
    static constexpr int MaxTextLength = 20000;
    // The editor's limits: durations in whole seconds of 1 to 30 minutes, targets in degC, intervals.
    static constexpr int LowestDurationS = 60;
    static constexpr int HighestDurationS = 1800;
    static constexpr double LowestTarget = 20.0;
    static constexpr double HighestTarget = 350.0;
    static constexpr int LowestIntervalS = 5;
    static constexpr int HighestIntervalS = 999999;
    // A span the estimate gives when its steps take no time.
    static constexpr int EmptySpanS = 200;

    struct StepInfo
    {
        int mKind = 4;
        // Ramp and Hold: D; SnapshotsOn: N; HeatTo: the seconds from the given temperature.
        int mSeconds = 0;
        // Ramp and HeatTo: T.
        double mTarget = 0.0;
    };
    struct Estimate
    {
        // True when a Ramp or HeatTo was seen; the two targets mean something only then.
        bool mHasTargets = false;
        int mSeconds = 0;
        double mLowest = 1000.0;
        double mHighest = 0.0;
    };

    // The steps, empty ones left out.
    static QStringList Steps(const QString& profile);
    // The numeric value of the first character, or Unknown for anything but 0 to 5.
    static int KindOf(const QString& step);
    // The step's name text; "Unknown" for another kind.
    static QString KindName(int kind);
    // Ramp: D is the first, T the second; other kinds: the text after the kind and ":".
    static QString FirstParameter(const QString& step);
    static QString SecondParameter(const QString& step);

    // Within the editor's limits, with whole-second durations and intervals; why not, when not.
    static bool IsValidStep(const QString& step, QString* why = nullptr);
    // Every step valid and the text within the limits above; an empty profile is valid.
    static bool IsValidProfile(const QString& profile, QString* why = nullptr);

    // The built-in profile and the text id of its name; an empty text outside 0 to BuiltInCount - 1.
    static QString BuiltIn(int index);
    static int BuiltInNameText(int index);

    // One step from a temperature: an unrecognised step counts as kind 4.
    static StepInfo GetStepInfo(const QString& step, double fromTemperature);
    // The first count steps (at most all) from the start temperature; the span is never below 1 s.
    static Estimate EstimateSteps(const QStringList& steps, int count, double startTemperature);
};
