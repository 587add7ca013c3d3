#pragma once

// Vendor request numbers that both interface families answer alike, declared once for both device
// objects (each keeps its own requests beside its code).
namespace VendorRequest {
constexpr int ChannelData = 33;
constexpr int StartStreams = 130;
constexpr int Memory = 160;
constexpr int Spi = 198;
constexpr int InterfaceInfo = 242;
// Request 160's value that holds the interface's USB controller in reset.
constexpr int ControllerResetAddress = 0x7F92;
} // namespace VendorRequest
