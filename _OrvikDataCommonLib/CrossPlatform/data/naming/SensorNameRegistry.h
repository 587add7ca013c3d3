#pragma once

#include <QString>
#include <QStringList>

// The sensor names in use across all connected interfaces, compared exactly. Created on first use and
// kept until the process ends. Main thread only; no lock.
class SensorNameRegistry
{
public:
    static SensorNameRegistry& Instance();

    void Add(const QString& name);
    void Remove(const QString& name);
    bool Contains(const QString& name) const;
    void Clear();

private:
    SensorNameRegistry() = default;

    QStringList mNames;
};
