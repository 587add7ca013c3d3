// A heating profile text as a file or the clipboard may hold it: whatever it holds, its steps are never
// empty, a profile taken as valid has fields that the apparatus's 16-bit words hold, and the estimate
// gives a span above zero.
#include "CrossPlatform/sensortools/MeltTempProfile.h"
#include "CrossPlatform/sensortools/MeltTempStepKind.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString profile = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QStringList steps = MeltTempProfile::Steps(profile);
    const bool valid = MeltTempProfile::IsValidProfile(profile);
    for (const QString& step : steps) {
        const int kind = MeltTempProfile::KindOf(step);
        if (step.isEmpty() || kind < MeltTempStepKind::Unknown || kind > MeltTempStepKind::HeatTo)
            __builtin_trap();
        const MeltTempProfile::StepInfo info = MeltTempProfile::GetStepInfo(step, 25.0);
        if (info.mKind < MeltTempStepKind::Ramp || info.mKind > MeltTempStepKind::HeatTo
            || !std::isfinite(info.mTarget))
            __builtin_trap();
        if (!valid)
            continue;
        if (kind == MeltTempStepKind::Unknown || info.mSeconds < 0 || info.mTarget * 100.0 >= 65536.0
            || info.mTarget < 0.0)
            __builtin_trap();
        if ((kind == MeltTempStepKind::Ramp || kind == MeltTempStepKind::Hold) && info.mSeconds > 65535)
            __builtin_trap();
    }
    if (MeltTempProfile::EstimateSteps(steps, steps.size(), 25.0).mSeconds <= 0)
        __builtin_trap();
    return 0;
}
