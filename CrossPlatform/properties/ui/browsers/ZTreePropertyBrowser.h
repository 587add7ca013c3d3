#pragma once
#include "CrossPlatform/properties/ui/controllers/ZBrowserObjectController.h"

class QVBoxLayout;

// The property panel as a tree: the kit's tree browser ("qtTreePropertyBrowser") without header, its
// categories as expandable rows, in a vertical layout. Its saved state is the width of the name column
// as one 32-bit integer in a Qt data stream. Main thread.
class ZTreePropertyBrowser : public ZBrowserObjectController
{
    Q_OBJECT

public:
    explicit ZTreePropertyBrowser(QWidget* parent = nullptr);
    ~ZTreePropertyBrowser() override;

    // Bytes that are no single integer, or a width the tree cannot take, leave the width as it is; a
    // wider one than the tree is narrowed to it.
    void RestoreState(const QByteArray& state) override;
    // Empty when the browser is not a tree.
    QByteArray SaveState() override;

private:
    QVBoxLayout* mLayout = nullptr;
};
