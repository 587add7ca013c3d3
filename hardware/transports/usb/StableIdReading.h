#pragma once
#include <functional>

// Reads an identifier until the same value came three times in a row: 50 ms between readings, 100 ms
// after the first failed reading and 1000 ms after later ones, at most 10 readings; 0 when no value
// was stable. The pauses run on the time source (a test clock in tests). Used for the sensor ids of
// both interface families and the universal interface's rear-panel identifier.
int ReadStableId(const std::function<bool(int& id)>& readOnce);
// The same for a sensor id: readTwo fills the two bytes of one reading (little-endian) and is true
// only when both came.
int ReadStableSensorId(const std::function<bool(unsigned char* answer)>& readTwo);
