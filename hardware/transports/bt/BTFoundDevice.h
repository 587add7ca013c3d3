#pragma once
#include <QString>

// One device of the classic Bluetooth inquiry.
struct BTFoundDevice
{
    QString mName;
    // It answered an inquiry, rather than being known only from the system's records of earlier ones.
    bool mAnswered = false;
};
