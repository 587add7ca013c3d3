/*
 * Compares measured data and shows the outcome in one message. CompareMeasurements resolves the
 * tokens through the repository and hands pairs of data sets to CompareDataSets, which walks their
 * rows and judges each pair of values with CompareDataValues. One report string is passed down and
 * appended to along the way, so its lines follow the order of the comparisons. A mismatch in one
 * pair does not stop the remaining pairs.
 */
#include "CrossPlatform/calculatorui/editors/DataSetComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// Needs a non-null data set; one without a measurement gives an empty name.
QString MeasurementNameOf(ZDataSet* dataSet)
{
    ZData::IDataMeasurement* measurement = dataSet->GetMeasurement();
    return measurement ? measurement->GetLongName() : QString();
}

// Sensor and time measurements give the data sets of one run the same id; the others are paired by run.
bool PairsRunsById(ZData::IDataMeasurement& measurement)
{
    const int32_t type = measurement.GetSourceType();
    return type == SourceTypeCodes::SensorMeasurement || type == SourceTypeCodes::TimeMeasurement;
}

} // namespace

// The unset tests come first so that two missing values count as equal instead of as unusable. The
// difference is written only when both values are usable; on the other returns the caller's
// variable keeps its old value.
int CompareDataValues(const ZDataValue& a, const ZDataValue& b, double epsilon, double& difference)
{
    if (a.IsUnset() && b.IsUnset())
        return 0;
    if (a.IsUnset() != b.IsUnset())
        return -1;
    if (!a.IsUsable() || !b.IsUsable())
        return -2;
    difference = std::fabs(a.GetValue() - b.GetValue());
    // The limit itself is a mismatch: with epsilon 0.5, the values 1.0 and 1.5 give -3, while 1.0
    // and 1.25 give 0. An epsilon of 0 therefore rejects even equal values.
    return epsilon <= difference ? -3 : 0;
}

bool CompareDataSets(ZDataSet* a, ZDataSet* b, double epsilon, QString& report)
{
    if (!a || !b)
        return false;
    // Comparing a data set with itself is treated as a caller's mistake and returns false,
    // although its values would agree.
    if (a == b) {
        report += QStringLiteral("Comparing the same data set (%1)! What's the point?\n")
                      .arg(MeasurementNameOf(a));
        return false;
    }
    report += QStringLiteral("Compare data sets %1 to %2:\n").arg(MeasurementNameOf(a), MeasurementNameOf(b));
    const uint32_t count = a->GetCount();
    // Rows are paired by index, so differing sizes end the comparison before a value is read.
    if (count != b->GetCount()) {
        report += QStringLiteral(" Found data set size mismatch (%1 vs. %2)\n").arg(count).arg(b->GetCount());
        return false;
    }
    int mismatches = 0;
    double largest = 0.0;
    double difference = 0.0;
    for (uint32_t row = 0; row < count; ++row) {
        ZDataValue first;
        ZDataValue second;
        a->GetValue(row, first);
        b->GetValue(row, second);
        if (CompareDataValues(first, second, epsilon, difference) != 0) {
            ++mismatches;
            largest = std::max(largest, difference);
        }
    }
    if (mismatches > 0) {
        report += QStringLiteral(" Found data set mismatch (%1 instances, largest diff = %2)\n")
                      .arg(mismatches)
                      .arg(largest);
        return false;
    }
    report += QStringLiteral(" Found data set match within epsilon = %1\n").arg(epsilon);
    return true;
}

bool CompareMeasurements(const ZDataToken& a, const ZDataToken& b, bool direct, double epsilon)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    bool matched = true;
    QString report;
    if (direct) {
        matched = repository
            && CompareDataSets(
                repository->GetDataSetOfToken(a), repository->GetDataSetOfToken(b), epsilon, report);
    } else {
        ZData::IDataMeasurement* first = repository ? repository->GetMeasurement(a.GetEUID()) : nullptr;
        ZData::IDataMeasurement* second = repository ? repository->GetMeasurement(b.GetEUID()) : nullptr;
        if (first && second && first != second) {
            report += QStringLiteral("Compare %1 to %2\n").arg(first->GetLongName(), second->GetLongName());
            const int32_t firstCount = first->CountDataSets(ZData::IDataMeasurement::SelectAll);
            const int32_t secondCount = second->CountDataSets(ZData::IDataMeasurement::SelectAll);
            // A differing count already decides the result, but the pairs are still compared so
            // that the report shows where the data differ.
            if (firstCount != secondCount) {
                report += QStringLiteral("Found data set count mismatch (%1 vs. %2)\n")
                              .arg(firstCount)
                              .arg(secondCount);
                matched = false;
            }
            // Pairing by id needs both measurements to be of the sensor or time kind. If one is
            // not, partners are found by data group and group number.
            const bool byId = PairsRunsById(*first) && PairsRunsById(*second);
            QList<ZDataSet*> dataSets;
            first->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            for (ZDataSet* dataSet : qAsConst(dataSets)) {
                ZDataSet* partner = byId
                    ? second->GetDataSet(dataSet->GetID())
                    : second->FindDataSet(dataSet->GetDataGroup(), int32_t(dataSet->GetDataGroupNumber()));
                // A data set without a partner makes the result false but adds no line of its own.
                // With runs 1 to 3 against 1 and 2, run 3 fails this way and the report shows the
                // count mismatch.
                if (!partner || !CompareDataSets(dataSet, partner, epsilon, report))
                    matched = false;
            }
        }
    }
    // The message is shown for a match as well as for a mismatch; only the title and the text
    // differ.
    ZAskRequest request;
    request.mId = QStringLiteral("DataSetComparison");
    request.mKind = ZAskKind::Information;
    request.mTitle = matched ? QStringLiteral("Found Match") : QStringLiteral("Found Mismatch!");
    request.mText = report;
    IUserAsker::Instance().Ask(request);
    return matched;
}
