#pragma once
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertyBrowser.h"

class QTextEdit;
class QtBrowserItem;

// The button property panel with a description box below ("SplitBrowserDescriptionBox", at most 128
// pixels high) that shows the what's-this help of the item pressed last, as rich text: the help is the
// program's own. Main thread.
class ZButtonPropertySplitBrowser : public ZButtonPropertyBrowser
{
    Q_OBJECT

public:
    explicit ZButtonPropertySplitBrowser(QWidget* parent = nullptr);
    ~ZButtonPropertySplitBrowser() override;

    void SetDescription(const QString& text);
    QTextEdit* GetDescriptionBox() const { return mDescriptionBox; }

    // The layout's, as wide as the scrolled content needs.
    QSize sizeHint() const override;

private slots:
    void OnSelectionChanged(QtBrowserItem* item);

private:
    QTextEdit* mDescriptionBox = nullptr;
};
