/*
 * Passes each read straight to the data set and replaces the answer when there is none. The
 * replacement depends on the kind of result: null for the info, zero for counts, NoIndex for
 * searches and NoDataConnection for calls that return a code. Derived views override the reads
 * they answer differently and inherit the rest, so an inherited read follows the data set's
 * current limits. The data set is not owned here, and SetDataSet(nullptr) turns a view into its
 * disconnected form.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetReadAccess.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

using namespace ZData;

IDataInfo* ZDataSetReadAccess::GetDataInfo()
{
    // Callers have to expect null, both before a data set is given and after it has gone.
    return mDataSet ? mDataSet->GetDataInfo() : nullptr;
}

uint32_t ZDataSetReadAccess::GetCount()
{
    return mDataSet ? mDataSet->GetCount() : 0;
}

uint32_t ZDataSetReadAccess::GetUsableCount()
{
    return mDataSet ? mDataSet->GetUsableCount() : 0;
}

void ZDataSetReadAccess::GetCounts(uint32_t& count, uint32_t& usable)
{
    // Zeroed before the test, since without a data set nothing else writes the two results.
    count = 0;
    usable = 0;
    if (mDataSet)
        mDataSet->GetCounts(count, usable);
}

uint32_t ZDataSetReadAccess::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return mDataSet ? mDataSet->GetDisplayValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return mDataSet ? mDataSet->GetDisplayValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // The count is passed by reference and stays untouched without a data set. A caller that asked
    // for 100 values still reads 100 after NoDataConnection, so the returned code has to be
    // checked before the count is used.
    return mDataSet ? mDataSet->GetValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    // The steps go to the data set along with the read. This bypasses the virtual GetValues, so a
    // view that overrides only GetValues would still get the data set's own block here.
    return mDataSet ? mDataSet->GetSteppedValues(first, count, out, steps) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    return mDataSet ? mDataSet->GetDisplayValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetLastDisplayValue(ZTextValue& out)
{
    return mDataSet ? mDataSet->GetLastDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetLastValue(ZDataValue& out)
{
    return mDataSet ? mDataSet->GetLastValue(out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetLastValidDisplayValue(ZTextValue& out)
{
    return mDataSet ? mDataSet->GetLastValidDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetLastValidValue(ZDataValue& out)
{
    return mDataSet ? mDataSet->GetLastValidValue(out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::MapValue(const ZDataValue& in, ZDataValue& out)
{
    return mDataSet ? mDataSet->MapValue(in, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetIndependentValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mDataSet ? mDataSet->GetIndependentValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetReadAccess::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    // Both flags are passed on unchanged; the data set applies the rounding and the range test.
    return mDataSet ? mDataSet->FindIndex(x, roundUp, mustBeInRange) : NoIndex;
}

uint32_t ZDataSetReadAccess::GetIndexOf(const ZDataValue& x)
{
    // An index result: code 8 would read as index 8.
    return mDataSet ? mDataSet->GetIndexOf(x) : NoIndex;
}

uint32_t ZDataSetReadAccess::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetRawIndependentValue(index, out) : NoDataConnection;
}
