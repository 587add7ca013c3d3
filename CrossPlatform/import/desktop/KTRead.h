#pragma once
#include <QString>

#include <cstdint>
#include <memory>

class Compartment;

// The reads of the older desktop importer: a record that is absent, of another type or damaged gives
// the fallback, and a failed read never blocks the compartment's later reads. Counts from the file are
// clamped to what the importer may create. Main thread.
namespace KTRead {

bool Int(Compartment& compartment, uint16_t id, int32_t& value, int32_t n = 1);
int32_t IntOr(Compartment& compartment, uint16_t id, int32_t fallback = 0, int32_t n = 1);
bool Short(Compartment& compartment, uint16_t id, int16_t& value, int32_t n = 1);
bool Double(Compartment& compartment, uint16_t id, double& value, int32_t n = 1);
double DoubleOr(Compartment& compartment, uint16_t id, double fallback = 0.0, int32_t n = 1);
bool Bool(Compartment& compartment, uint16_t id, bool fallback = false, int32_t n = 1);
// Wide or 8-bit text, cut to maximum characters (0: whole).
bool Text(Compartment& compartment, uint16_t id, QString& text, int32_t n = 1, int32_t maximum = 0);
QString TextOr(Compartment& compartment, uint16_t id, int32_t n = 1, int32_t maximum = 0);
// Exactly count doubles of an array record.
bool Doubles(Compartment& compartment, uint16_t id, uint32_t count, double* values, int32_t n = 1);
// Child (id, n); null when it cannot be opened.
std::unique_ptr<Compartment> Child(Compartment& parent, uint16_t id, int32_t n = 1);
// Clears a status that would block the compartment's later reads.
void Clear(Compartment& compartment);
// A count read from the file, limited to 0 ... bound; a clamp is logged with what.
int32_t Clamp(int32_t count, int32_t bound, const char* what);

} // namespace KTRead
