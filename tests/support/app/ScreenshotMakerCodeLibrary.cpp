// The code library's dialog with the shipped index, its first add-in clicked, over the code tool's
// window.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/codetool/OrvikAddInDialog.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace Screenshots {

void ShootCodeAddIns()
{
    PageToolManager* manager = PageToolManager::Instance();
    SenseAndControlDialog window(manager ? manager->GetSenseAndControlTool() : nullptr);
    window.resize(900, 600);
    window.show();
    OrvikAddInDialog dialog(&window);
    dialog.resize(460, 400);
    dialog.show();
    if (QListWidgetItem* first = dialog.GetItemList()->item(0)) {
        dialog.GetItemList()->setCurrentItem(first);
        emit dialog.GetItemList()->itemClicked(first);
    } else {
        qWarning("screenshots: the code library lists no add-in");
    }
    Settle();
    QPixmap picture = window.grab();
    {
        QPainter painter(&picture);
        const QPixmap over = dialog.grab();
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
        painter.drawPixmap(
            (picture.width() - over.width()) / 2, (picture.height() - over.height()) / 2, over);
    }
    Write(picture, QStringLiteral("code-addins.png"));
    dialog.hide();
    window.hide();
}

} // namespace Screenshots
