#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

// A data token used as a property value (a data-source choice in the property panel), with the text
// the panel shows for it. Default-constructed it refers to nothing. Two values are equal when they
// name the same source, data set and unit; the source type, the text and the further identifier are
// carried along only. A plain value; any thread.
class ZDataTokenProperty : public ZDataToken
{
public:
    ZDataTokenProperty() = default;
    explicit ZDataTokenProperty(const ZDataToken& token, const QString& displayText = QString())
        : ZDataToken(token)
        , mDisplayText(displayText)
    {
    }

    const QString& GetDisplayText() const { return mDisplayText; }
    void SetDisplayText(const QString& text) { mDisplayText = text; }
    const QUuid& GetFurtherId() const { return mFurtherId; }
    void SetFurtherId(const QUuid& id) { mFurtherId = id; }
    // Refers to no data source.
    bool IsEmpty() const { return GetEUID().isNull(); }

    bool operator==(const ZDataTokenProperty& other) const;
    bool operator!=(const ZDataTokenProperty& other) const { return !(*this == other); }
    // By the token's serialised bytes, so sorted lists of choices are stable.
    bool operator<(const ZDataTokenProperty& other) const;

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

private:
    QString mDisplayText;
    QUuid mFurtherId;
};

Q_DECLARE_METATYPE(ZDataTokenProperty)
