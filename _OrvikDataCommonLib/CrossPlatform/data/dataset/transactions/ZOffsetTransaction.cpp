/*
 * Stores an offset as a single attribute whose name tells the side it belongs to. Load picks the
 * side by the attribute present, the dependent one first, and returns null when neither is there
 * or the text is no number.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZOffsetTransaction.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"

#include <QDebug>
#include <QDomElement>

using namespace TransactionElementNames;

void ZOffsetTransaction::Save(QDomElement& recordElement) const
{
    QDomElement offset = recordElement.ownerDocument().createElement(OffsetTransaction);
    // Seventeen significant digits bring a finite double back exactly; the default six would turn
    // 0.123456789 into 0.123457.
    offset.setAttribute(mDependent ? CurrentDependentDataOffset : CurrentIndependentDataOffset,
        QString::number(mOffset, 'g', 17));
    recordElement.appendChild(offset);
}

std::unique_ptr<ZOffsetTransaction> ZOffsetTransaction::Load(const QDomElement& element)
{
    const bool dependent = element.hasAttribute(CurrentDependentDataOffset);
    if (!dependent && !element.hasAttribute(CurrentIndependentDataOffset))
        return nullptr;
    bool ok = false;
    const double offset
        = element.attribute(dependent ? CurrentDependentDataOffset : CurrentIndependentDataOffset)
              .toDouble(&ok);
    if (!ok) {
        qDebug() << "ZOffsetTransaction::Load : unreadable offset, no record";
        return nullptr;
    }
    return std::make_unique<ZOffsetTransaction>(dependent, offset);
}
