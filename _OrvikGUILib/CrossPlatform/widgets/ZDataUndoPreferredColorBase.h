#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QMap>
#include <QUndoCommand>
#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataMeasurement;
}

// Base of the undo commands that change whether a measurement draws all its data sets in its
// preferred colour, and which colour that is. The first redo runs the measurement's own setters between
// two snapshots of its colouring; every later redo and undo replays one snapshot, which gives each data
// set back its own symbol exactly. It finds the measurement again by its EUID on each step; without one
// (null, or gone) it does nothing. Main thread only.
class ZDataUndoPreferredColorBase : public QUndoCommand
{
public:
    // A measurement's colouring: the flag, the preferred colour and, without the flag, each data set's
    // symbol by its EUID.
    struct ColorSnapshot
    {
        bool mUsesPreferredColor = false;
        QMap<QUuid, ZDataSymbol> mSymbols;
        int32_t mColor = 0;
    };

    ZDataUndoPreferredColorBase(
        const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor);

    const ColorSnapshot& GetBefore() const { return mBefore; }
    const ColorSnapshot& GetAfter() const { return mAfter; }
    bool IsFirstRedoPending() const { return mFirstRedo; }

    void redo() override;

protected:
    // The change of the first redo, between the two snapshots.
    virtual void ApplyChange(ZData::IDataMeasurement&) { }
    // Sets the use flag and the preferred colour, as the two colour-setting commands do.
    void SetUseAndColor(ZData::IDataMeasurement& measurement) const;
    ZData::IDataMeasurement* FindMeasurement() const;
    static void RestoreSnapshot(ZData::IDataMeasurement& measurement, const ColorSnapshot& snapshot);
    static ColorSnapshot TakeSnapshot(ZData::IDataMeasurement& measurement);

    QUuid mMeasurementEUID;
    int32_t mNewUse;
    int32_t mNewColor;
    bool mFirstRedo = true;
    ColorSnapshot mBefore;
    ColorSnapshot mAfter;
};
