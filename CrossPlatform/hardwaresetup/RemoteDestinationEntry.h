#pragma once
#include <QMetaType>
#include <QObject>
#include <QString>

// Where harvested logged data go.
class DestinationType
{
    Q_GADGET

public:
    enum Enum { CurrentExperiment = 0, OpenFile = 1, QuickStart = 2 };
    Q_ENUM(Enum)
};
Q_DECLARE_METATYPE(DestinationType::Enum)

// One destination of the list, or the choice made from it (with the erase choice).
struct RemoteDestinationEntry
{
    DestinationType::Enum mType = DestinationType::CurrentExperiment;
    bool mEraseLoggedData = false;
    QString mText;
    // The experiment file of a quick start; empty otherwise.
    QString mPath;
};
