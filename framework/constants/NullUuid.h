#pragma once
#include <QUuid>

// The null identifier (all bits zero), returned where there is no identifier to give. Constant-
// initialised, so other constants may copy it before main in any order.
extern const QUuid NullUuid;
