#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionRecord.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"

#include <QDebug>
#include <QDomElement>

using namespace TransactionElementNames;

ZDataTransactionRecord::ZDataTransactionRecord(
    const QUuid& id, std::unique_ptr<ZDeletionTransaction> deletion)
    : mKind(Deletion)
    , mID(id)
    , mDeletion(std::move(deletion))
{
}

ZDataTransactionRecord::ZDataTransactionRecord(
    const QUuid& id, std::unique_ptr<ZExclusionTransaction> exclusion)
    : mKind(Exclusion)
    , mID(id)
    , mExclusion(std::move(exclusion))
{
}

ZDataTransactionRecord::ZDataTransactionRecord(const QUuid& id, std::unique_ptr<ZOffsetTransaction> offset)
    : mKind(Offset)
    , mID(id)
    , mOffset(std::move(offset))
{
}

void ZDataTransactionRecord::Save(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(TransactionRecord);
    element.setAttribute(TransactionRecordType, mKind);
    element.setAttribute(TransactionRecordID, mID.toString(QUuid::WithBraces));
    if (mDeletion)
        mDeletion->Save(element);
    else if (mExclusion)
        mExclusion->Save(element);
    else if (mOffset)
        mOffset->Save(element);
    parent.appendChild(element);
}

std::unique_ptr<ZDataTransactionRecord> ZDataTransactionRecord::Load(const QDomElement& element)
{
    bool ok = false;
    const int kind = element.attribute(TransactionRecordType, QStringLiteral("0")).toInt(&ok);
    // A malformed text gives the null identifier.
    const QUuid id(element.attribute(TransactionRecordID));
    if (!ok) {
        qDebug() << "ZDataTransactionRecord::Load : unreadable record type, record skipped";
        return nullptr;
    }
    switch (kind) {
    case Deletion: {
        const QDomElement child = element.firstChildElement(DeletionTransaction);
        auto deletion = child.isNull() ? nullptr : ZDeletionTransaction::Load(child);
        if (!deletion)
            break;
        return std::make_unique<ZDataTransactionRecord>(id, std::move(deletion));
    }
    case Exclusion: {
        const QDomElement child = element.firstChildElement(ExclusionTransaction);
        if (child.isNull())
            break;
        return std::make_unique<ZDataTransactionRecord>(id, ZExclusionTransaction::Load(child));
    }
    case Offset: {
        const QDomElement child = element.firstChildElement(OffsetTransaction);
        auto offset = child.isNull() ? nullptr : ZOffsetTransaction::Load(child);
        if (!offset)
            break;
        return std::make_unique<ZDataTransactionRecord>(id, std::move(offset));
    }
    default:
        break;
    }
    qDebug() << "ZDataTransactionRecord::Load : no record made from a record of type" << kind;
    return nullptr;
}
