#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

namespace Korvel {
class IInterface;

// Query of the Bluetooth LE hardware matcher: which of the candidates stands for the saved device?
// mChoice is preset to -1 (no choice); a subscriber sets the index of the chosen candidate.
class InterfaceMatchQueryEventArgs
{
public:
    static constexpr int32_t NoChoice = -1;

    InterfaceMatchQueryEventArgs() = default;
    InterfaceMatchQueryEventArgs(int32_t interfaceType, int32_t subtype, const QString& name,
        const QVector<IInterface*>& candidates, int32_t value)
        : mInterfaceType(interfaceType)
        , mSubtype(subtype)
        , mName(name)
        , mCandidates(candidates)
        , mValue(value)
        , mChoice(NoChoice)
    {
    }

    int32_t mInterfaceType = 0;
    int32_t mSubtype = 0;
    QString mName;
    QVector<IInterface*> mCandidates;
    int32_t mValue = 0;
    int32_t mChoice = 0;
};
} // namespace Korvel
