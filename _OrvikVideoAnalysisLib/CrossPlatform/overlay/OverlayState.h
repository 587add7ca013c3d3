#pragma once

// What the overlay shows and accepts.
namespace OverlayState {

enum Enum : int { Off = 0, UserInteraction = 1, Inactive = 2, Recycled = 3 };

} // namespace OverlayState
