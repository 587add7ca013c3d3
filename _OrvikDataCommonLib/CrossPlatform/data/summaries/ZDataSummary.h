#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataParameterRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryGroup.h"

#include <QString>

#include <memory>

class ZDataSet;
namespace Korvel {
class ISensor;
}
namespace ZData {
class IDataSource;
}

// The tree of the data that exists, built by the repository from a definition: each entry has a kind and
// the object it stands for. Sensors, wireless items, source owners, data sources and data sets are
// borrowed and valid only while the experiment is unchanged; parameter and group records are owned.
// Built and used on the main thread.
class ZDataSummary : public ZDataSummaryDefinition
{
public:
    enum Kind : int32_t {
        SensorKind = 2,
        WirelessItemKind = 5,
        SourceOwnerKind = 6,
        DataSourceKind = 11,
        DataSetKind = 12,
        ParameterKind = 13,
        FirstGroupKind = 14,
        LastGroupKind = 30
    };

    ZDataSummary() = default;
    explicit ZDataSummary(int32_t kind)
        : ZDataSummaryDefinition(kind)
    {
    }
    ~ZDataSummary() override;

    ZDataSummaryDefinition* Create(int32_t kind) override;
    ZDataSummaryDefinition* EntryAt(int index) const override;

    // Payloads, set by the builder; a payload of the wrong kind is refused (false). The text is what the
    // entry shows for the kinds that show the text of their object.
    bool SetSensor(Korvel::ISensor* sensor, const QString& text);
    bool SetWirelessItem(void* item, const QString& text);
    bool SetSourceOwner(void* owner, const QString& text);
    bool SetDataSource(ZData::IDataSource* source, const QString& text);
    bool SetDataSet(ZDataSet* dataSet, const QString& text);
    bool SetParameter(std::unique_ptr<ZDataParameterRecord> parameter);
    bool SetGroup(std::unique_ptr<ZDataSummaryGroup> group);

    Korvel::ISensor* GetSensor() const;
    void* GetWirelessItem() const;
    void* GetSourceOwner() const;
    ZData::IDataSource* GetDataSource() const;
    ZDataSet* GetDataSet() const;
    ZDataParameterRecord* GetParameter() const;
    ZDataSummaryGroup* GetGroup() const;

    QString GetDisplayText() const;
    QString Dump() const;

    static bool IsSensorSummaryKind(int32_t kind) { return kind >= 2 && kind <= 5; }
    static bool IsParameterSummaryKind(int32_t kind) { return kind == ParameterKind; }
    static bool IsGroupSummaryKind(int32_t kind) { return kind >= FirstGroupKind && kind <= LastGroupKind; }

private:
    bool SetBorrowed(bool kindFits, void* payload, const QString& text);
    void DumpChildren(const ZDataSummaryDefinition& node, int depth, QString& text) const;

    void* mPayload = nullptr;
    QString mObjectText;
    std::unique_ptr<ZDataParameterRecord> mParameter;
    std::unique_ptr<ZDataSummaryGroup> mGroup;
};
