#pragma once

#include <QVariant>
#include <cstdint>

// A request to add, remove or change the adapter of one rank in a bundle input's chain, and the
// answer when a bundle reports an adapter's settings. The meaning of the three parameters depends
// on the rank. A plain value.
class ZAdapterSetting
{
public:
    enum Action : int32_t {
        ActionNone = 0,
        ActionAdd = 1, // when absent
        ActionRemove = 2, // when present and removable
        ActionChange = 3, // when present
        ActionAddOrChange = 4
    };

    ZAdapterSetting() = default;
    ZAdapterSetting(int32_t action, int32_t rank, const QVariant& parameter1 = QVariant(),
        const QVariant& parameter2 = QVariant(), const QVariant& parameter3 = QVariant())
        : mAction(action)
        , mRank(rank)
        , mParameter1(parameter1)
        , mParameter2(parameter2)
        , mParameter3(parameter3)
    {
    }

    int32_t mAction = ActionNone;
    int32_t mRank = 0;
    int32_t mReserved = 0;
    QVariant mParameter1;
    QVariant mParameter2;
    QVariant mParameter3;
};
