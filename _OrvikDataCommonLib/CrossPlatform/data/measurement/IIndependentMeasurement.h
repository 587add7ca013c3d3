#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QUuid>

#include <cstdint>
#include <functional>

class ZDataToken;

namespace ZData {
// The face of a measurement that supplies the independent variable of other measurements' data: the
// time of a run, the date and time, the row index or the wavelength. The repository keeps one master
// of each kind; data bundles keep private followers. An association is named by a token: its EUID
// the followed source, its data-set id the followed data set (null: none in particular). The
// independent measurements implement it; the data model and the repository only call it.
// Main thread only.
class IIndependentMeasurement : public IDataMeasurement
{
public:
    static constexpr int32_t TimeKind = 1;
    static constexpr int32_t DateTimeKind = 2;
    static constexpr int32_t IndexKind = 3;
    static constexpr int32_t WavelengthKind = 4;

    ~IIndependentMeasurement() override = default;

    virtual int32_t GetIndependentKind() const = 0;
    virtual void AddAssociation(const ZDataToken& token) = 0;
    virtual void RemoveAssociation(const ZDataToken& token) = 0;
    virtual void ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId) = 0;
    // Hold and release the refreshing of the measurement's own data sets.
    virtual void SuspendUpdates() = 0;
    virtual void ResumeUpdates() = 0;
    // A follower made for the first rows of its runs only (an export's preview) fills each of its data
    // sets from at most this many rows of each followed one; no limit until set.
    virtual void LimitFilledRows(uint32_t rows) { (void)rows; }
    // Asked between the blocks of each fill whether it goes on (a long export lets its window answer
    // there); a fill told to stop is left as far as it came.
    virtual void WatchFills(std::function<bool()> watch) { (void)watch; }
    // While set the measurement follows none of its associations; a change resynchronises.
    virtual void SetUpdateOption(bool detached) = 0;
    virtual bool GetUpdateOption() const = 0;
    // The repository's prototype of a kind, as opposed to a bundle's follower.
    virtual bool IsMaster() const = 0;
    // Whether the current data set holds equally spaced values: its first segment an interval storage
    // and every further segment the same interval. False without a current data set.
    virtual bool HasEquallySpacedValues() { return false; }
};
} // namespace ZData
