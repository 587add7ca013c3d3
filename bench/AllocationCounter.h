#pragma once

// Counts the program's heap allocations, so that a benchmark can report how many its loop makes. Every
// allocation goes through malloc, calloc or realloc (operator new and Qt's containers too). Sanitizer
// builds keep their own allocator and count nothing.
long long AllocationCount();
