/*
 * Writes the scopes and selection sets to an XML element and reads them back. Saving makes a flat
 * list: the scope elements first, then one element per set with its own id, its scope's id, its
 * key and its selections. Loading goes through the scopes before the sets, because a set is
 * accepted only when its scope is registered. An unusable element is logged and skipped, and the
 * rest still load.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"

#include <QDebug>
#include <QDomElement>

// Stands on the parent element, on each scope and on each set. Together with the other three names
// it is the saved format: change one and Load misses what existing files hold under it.
const QString ZSelectionManager::ScopeIdKey = QStringLiteral("SelectionScopeID");
const QString ZSelectionManager::ScopeElement = QStringLiteral("SelectionScope");
const QString ZSelectionManager::SetElement = QStringLiteral("SelectionSet");
const QString ZSelectionManager::SetIdKey = QStringLiteral("SelectionSetID");

namespace {
// A braced identifier; null for a missing or malformed one.
QUuid SavedId(const QDomElement& element, const QString& key)
{
    return QUuid(element.attribute(key));
}
} // namespace

void ZSelectionManager::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    std::lock_guard<std::mutex> lock(mMutex);
    // The map is ordered by id, so the last scope is the one with the greatest id, not the newest.
    for (const auto& scope : mScopes) {
        // Overwritten for each scope: the last one's stays, as older readers expect.
        element.setAttribute(ScopeIdKey, scope.first.toString());
        QDomElement child = document.createElement(ScopeElement);
        child.setAttribute(ScopeIdKey, scope.first.toString());
        element.appendChild(child);
    }
    for (const auto& entry : mEntries) {
        ZSelectionSet* set = entry.second.mSet.get();
        // An id filed without a set has nothing to save, and LoadSet would refuse a set whose
        // scope is not there.
        if (!set || !GetScopeLocked(entry.second.mScopeID))
            continue;
        QDomElement child = document.createElement(SetElement);
        child.setAttribute(SetIdKey, entry.first.toString());
        child.setAttribute(ScopeIdKey, entry.second.mScopeID.toString());
        ZSelectionSetKey key = entry.second.mKey;
        key.Save(child);
        set->Save(child);
        element.appendChild(child);
    }
}

void ZSelectionManager::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    for (QDomElement child = element.firstChildElement(ScopeElement); !child.isNull();
         child = child.nextSiblingElement(ScopeElement)) {
        const QUuid scopeId = SavedId(child, ScopeIdKey);
        if (scopeId.isNull()) {
            qWarning().noquote() << QStringLiteral(
                "ZSelectionManager::Load : a selection scope without a usable id (\"%1\") is skipped")
                                        .arg(child.attribute(ScopeIdKey).left(64));
            continue;
        }
        CreateScope(scopeId);
    }
    for (QDomElement child = element.firstChildElement(SetElement); !child.isNull();
         child = child.nextSiblingElement(SetElement))
        LoadSet(child);
}

void ZSelectionManager::LoadSet(QDomElement& element)
{
    const QUuid setId = SavedId(element, SetIdKey);
    const QUuid scopeId = SavedId(element, ScopeIdKey);
    bool taken = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Looked up in a lock of its own, because HasScope below reads what the same mutex guards
        // and a std::mutex cannot be locked twice by one thread.
        taken = mEntries.count(setId) > 0;
    }
    const char* fault = nullptr;
    if (setId.isNull())
        fault = "has no usable id";
    else if (!HasScope(scopeId))
        fault = "names no selection scope of the experiment";
    else if (taken)
        fault = "has the id of another selection";
    if (fault) {
        // Both texts go in through one call of arg, so a "%2" within the file's id is not mistaken
        // for the second place.
        qWarning().noquote() << QStringLiteral(
            "ZSelectionManager::Load : the selection set \"%1\" %2; it is skipped")
                                    .arg(element.attribute(SetIdKey).left(64), QLatin1String(fault));
        return;
    }
    ZSelectionSetKey key;
    key.Load(element);
    // Filled before it is filed, so that a reader on another thread cannot find it half loaded.
    auto set = std::make_shared<ZSelectionSet>(key);
    set->Load(element);
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries[setId] = ZSelectionEntry { scopeId, key, set };
}
