#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QString>
#include <QStringList>
#include <QUuid>

inline QString DumpedId(const QUuid& id)
{
    return id.isNull() ? QStringLiteral("null") : id.toString();
}

// Every setting the saved form carries, read through the bundle's and the inputs' getters; the
// bundle's private time source is named as such, since each bundle has its own.
inline QString SettingsDump(ZDataBundle& bundle)
{
    QStringList lines;
    lines << QStringLiteral("alignment %1 generic %2 burst %3 tracking %4")
                 .arg(bundle.GetAlignmentMode())
                 .arg(bundle.GetGenericTokenMode())
                 .arg(bundle.GetBurstMode())
                 .arg(bundle.GetAllInputTrackingMode());
    ZData::IDataSource* privateTime = bundle.GetIndependentSource(ZData::IIndependentMeasurement::TimeKind);
    for (int index = 0; index < bundle.GetInputCount(); ++index) {
        ZDataInput& input = *bundle.GetInputAt(index);
        ZData::IDataSource* source = input.GetDataSource();
        const QString sourceText = !source ? QStringLiteral("none")
            : source == privateTime        ? QStringLiteral("private time")
                                           : DumpedId(source->GetEUID());
        const ZNumberFormatter format = input.GetNumberFormatter();
        QString errors;
        if (input.GetAccuracyType() == ZDataInput::ErrorDataAccuracy) {
            for (int side : { ZDataInput::MinimumSide, ZDataInput::MaximumSide }) {
                const ZDataToken token = input.GetErrorSource(side);
                errors += QStringLiteral(" %1/%2").arg(
                    DumpedId(token.GetEUID()), DumpedId(token.GetDataSetID()));
            }
        } else {
            errors = QStringLiteral(" %1 %2")
                         .arg(input.GetAccuracy(ZDataInput::MinimumSide))
                         .arg(input.GetAccuracy(ZDataInput::MaximumSide));
        }
        QStringList adapters;
        for (ZDataAdapter* adapter = input.GetUpstream(); adapter; adapter = adapter->GetUpstream()) {
            QString text = QStringLiteral("%1@%2").arg(adapter->GetAdapterType()).arg(adapter->GetRank());
            if (auto* offset = dynamic_cast<ZAdapterOffset*>(adapter))
                text += QStringLiteral("+%1").arg(offset->GetOffset());
            adapters << text;
        }
        lines << QStringLiteral(
            "input %1 source %2 run %3 tracking %4 unit %5 format %6 %7/%8 accuracy %9%10 "
            "global %11 adapters %12")
                     .arg(index)
                     .arg(sourceText, DumpedId(input.GetDataSetID()))
                     .arg(input.GetTrackingMode())
                     .arg(input.GetUnit())
                     .arg(int(input.IsUsingDefaultNumberFormat()))
                     .arg(format.GetOutputFormatMode())
                     .arg(format.GetDigits())
                     .arg(input.GetAccuracyType())
                     .arg(errors)
                     .arg(int(input.IsUsingGlobalDefaultAccuracy()))
                     .arg(adapters.join(','));
    }
    return lines.join('\n');
}
