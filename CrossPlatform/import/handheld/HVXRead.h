#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class HVXCompartment;

// The reads of the handheld importer: a record that is absent, of another type or damaged gives the
// fallback, and a failed read never blocks the compartment's later reads. Counts from the file are
// clamped to what the importer may create. Main thread.
namespace HVXRead {

// Records of type 2 or 3.
int32_t Int(HVXCompartment& compartment, uint16_t id, int32_t n = 1, int32_t fallback = 0);
// Records of type 6 or 5; false when the record cannot be read.
bool Int32(HVXCompartment& compartment, uint16_t id, int32_t& value, int32_t n = 1);
// A 16-bit value in a 4-byte field (type 4).
uint16_t Short(HVXCompartment& compartment, uint16_t id, int32_t n = 1);
bool Bool(HVXCompartment& compartment, uint16_t id, int32_t n = 1);
bool Double(HVXCompartment& compartment, uint16_t id, double& value, int32_t n = 1);
double DoubleOr(HVXCompartment& compartment, uint16_t id, double fallback = 0.0, int32_t n = 1);
bool Text(HVXCompartment& compartment, uint16_t id, QString& text, int32_t n = 1);
QString TextOr(HVXCompartment& compartment, uint16_t id, int32_t n = 1);
// An array of two doubles (type 17).
bool DoublePair(HVXCompartment& compartment, uint16_t id, double& first, double& second, int32_t n);
// Occurrences first, first + 1, ... (at most count) of DoublePair's record, in order through one read
// buffer; ends at the first that cannot be read. Answers the number of pairs given to sink.
int32_t DoublePairs(HVXCompartment& compartment, uint16_t id, int32_t first, int32_t count,
    const std::function<void(double, double)>& sink);
// All floats of an array record (type 21), at most maximum of them.
bool Floats(
    HVXCompartment& compartment, uint16_t id, uint32_t maximum, std::vector<float>& values, int32_t n);
// Child (id, n) of parent into child; false, with child left empty, when it cannot be opened.
bool Child(HVXCompartment& parent, uint16_t id, int32_t n, HVXCompartment& child);
// A count read from the file, limited to 0 ... bound; a clamp is logged with what.
int32_t Clamp(int32_t count, int32_t bound, const char* what);
// Clamp of a count of items that each are a record or compartment: a count the file cannot hold
// throws FileException, as a damaged file.
int32_t ClampItems(int32_t count, int32_t bound, const char* what);

} // namespace HVXRead
