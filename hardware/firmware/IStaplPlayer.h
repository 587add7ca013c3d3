#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>

class CJAM;

// A STAPL (JESD71) interpreter that keeps its state in the context it is given and calls its two
// JTAG operations and services. The program has no interpreter of its own: one is registered with
// SetStaplPlayer, and without one the programmable-logic steps fail cleanly.
class IStaplPlayer
{
public:
    struct Result
    {
        // 0, or the player's error code 1 to 21.
        int mError = 0;
        long mErrorLine = 0;
        int mExitCode = 0;
    };

    virtual ~IStaplPlayer() = default;
    // 0 match, 4 no expected CRC in the program, 9 mismatch, anything else an error.
    virtual int CheckCrc(CJAM& context, quint16& expected, quint16& actual) = 0;
    // The program's NOTE fields, (key, text).
    virtual QList<QPair<QByteArray, QByteArray>> Notes(CJAM& context) = 0;
    virtual Result Execute(CJAM& context, const QByteArray& action, const QList<QByteArray>& initialisations,
        qint64 workspaceBytes)
        = 0;
};
