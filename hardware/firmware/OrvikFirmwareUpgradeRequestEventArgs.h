#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>
#include <QVector>

// The firmware manager's question before it upgrades an interface: which parts of its firmware would
// change, from which version to which. Force asks even when nothing is older; handlers set the answer.
class OrvikFirmwareUpgradeRequestEventArgs : public ZEventArgs
{
public:
    struct Component
    {
        QString mName;
        int mInstalledMajor = 0;
        int mInstalledMinor = 0;
        // 0.0 when the part has no firmware yet to replace.
        int mNewMajor = 0;
        int mNewMinor = 0;
    };

    QString mInterfaceId;
    QVector<Component> mComponents;
    bool mForce = false;
    bool mAnswer = false;
};
