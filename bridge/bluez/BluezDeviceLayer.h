#pragma once
#include "bridge/device/BleDeviceLayer.h"

// The bridge program's device layer: BlueZ through Qt Bluetooth, on one Bluetooth thread that the
// source and the links share.
BleDeviceLayer MakeBluezDeviceLayer();
