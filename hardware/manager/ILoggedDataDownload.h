#pragma once

#include <QVector>

namespace Korvel {
class ISensor;

// The transfer of the data that devices logged on their own into the program: begun for a list of
// devices, asked until it ends. The devices deliver the samples through their measurements' streams.
// Main thread only.
class ILoggedDataDownload
{
public:
    enum Progress { Running = 0, Done = 1, Failed = 2 };

    virtual ~ILoggedDataDownload() = default;
    // False when the transfer cannot begin.
    virtual bool Begin(const QVector<ISensor*>& devices) = 0;
    virtual Progress Poll() = 0;
    // Abandons a transfer that is still running.
    virtual void Cancel() = 0;
};
} // namespace Korvel
