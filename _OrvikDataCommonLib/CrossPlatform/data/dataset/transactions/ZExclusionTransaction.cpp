/*
 * Writes a list of index runs as child elements and reads it back. Save takes the parent record's
 * element and adds one child per run in list order; Load takes the element Save added and keeps
 * that order. A bad entry costs only itself, so the result is not null but may be empty.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZExclusionTransaction.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"

#include <QDebug>
#include <QDomElement>

using namespace TransactionElementNames;

void ZExclusionTransaction::Save(QDomElement& recordElement) const
{
    QDomDocument document = recordElement.ownerDocument();
    QDomElement exclusion = document.createElement(ExclusionTransaction);
    for (const ZSelectionChangeRecord& entry : mEntries) {
        QDomElement child = document.createElement(ExclusionRecoveryRecord);
        child.setAttribute(RecoveryAction, entry.mKind);
        child.setAttribute(RecoveryBeginIndex, entry.mFirst);
        child.setAttribute(RecoveryEndIndex, entry.mLast);
        exclusion.appendChild(child);
    }
    recordElement.appendChild(exclusion);
}

std::unique_ptr<ZExclusionTransaction> ZExclusionTransaction::Load(const QDomElement& element)
{
    auto exclusion = std::make_unique<ZExclusionTransaction>();
    for (QDomElement child = element.firstChildElement(ExclusionRecoveryRecord); !child.isNull();
         child = child.nextSiblingElement(ExclusionRecoveryRecord)) {
        ZSelectionChangeRecord entry;
        // Missing or unreadable text both give 0 here, so the check below judges them as kind 0.
        entry.mKind = child.attribute(RecoveryAction, QStringLiteral("0")).toInt();
        if (entry.mKind != ZSelectionChangeRecord::Excluded
            && entry.mKind != ZSelectionChangeRecord::Included)
            continue;
        bool beginOk = false;
        bool endOk = false;
        entry.mFirst = child.attribute(RecoveryBeginIndex, QStringLiteral("0")).toUInt(&beginOk);
        entry.mLast = child.attribute(RecoveryEndIndex, QStringLiteral("0")).toUInt(&endOk);
        // A run of one index passes: 5 to 5 is kept, 5 to 4 is skipped. A missing index reads as 0
        // and counts as readable.
        if (!beginOk || !endOk || entry.mLast < entry.mFirst) {
            qDebug() << "ZExclusionTransaction::Load : unreadable entry skipped";
            continue;
        }
        exclusion->mEntries.append(entry);
    }
    return exclusion;
}
