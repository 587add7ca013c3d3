// Clipboard text that any program may have put under the item format: pasted into a page scene over
// the test display, copied again and pasted once more, then taken back step by step.
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = [] {
        VNTestBox::Register();
        ZUndoStack::Initialize(true);
        return true;
    }();
    (void)prepared;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    {
        WorkbookPageContentScene scene(nullptr, false);
        scene.setSceneRect(0, 0, 1000, 700);
        const int made = scene.PasteItems(bytes);
        if (made > WorkbookPageContentScene::MaxPastedItems)
            __builtin_trap();
        // Pasted items keep their place, a layout's panes in the margins too, but stay on the page.
        const QRectF page = scene.sceneRect();
        for (WorkbookItem* item : scene.GetItems()) {
            const QRectF g = item->geometry();
            if (g.left() < page.left() || g.top() < page.top() || g.right() > page.right()
                || g.bottom() > page.bottom())
                __builtin_trap();
        }
        for (QGraphicsItem* item : scene.items())
            item->setSelected(true);
        const std::unique_ptr<QMimeData> copy(scene.MakeCopyMimeData());
        scene.PasteItems(copy->data(QStringLiteral("ItemCutCopyPasteMimeType")));
        while (ZUndoStack::Instance()->CanUndo())
            ZUndoStack::Instance()->Undo();
    }
    ZUndoStack::Instance()->Clear();
    return 0;
}
