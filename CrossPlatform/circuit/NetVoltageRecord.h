#pragma once
#include <QUuid>
#include <QVector>

// The transient voltage samples of one net, made when the netlist registers the net.
struct NetVoltageRecord
{
    QVector<double> mValues;
    // The connector that registered the net.
    QUuid mConnectorUid;
    int mNet = -1;
    bool mSignChanged = false;
};
