/*
 * Fills the entries of a summary tree and reads them back, with the entry's kind deciding which
 * payload it takes. Borrowed objects share one untyped pointer, so setters and getters test the
 * kind before touching it; the owned parameter and group records have pointers of their own. The
 * display text comes from the text stored with the payload or from the group's name, and Dump
 * prints it for the tree below an entry.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"

#include <QDebug>

namespace {
// Kinds whose entry shows the text of its object, and group kinds that show the group's name.
bool ShowsObjectText(int32_t kind)
{
    // Kinds 3 and 4 are left out: SetSensor accepts and stores their text, but GetDisplayText
    // answers an empty string.
    return kind == 2 || kind == 5 || kind == 6 || kind == 11 || kind == 12;
}

bool ShowsGroupName(int32_t kind)
{
    // Group kinds outside this list, such as 14, 16 or 30, can hold a group but show no name.
    switch (kind) {
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 24:
    case 29:
        return true;
    default:
        return false;
    }
}
} // namespace

ZDataSummary::~ZDataSummary() = default;

// Makes summary entries where the base makes plain definitions, which EntryAt and GetEntry would
// answer as null. This entry owns the new child through Append.
ZDataSummaryDefinition* ZDataSummary::Create(int32_t kind)
{
    if (!IsValidKind(kind))
        return nullptr;
    auto* child = new ZDataSummary(kind);
    Append(child);
    return child;
}

ZDataSummaryDefinition* ZDataSummary::EntryAt(int index) const
{
    return dynamic_cast<ZDataSummary*>(ZDataSummaryDefinition::EntryAt(index));
}

// A refusal keeps the earlier payload and text. SetParameter and SetGroup pass false to get the
// same log line.
bool ZDataSummary::SetBorrowed(bool kindFits, void* payload, const QString& text)
{
    if (!kindFits) {
        qDebug() << "ZDataSummary::SetPayload : a payload of another kind for an entry of kind" << GetKind();
        return false;
    }
    mPayload = payload;
    mObjectText = text;
    return true;
}

bool ZDataSummary::SetSensor(Korvel::ISensor* sensor, const QString& text)
{
    return SetBorrowed(IsSensorSummaryKind(GetKind()), sensor, text);
}

bool ZDataSummary::SetWirelessItem(void* item, const QString& text)
{
    return SetBorrowed(GetKind() == WirelessItemKind, item, text);
}

bool ZDataSummary::SetSourceOwner(void* owner, const QString& text)
{
    return SetBorrowed(GetKind() == SourceOwnerKind, owner, text);
}

bool ZDataSummary::SetDataSource(ZData::IDataSource* source, const QString& text)
{
    return SetBorrowed(GetKind() == DataSourceKind, source, text);
}

bool ZDataSummary::SetDataSet(ZDataSet* dataSet, const QString& text)
{
    return SetBorrowed(GetKind() == DataSetKind, dataSet, text);
}

// The record comes by value, so a refused one is destroyed on return; a null one is accepted and
// empties the entry.
bool ZDataSummary::SetParameter(std::unique_ptr<ZDataParameterRecord> parameter)
{
    if (!IsParameterSummaryKind(GetKind()))
        return SetBorrowed(false, nullptr, QString());
    mParameter = std::move(parameter);
    return true;
}

bool ZDataSummary::SetGroup(std::unique_ptr<ZDataSummaryGroup> group)
{
    if (!IsGroupSummaryKind(GetKind()))
        return SetBorrowed(false, nullptr, QString());
    mGroup = std::move(group);
    return true;
}

Korvel::ISensor* ZDataSummary::GetSensor() const
{
    return IsSensorSummaryKind(GetKind()) ? static_cast<Korvel::ISensor*>(mPayload) : nullptr;
}

void* ZDataSummary::GetWirelessItem() const
{
    return GetKind() == WirelessItemKind ? mPayload : nullptr;
}

void* ZDataSummary::GetSourceOwner() const
{
    return GetKind() == SourceOwnerKind ? mPayload : nullptr;
}

ZData::IDataSource* ZDataSummary::GetDataSource() const
{
    // The pointer was stored as this same type, which makes the cast back from void* valid.
    return GetKind() == DataSourceKind ? static_cast<ZData::IDataSource*>(mPayload) : nullptr;
}

ZDataSet* ZDataSummary::GetDataSet() const
{
    return GetKind() == DataSetKind ? static_cast<ZDataSet*>(mPayload) : nullptr;
}

ZDataParameterRecord* ZDataSummary::GetParameter() const
{
    return IsParameterSummaryKind(GetKind()) ? mParameter.get() : nullptr;
}

ZDataSummaryGroup* ZDataSummary::GetGroup() const
{
    return IsGroupSummaryKind(GetKind()) ? mGroup.get() : nullptr;
}

QString ZDataSummary::GetDisplayText() const
{
    if (ShowsObjectText(GetKind()))
        return mObjectText;
    if (ShowsGroupName(GetKind()) && mGroup)
        return mGroup->mName;
    return QString();
}

// Writes one line per descendant, indented by depth, without the starting node: a child S with its
// own child A gives "S", then " A".
void ZDataSummary::DumpChildren(const ZDataSummaryDefinition& node, int depth, QString& text) const
{
    for (int i = 0; i < node.GetCount(); ++i) {
        // The qualified call bypasses the virtual EntryAt, which answers null for a plain
        // definition; child is therefore never null here.
        const ZDataSummaryDefinition* child = node.ZDataSummaryDefinition::EntryAt(i);
        const auto* entry = dynamic_cast<const ZDataSummary*>(child);
        text += QString(depth, QLatin1Char(' '));
        if (entry)
            text += entry->GetDisplayText();
        text += QLatin1Char('\n');
        DumpChildren(*child, depth + 1, text);
    }
}

QString ZDataSummary::Dump() const
{
    QString text;
    DumpChildren(*this, 0, text);
    return text;
}
