#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/xml/ISavable.h"

#include <QFont>
#include <QString>

// The editable one-line title above (or below) a display on a page; its workbook item owns it and saves
// it as the element "DisplayTitle". An edit begins when the title takes the focus; Enter or leaving it
// ends the edit as one rename step on the undo stack, Escape gives the text back with no step. Its
// read-only state, font and alignment are properties. Main thread only.
class VNDisplayTitle : public ZTextItemWidget, public ISavable
{
    Q_OBJECT
    Q_PROPERTY(bool TitleReadOnly READ GetTitleReadOnly WRITE SetTitleReadOnly)
    Q_PROPERTY(QFont TitleFont READ GetTextFont WRITE SetTitleFont)
    Q_PROPERTY(ZListType TitleAligment READ GetTitleAligment WRITE SetTitleAligment)

public:
    VNDisplayTitle(const QString& text, Qt::Alignment alignment, const QFont& font, QGraphicsItem* parent);

    bool GetTitleReadOnly() const { return mReadOnly; }
    void SetTitleReadOnly(bool readOnly);
    // Always pixel-sized: a point size becomes the pixel size the screen gives it.
    void SetTitleFont(const QFont& font);
    ZListType GetTitleAligment() const { return mAlignmentValue; }
    void SetTitleAligment(const ZListType& value);
    // The alignment as an index: 0 left, 1 centred, 2 right.
    int GetAlignmentIndex() const { return mAlignmentValue.GetIndex(); }
    // Keeps only the plain text, shown in the item's font.
    void ApplyAlignment(Qt::Alignment alignment) override;

    // The stored title defaults of the settings ("TitleReadOnly", "TitleFont", "TitleAligment").
    static void LoadTitleDefaults(VNDisplayTitle* title);
    // Index 0 left, 1 centred, anything else right.
    static Qt::Alignment AlignmentOfIndex(int index);

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // Appends "DisplayTitle" to the given element.
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;

signals:
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool updateMetaData);

public slots:
    void SlotEscapePressed();
    void SlotEnterPressed();
    // LoadTitleDefaults on this title, for displays that reach the title only as a text item.
    void SlotLoadTitleDefaults() { LoadTitleDefaults(this); }

protected:
    bool BeforeTextEvent(QEvent* event) override;
    void AfterTextEvent(QEvent* event) override;

private:
    // Left, then centre, then right; flags with none of them leave the index.
    void SetIndexFromFlags(Qt::Alignment alignment);
    void PushRename(const QString& oldText, const QString& newText);

    bool mReadOnly = false;
    ZListType mAlignmentValue;
    // The rich text when the edit began; empty while no edit runs.
    QString mEditStart;
    QString mInitialText;
    // The texts a focus loss takes before the text handles it.
    QString mLeavingOld;
    QString mLeavingNew;
};
