#pragma once
#include <cstdint>

class UsbDriver;

// The 32-bit identifier an upgrade stamped into an interface, read from where its product keeps it;
// 0 without a driver, for a product that keeps none, or when the read fails.
uint32_t ReadUniqueId(UsbDriver* driver);
