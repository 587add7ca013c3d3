// Page elements from outside: the items of one page loaded into a page scene over the test display,
// saved again and loaded into a page of another size. A workbook element is read into a workbook on a
// fixed desktop and saved again.
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QDomDocument>
#include <QDomElement>

#include <cstddef>
#include <cstdint>

namespace {

QRect FuzzDesktop()
{
    return QRect(0, 0, 1920, 1080);
}

void LoadWorkbook(QDomElement& element)
{
    static const bool prepared = [] {
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        RegisterDisplays();
        Workbook::SetDesktopAreaSource(&FuzzDesktop);
        return true;
    }();
    (void)prepared;
    {
        Workbook book(nullptr, false);
        book.resize(1200, 900);
        book.Load(element);
        QDomDocument again;
        QDomElement saved = again.createElement(QStringLiteral("Workbook"));
        again.appendChild(saved);
        book.Save(saved);
    }
    ZUndoStack::Instance()->Clear();
    ZNumberedObjectID::ResetNumberBook();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (VNTestBox::Register(), true);
    (void)registered;

    QDomDocument document;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!ZXmlDocumentReader::Read(bytes, 1 << 20, document))
        return 0;
    QDomElement page = document.documentElement();
    if (page.tagName() == QLatin1String("Workbook")) {
        LoadWorkbook(page);
        return 0;
    }
    WorkbookPageContentScene scene(nullptr, false);
    scene.setSceneRect(0, 0, 1000, 700);
    scene.Load(page);

    QDomDocument again;
    QDomElement saved = again.createElement(QStringLiteral("WorkbookPage"));
    again.appendChild(saved);
    scene.Save(saved);
    WorkbookPageContentScene larger(nullptr, true);
    larger.setSceneRect(0, 0, 1500, 1000);
    larger.Load(saved);
    return 0;
}
