// The selection manager's element of an experiment: the bytes are the "SelectionManager" element, read
// through the bounded document reader into a new manager, saved and loaded back into another one, whose
// save must be the same; every loaded set is then asked, cut by a deletion of rows, restored and
// removed. Each input starts and ends without a manager.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
QDomDocument Saved(ZSelectionManager& manager)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("SelectionManager"));
    document.appendChild(root);
    manager.Save(root);
    return document;
}

void Load(ZSelectionManager& manager, QDomDocument& document)
{
    QDomElement root = document.documentElement();
    manager.Load(root);
}

// Every set the manager holds, with the ids it is filed under.
QList<QUuid> SetIds(const QDomDocument& saved)
{
    QList<QUuid> ids;
    const QDomNodeList sets = saved.documentElement().elementsByTagName(ZSelectionManager::SetElement);
    for (int i = 0; i < sets.size(); ++i)
        ids << QUuid(sets.at(i).toElement().attribute(ZSelectionManager::SetIdKey));
    return ids;
}

void UseSets(ZSelectionManager& manager, const QList<QUuid>& ids)
{
    QVector<ZDataValue> block(64, ZDataValue::MakeSet(1.0));
    for (const QUuid& id : ids) {
        ZSelectionSet* set = manager.FindSet(id);
        if (!set)
            __builtin_trap();
        QList<ZSelection> selections;
        set->GetSelections(selections);
        for (const ZSelection& selection : qAsConst(selections)) {
            set->IsIndexRangeSelected(selection.mLowerIndex, selection.mUpperIndex);
            set->IsValueSelected(selection.mUpperIndex, ZDataValue::MakeSet(0.5));
            set->ContainsEqualSelection(selection);
            manager.UpdateSelection(selection, true, true, ZSelectionSummary());
        }
        set->MarkSelectedPoints(0, block, false);
        manager.MarkSelectedPoints(
            set->GetKey().mDataToken, manager.GetScopeIdOf(id), 0x7FFFFFC0u, block, true);
        QUuid record;
        manager.AdjustForDeletedRange(record, manager.GetScopeIdOf(id), 3, 40, id);
        manager.RestoreDeletedRange(record);
    }
    for (const QUuid& id : ids)
        manager.RemoveSelection(id);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document))
        return 0;
    ZSelectionManager::DestroyInstance();
    ZSelectionManager& first = ZSelectionManager::Instance();
    Load(first, document);
    QDomDocument saved = Saved(first);
    ZSelectionManager::DestroyInstance();
    // What was kept reads back whole: a second manager saves the same.
    ZSelectionManager& second = ZSelectionManager::Instance();
    Load(second, saved);
    if (!SameElement(saved.documentElement(), Saved(second).documentElement()))
        __builtin_trap();
    UseSets(second, SetIds(saved));
    ZSelectionManager::DestroyInstance();
    return 0;
}
