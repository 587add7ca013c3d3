#include "CrossPlatform/import/records/RunParameterTable.h"

#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

namespace ImportHelper {

const QUuid RunParameterTable::TemplateRunId(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));

namespace {
struct BuiltIn
{
    const char* mId;
    int32_t mAttributes;
};
const BuiltIn BuiltIns[] = {
    { "{149d498d-e8f6-4fb8-87d9-b758b638fc99}", 256 },
    { "{220b6554-b900-48d4-af7c-c26c715b1d8a}", 0 },
    { "{41d3da07-5078-4629-9782-ff43029a85e3}", 256 },
    { "{6146dbbd-4655-4ef2-8e97-41077f540fc8}", 0 },
    { "{d40562c1-14e5-4e12-a093-f0bc8de69b67}", 256 },
    { "{ecbdf5bb-eb82-4582-8911-6c8a4dff66ad}", 256 },
    { "{fb92178f-ac57-4584-85f8-6811bc7dde57}", 256 },
};

// Whole seconds since 1970 UTC; an unset time is 0.
qint64 Seconds(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

void WriteDefinitionAttributes(const RunParameterDefinition& definition, QDomElement& element)
{
    element.setAttribute(QStringLiteral("RunParameterID"), definition.mId.toString());
    XmlWriteIntAttribute(element, QStringLiteral("RunParameterAttributes"), definition.mAttributes);
    element.setAttribute(QStringLiteral("RunParameterName"), definition.mName);
}
} // namespace

RunParameterTable::RunParameterTable()
{
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    for (int key = 0; key < 7; ++key) {
        RunParameterDefinition definition;
        definition.mId = QUuid(QLatin1String(BuiltIns[key].mId));
        definition.mAttributes = BuiltIns[key].mAttributes;
        if (parameters)
            parameters->GetParameterName(definition.mId, definition.mName);
        mDefinitions[key] = definition;
    }
}

void RunParameterTable::AddRun(const RunRecord& run)
{
    mRuns.push_back(run);
}

RunParameterDefinition& RunParameterTable::GetDefinition(int key)
{
    return mDefinitions[key];
}

bool RunParameterTable::FindRun(int32_t runNumber, RunRecord& run) const
{
    for (const RunRecord& held : mRuns) {
        if (held.mRunNumber == runNumber) {
            run = held;
            return true;
        }
    }
    return false;
}

int RunParameterTable::CollectRuns(bool numberedOnly, QList<RunRecord>& runs) const
{
    for (const RunRecord& held : mRuns)
        if (!numberedOnly || held.mNumbered)
            runs.append(held);
    return int(mRuns.size());
}

void RunParameterTable::WriteRunParameterDefinition(
    const RunParameterDefinition& definition, QDomNode& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("RunParameterDefinition"));
    parent.appendChild(element);
    WriteDefinitionAttributes(definition, element);
}

void RunParameterTable::WriteRunParameters(RunParameterTable& table, QDomNode& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement parameters = document.createElement(QStringLiteral("RunParameters"));
    parent.appendChild(parameters);
    QDomElement group = document.createElement(QStringLiteral("RunParameterGroup"));
    parameters.appendChild(group);
    for (const auto& definition : table.mDefinitions)
        WriteRunParameterDefinition(definition.second, group);
    for (const RunRecord& run : table.mRuns)
        table.WriteRunParameterSet(run, group);
    RunRecord templateRun;
    templateRun.mRunNumber = RunRecord::TemplateRunNumber;
    templateRun.mRunId = TemplateRunId;
    table.WriteRunParameterSet(templateRun, group);
}

void RunParameterTable::WriteRunParameterSet(const RunRecord& run, QDomElement& group)
{
    QDomDocument document = group.ownerDocument();
    QDomElement set = document.createElement(QStringLiteral("RunParameterSet"));
    group.appendChild(set);
    set.setAttribute(QStringLiteral("RunParameterID"), run.mRunId.toString());
    for (int key = 0; key < 7; ++key) {
        QDomElement value = document.createElement(QStringLiteral("ParameterValue"));
        set.appendChild(value);
        const auto found = mDefinitions.find(key);
        value.setAttribute(
            QStringLiteral("ID"), (found != mDefinitions.end() ? found->second.mId : QUuid()).toString());
        switch (key) {
        case 0:
            value.setAttribute(
                QStringLiteral("RecordingStartTime"), QString::number(Seconds(run.mStartTime)));
            break;
        case 1:
            XmlWriteUIntAttribute(value, QStringLiteral("RunNumber"), uint32_t(run.mRunNumber));
            break;
        case 2:
            value.setAttribute(QStringLiteral("RunStartTime"), QString::number(Seconds(run.mStartTime)));
            break;
        case 3:
            value.setAttribute(QStringLiteral("RunName"), run.mName);
            break;
        case 4:
            XmlWriteIntAttribute(value, QStringLiteral("SamplingMode"),
                run.mSamplingMode != 0 ? run.mSamplingMode : mDefaultSamplingMode);
            break;
        case 5:
            value.setAttribute(QStringLiteral("RunStopTime"), QString::number(Seconds(run.mStopTime)));
            break;
        default:
            if (run.mRunNumber == RunRecord::TemplateRunNumber)
                break;
            for (auto period = SamplePeriodTable::GetSamplePeriods().cbegin();
                 period != SamplePeriodTable::GetSamplePeriods().cend(); ++period) {
                QDomElement rate = document.createElement(QStringLiteral("SampleRates"));
                value.appendChild(rate);
                rate.setAttribute(QStringLiteral("SensorID"), period.key().toString());
                XmlWriteDoubleAttribute(
                    rate, QStringLiteral("Period"), run.mPeriod > 0.0 ? run.mPeriod : period.value());
            }
            break;
        }
    }
}

} // namespace ImportHelper
