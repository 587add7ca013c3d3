#include "framework/constants/NullUuid.h"

// QUuid's default constructor is constexpr: this is constant initialisation, done before any code runs.
const QUuid NullUuid {};
