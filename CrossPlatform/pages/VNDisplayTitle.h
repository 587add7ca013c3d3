#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/xml/ISavable.h"

// The title of a display on a page: a text item that its workbook item owns and saves as the element
// "DisplayTitle". Its editing, renaming command and stored defaults come with the title's own work.
class VNDisplayTitle : public ZTextItemWidget, public ISavable
{
    Q_OBJECT

public:
    VNDisplayTitle(const QString& text, int titleStyle, const QFont& font, QGraphicsItem* parent);

    int GetTitleStyle() const { return mTitleStyle; }
    void SetFont(const QFont& font) { SetTextFont(font); }
    // The alignment as an index: 0 left, 1 centred, 2 right.
    int GetAlignmentIndex() const;

    // Appends "DisplayTitle" to the given element.
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;

private:
    int mTitleStyle;
};
