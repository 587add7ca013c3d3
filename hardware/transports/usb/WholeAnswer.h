#pragma once

// Whether an answer of fixed layout came whole (received == length); a short one is logged with the
// device's name and the request, and its bytes are not to be used.
bool IsWholeAnswer(const char* deviceName, int request, int received, int length);
