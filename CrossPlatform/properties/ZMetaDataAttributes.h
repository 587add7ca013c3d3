#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The attributes of one property's metadata text, read in one parse, so that a view reading several
// of them pays for one parse per pass: the root's child elements in document order with their texts
// (categories with their separator restored), and the signal and slot pairs. A plain value; main thread.
class ZMetaDataAttributes
{
public:
    // Empty for text that does not parse or lacks the property's element.
    static ZMetaDataAttributes Read(const QString& propertyName, const QString& metaDataXml);

    bool IsEmpty() const { return mElements.isEmpty(); }
    // The text of the first element of that name; empty when there is none.
    QString Value(const QString& attributeName) const;
    // Whether "facing" shares a bit with the facing.
    bool IsFacing(int facing) const;
    // Every element, signal and slot pairs included, as (tag, text) in document order.
    const QList<QPair<QString, QString>>& Elements() const { return mElements; }
    // The "signal" and "slot" attributes of each "signalSlotPair" element, empty where absent.
    const QList<QPair<QString, QString>>& SignalSlotPairs() const { return mSignalSlotPairs; }

private:
    QList<QPair<QString, QString>> mElements;
    QList<QPair<QString, QString>> mSignalSlotPairs;
};
