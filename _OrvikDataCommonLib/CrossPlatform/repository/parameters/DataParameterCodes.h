#pragma once

#include <cstdint>

// The data-parameter manager's result codes, parameter attribute bits, group codes and the run
// numbers that no trial lists.
namespace DataParameterCodes {
constexpr int32_t Done = 0;
constexpr int32_t NoGroup = 1;
constexpr int32_t AlreadyDefined = 3;
constexpr int32_t ReadOnlyOrUndefined = 4;
constexpr int32_t NoSuchRow = 5;
constexpr int32_t NoSuchParameter = 6;
constexpr int32_t NullNumber = 7;
constexpr int32_t NumberInUse = 8;
constexpr int32_t NoPreset = 10;

// Attribute bits of a parameter.
constexpr int32_t UserDefined = 0x1;
constexpr int32_t ReadOnly = 0x100;
constexpr int32_t Hidden = 0x200;
constexpr int32_t NumberKey = 0x400;

constexpr int32_t RunGroup = 1;
constexpr int32_t TrialGroup = 2048;
constexpr int32_t NoGroupCode = 4095;

// The preview row's number and the number above it belong to no trial.
constexpr uint32_t PreviewRunNumber = 4294967294u;
constexpr uint32_t LastRunNumber = 4294967295u;
} // namespace DataParameterCodes
