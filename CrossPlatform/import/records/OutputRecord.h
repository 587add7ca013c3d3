#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace ImportHelper {

// A signal output of an older file's interface, named from the interface's channel in the catalog and
// limited by its output datasheet; written as an Output element of that channel. Kinds 0 to 4: the
// HL450's output, the RQ940's three outputs, the RQ620's output; any other kind has channel -1 and is
// never written. A copy shares the datasheet with the original. Main thread.
class OutputRecord
{
public:
    explicit OutputRecord(int32_t kind);

    int32_t mChannelIndex = -1;
    QUuid mEuid;
    QDomDocument mDatasheetDocument;
    QDomElement mDatasheet;
    QString mOutputName;
    int32_t mWaveType = 1;
    double mFrequency = 1000.0;
    double mScale = 1.0;
    double mDCVoltage = 1.0;
    double mDCLimit = 5.0;
};

// The "Default" of an output datasheet's first "VoltageLimit" child, else its "Min", else 0.
double ReadVoltageLimitDefault(const QDomElement& datasheet);

} // namespace ImportHelper
