#pragma once

// The time on the grid of that interval (the nearest multiple, halves away from zero). A time that is
// not a number, an interval that is not a positive number, or a grid index beyond 2^53 (where doubles
// no longer hold whole numbers) leaves the time as it is, with a log line for the last.
double PutTimeOnGrid(double time, double interval);
