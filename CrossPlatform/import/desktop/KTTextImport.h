#pragma once
#include "CrossPlatform/import/desktop/KTDisplayImport.h"

#include <QString>

#include <cstdint>

// An older text box or text entry; a linked entry shows the text of the entry it names, found through
// the import's text-entry registry among the entries read before it. Main thread.
class KTTextImport : public KTDisplayImport
{
public:
    // The most bytes of text one box is read with.
    static constexpr int32_t MaximumTextBytes = 1 << 20;

    KTTextImport(const QRectF& pageRect, bool linked);

    void ReadDisplay(Compartment& display) override;
    void WriteItems(QDomElement& page) override;

    // The text as the box's HTML: escaped, line breaks kept.
    static QString ToHtml(const QString& text);

    const QString& GetPlainText() const { return mPlainText; }
    const QString& GetObjectName() const { return mObjectName; }
    const QString& GetLinkedName() const { return mLinkedName; }
    const QString& GetLinkedText() const { return mLinkedText; }
    bool IsLinked() const { return mLinked; }
    bool IsTextEntry() const { return mTextEntry; }
    bool IsTransparent() const { return mTransparent; }

private:
    void ReadPlainText(Compartment& display);

    QString mPlainText;
    QString mObjectName;
    QString mLinkedName;
    QString mLinkedText;
    bool mLinked;
    bool mTextEntry = false;
    bool mTransparent = true;
};
