// KeptSourceEntries: copies of what the repository section holds that this program does not read.
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceElementNames.h"

#include <QDomNamedNodeMap>

#include <QSet>
#include <algorithm>

KeptSourceEntries::KeptSourceEntries() = default;

void KeptSourceEntries::Clear()
{
    mEntries.clear();
    mKeys.clear();
    mDocument = QDomDocument();
}

void KeptSourceEntries::KeepEntry(const QDomElement& entry, const QUuid& after)
{
    mEntries.append({ mDocument.importNode(entry, true).toElement(), after, false });
}

bool KeptSourceEntries::HoldsEntry(const QUuid& euid) const
{
    return !euid.isNull() && std::any_of(mEntries.cbegin(), mEntries.cend(), [&euid](const Entry& entry) {
        return QUuid(entry.mElement.attribute(DataSourceElementNames::EUID)) == euid;
    });
}

void KeptSourceEntries::KeepKeys(const QUuid& euid, const QDomElement& entry)
{
    if (!euid.isNull())
        mKeys.insert(euid, mDocument.importNode(entry, true).toElement());
}

void KeptSourceEntries::ForgetKeys(const QUuid& euid)
{
    mKeys.remove(euid);
}

void KeptSourceEntries::WriteEntriesAfter(const QUuid& after, QDomElement& section)
{
    QDomDocument target = section.ownerDocument();
    for (Entry& entry : mEntries) {
        if (entry.mWritten || entry.mAfter != after)
            continue;
        section.appendChild(target.importNode(entry.mElement, true));
        entry.mWritten = true;
    }
}

void KeptSourceEntries::WriteRemainingEntries(QDomElement& section)
{
    QDomDocument target = section.ownerDocument();
    for (Entry& entry : mEntries) {
        if (!entry.mWritten)
            section.appendChild(target.importNode(entry.mElement, true));
        entry.mWritten = false;
    }
}

void KeptSourceEntries::CompleteEntry(const QUuid& euid, QDomElement& written) const
{
    const auto found = mKeys.constFind(euid);
    if (found == mKeys.cend())
        return;
    const QDomElement& kept = found.value();
    const QDomNamedNodeMap attributes = kept.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (!written.hasAttribute(attribute.name()))
            written.setAttribute(attribute.name(), attribute.value());
    }
    QSet<QString> writtenNames;
    for (QDomElement child = written.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        writtenNames.insert(child.tagName());
    QDomDocument target = written.ownerDocument();
    for (QDomElement child = kept.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!writtenNames.contains(child.tagName()))
            written.appendChild(target.importNode(child, true));
    }
}
