#include "CrossPlatform/timers/TimerInput.h"

QString TimerInput::ToNameState() const
{
    // Joined, not filled in: a name may hold place markers of its own.
    return name + QLatin1Char(':') + QString::number(ChannelIdentity(channel)) + QLatin1Char(';')
        + QString::number(deviceId) + QLatin1Char('$') + (blocked ? QLatin1Char('B') : QLatin1Char('U'));
}

bool TimerInput::FromNameState(
    const QString& nameState, const QVector<Korvel::IInterfaceChannel*>& channels, TimerInput& input)
{
    const int dollar = nameState.lastIndexOf(QLatin1Char('$'));
    if (dollar < 0 || dollar == nameState.size() - 1)
        return false;
    const int semicolon = nameState.lastIndexOf(QLatin1Char(';'), dollar);
    if (semicolon <= 0)
        return false;
    const int colon = nameState.lastIndexOf(QLatin1Char(':'), semicolon);
    if (colon <= 0)
        return false;
    // Fields that do not read as numbers give 0, as the writer never writes them.
    const quint64 identity = nameState.mid(colon + 1, semicolon - colon - 1).toULongLong();
    TimerInput parsed;
    parsed.name = nameState.left(colon);
    parsed.channel = nullptr;
    for (Korvel::IInterfaceChannel* candidate : channels) {
        if (identity != 0 && ChannelIdentity(candidate) == identity) {
            parsed.channel = candidate;
            break;
        }
    }
    parsed.deviceId = nameState.mid(semicolon + 1, dollar - semicolon - 1).toInt();
    parsed.blocked = nameState.at(dollar + 1) == QLatin1Char('B');
    input = parsed;
    return true;
}

quint64 TimerInput::ChannelIdentity(const Korvel::IInterfaceChannel* channel)
{
    return static_cast<quint64>(reinterpret_cast<quintptr>(channel));
}
