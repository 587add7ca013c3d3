/*
 * Turns each setting's command id into a type of its own, so that the id and the kind of value are
 * checked at compile time, while all the work stays in ExposureSettingCommand. The value type
 * follows the parity rule of IsFlagCommand and has to change together with it: id 52 is offset 3,
 * which is odd, so it takes a bool; id 53 is offset 4, so it takes a qint32.
 */
#pragma once
#include "CrossPlatform/movie/ExposureSettingCommand.h"

#include <type_traits>

// The picture-setting command of one setting, named by its command id; a flag command takes a bool,
// a level command a level. The text is the caller's.
template <int CommandId> class ExposureSettingCommandOf final : public ExposureSettingCommand
{
public:
    // An id outside 49 to 62 stops the build here, before ParameterOf could answer -1 at run time.
    static_assert(CommandId >= FirstId && CommandId <= LastId, "no camera setting has this id");
    static constexpr int Id = CommandId;
    using Value = std::conditional_t<(CommandId - FirstId) % 2 == 1, bool, qint32>;

    // The base stores every value as qint32, so a flag arrives there as 0 or 1.
    ExposureSettingCommandOf(OrvikVideo::IVideoRecorder* recorder, Value newValue, const QString& text)
        : ExposureSettingCommand(CommandId, recorder, qint32(newValue), text)
    {
    }
};

using ChangeExposureCommand = ExposureSettingCommandOf<49>;
using ChangeAutoExposureCommand = ExposureSettingCommandOf<50>;
using ChangeBacklightCompCommand = ExposureSettingCommandOf<51>;
using ChangeAutoBacklightCompCommand = ExposureSettingCommandOf<52>;
using ChangeBrightnessCommand = ExposureSettingCommandOf<53>;
using ChangeAutoBrightnessCommand = ExposureSettingCommandOf<54>;
using ChangeContrastCommand = ExposureSettingCommandOf<55>;
using ChangeAutoContrastCommand = ExposureSettingCommandOf<56>;
using ChangeGainCommand = ExposureSettingCommandOf<57>;
using ChangeAutoGainCommand = ExposureSettingCommandOf<58>;
using ChangeGammaCommand = ExposureSettingCommandOf<59>;
using ChangeAutoGammaCommand = ExposureSettingCommandOf<60>;
using ChangeWhiteBalanceCommand = ExposureSettingCommandOf<61>;
using ChangeAutoWhiteBalanceCommand = ExposureSettingCommandOf<62>;
