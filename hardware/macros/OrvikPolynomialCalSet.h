#pragma once
#include "hardware/macros/OrvikPolynomialCalRecord.h"

#include <QMap>

#include <array>
#include <cstdint>

class OrvikMeasurementMacro;
class QDomElement;

// The polynomial calibrations of one measurement, kept by its macro: named, dated records by id, of
// which one can be active. While one is, every value of the macro is corrected by the active polynomial
// at the current value of a reference measurement of the same sensor. Ids 0 to 3 are the four records
// stored in the sensor's own memory; records added without an id get ids from 10 up. Main thread.
class OrvikPolynomialCalSet
{
public:
    static constexpr int StoredCoefficients = 8;
    static constexpr int AppliedCoefficients = 7;
    static constexpr int32_t FirstFreeId = 10;
    // Records up to this id are not saved in the experiment.
    static constexpr int32_t LastUnsavedId = 4;

    OrvikPolynomialCalSet();

    // Inserts under id when it is free and not negative, else under the next free id from 10 up;
    // answers the id used.
    int32_t Add(const OrvikPolynomialCalRecord& record, int32_t id);
    // Inserts or replaces; true.
    bool Set(int32_t id, const OrvikPolynomialCalRecord& record);
    // False when there is none; removing the active record leaves its polynomial active.
    bool Remove(int32_t id);
    const OrvikPolynomialCalRecord* Find(int32_t id) const;
    OrvikPolynomialCalRecord* Find(int32_t id);
    OrvikPolynomialCalRecord& GetOrCreate(int32_t id);
    // Every record goes; no polynomial stays active.
    void Clear();
    // Makes the record's polynomial active, with unit factors from its units to the two measurements'.
    // False, with none active, for a missing record, missing macros or measurements, or units that do
    // not convert; false too (logged) for a record of more than 7 coefficients, which corrects nothing.
    bool Activate(int32_t id);
    // The value corrected by the active polynomial at the reference value; unchanged while none is
    // active or raw values are asked for.
    double Apply(double value, double reference) const;
    // The records above id 4 as "PolynomialCal" children, then the active id and the raw flag on the
    // element itself.
    void Save(QDomElement& element) const;
    // Reads the "PolynomialCal" children (numbers that do not read are 0) over the records kept, then
    // activates the saved active id.
    void Load(const QDomElement& element);

    QList<int32_t> GetIds() const { return mRecords.keys(); }
    int32_t GetActiveId() const { return mActiveId; }
    int32_t GetCoefficientCount() const { return mCoefficientCount; }
    bool GetUseRawValues() const { return mUseRawValues; }
    void SetUseRawValues(bool raw) { mUseRawValues = raw; }
    double GetDependentUnitFactor() const { return mDependentUnitFactor; }
    double GetIndependentUnitFactor() const { return mIndependentUnitFactor; }
    int32_t GetReferenceMeasurementId() const { return mReferenceMeasurementId; }
    void SetReferenceMeasurementId(int32_t id) { mReferenceMeasurementId = id; }
    OrvikMeasurementMacro* GetReferenceMacro() const { return mReferenceMacro; }
    void SetReferenceMacro(OrvikMeasurementMacro* macro) { mReferenceMacro = macro; }
    OrvikMeasurementMacro* GetOwnerMacro() const { return mOwnerMacro; }
    void SetOwnerMacro(OrvikMeasurementMacro* macro) { mOwnerMacro = macro; }

private:
    int32_t mNextId = FirstFreeId;
    int32_t mActiveId = 0;
    bool mUseRawValues = false;
    QMap<int32_t, OrvikPolynomialCalRecord> mRecords;
    int32_t mCoefficientCount = 0;
    std::array<double, StoredCoefficients> mCoefficients {};
    double mDependentUnitFactor = 1.0;
    double mIndependentUnitFactor = 1.0;
    int32_t mReferenceMeasurementId = 0;
    OrvikMeasurementMacro* mReferenceMacro = nullptr;
    OrvikMeasurementMacro* mOwnerMacro = nullptr;
};
