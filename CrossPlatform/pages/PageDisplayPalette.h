#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"

class QMimeData;

// The page's display palette on its trailing side. The display kinds it offers come with the display
// registry's palette entries; here it keeps the registry category it is limited to.
class PageDisplayPalette : public ConfigurableToolBar
{
    Q_OBJECT

public:
    explicit PageDisplayPalette(QWidget* parent);

    int GetPaletteKind() const override { return 2; }
    QString GetVisibilityToolTip() const override;

    // Offers only the display kinds of that category; -1 offers all.
    void ShowCategory(int category) { mCategory = category; }
    int GetShownCategory() const { return mCategory; }

signals:
    // The user chose a display kind or a page template, with the data token dragged along, if any.
    void SignalAddPaletteItem(const QMimeData& displayData, const QMimeData& tokenData);

private:
    int mCategory = -1;
};
