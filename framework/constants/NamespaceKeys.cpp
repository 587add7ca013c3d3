#include "framework/constants/NamespaceKeys.h"

#include "framework/constants/HardwareNames.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/constants/VideoConstants.h"

namespace NamespaceKeys {
const QString TrialNamespace = QStringLiteral("Trial");
const QString CalculationNamespace = QStringLiteral("Calculation");
const QString CalcConstantNamespace = QStringLiteral("CalcConstant");
const QString ModelRangeNamespace = QStringLiteral("ModelRange");
const QString RunParameterNamespace = QStringLiteral("RunParameter");
const QString TrialParameterNamespace = QStringLiteral("TrialParameter");
const QString UserEnteredDataNamespace = QStringLiteral("UserEnteredData");
const QString TextEntryNamespace = QStringLiteral("TextEntry");
const QString HistogramSnapshotNamespace = QStringLiteral("HistogramSnapshot");
const QString SGFreqExpNamespace = QStringLiteral("SGFreqExp");
const QString SGPhaseExpNamespace = QStringLiteral("SGPhaseExp");
const QString SGDutyCycleExpNamespace = QStringLiteral("SGDutyCycleExp");
const QString SGAmplExpNamespace = QStringLiteral("SGAmplExp");
const QString SGDCVExpNamespace = QStringLiteral("SGDCVExp");
const QString SGSwitchExpNamespace = QStringLiteral("SGSwitchExp");
const QString CalibrationRunNamespace = QStringLiteral("CalibrationRun");
const QString SFThrustExpNamespace = QStringLiteral("SFThrustExp");
const QString GenSwitchExpNamespace = QStringLiteral("GenSwitchExp");
const QString SMPowerExpNamespace = QStringLiteral("SMPowerExp");
const QString FFTSnapshotNamespace = QStringLiteral("FFTSnapshot");
const QString ScopeSnapshotNamespace = QStringLiteral("ScopeSnapshot");

// Built on first use, after every constant it copies has its value.
const QVector<NamespaceKey>& NamespaceKeyTable()
{
    static const QVector<NamespaceKey> table = {
        { TrialNamespace, 10166 },
        { RunNamespaceName, 10164 },
        { CalculationNamespace, 10170 },
        { CalcConstantNamespace, 10171 },
        { ModelRangeNamespace, 10172 },
        { RunParameterNamespace, 10165 },
        { TrialParameterNamespace, 10167 },
        { WorkbookPageNamespace, 10168 },
        { UserEnteredDataNamespace, 10177 },
        { TextEntryNamespace, 10169 },
        { HistogramSnapshotNamespace, 10178 },
        { SGFreqExpNamespace, 10173 },
        { SGPhaseExpNamespace, 16075 },
        { SGDutyCycleExpNamespace, 13521 },
        { SGAmplExpNamespace, 10174 },
        { SGDCVExpNamespace, 10175 },
        { SGSwitchExpNamespace, 10176 },
        { TrackedObjectNamespace, 12946 },
        { CalibrationRunNamespace, 12787 },
        { SFThrustExpNamespace, 13140 },
        { GenSwitchExpNamespace, 13141 },
        { SMPowerExpNamespace, 13570 },
        { FFTSnapshotNamespace, 0 },
        { ScopeSnapshotNamespace, 0 },
    };
    return table;
}
}
