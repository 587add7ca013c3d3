#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the code in its scope under a time zone of its own, so that tests of local times never pass
// by the accident of a machine set to UTC. The default lies 5.5 hours east of UTC, without daylight
// saving, and so tells local from UTC times and whole from half hours.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray& zone = QByteArrayLiteral("XST-5:30"))
        : mHadZone(qEnvironmentVariableIsSet("TZ"))
        , mPrevious(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (mHadZone)
            qputenv("TZ", mPrevious);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool mHadZone;
    QByteArray mPrevious;
};
