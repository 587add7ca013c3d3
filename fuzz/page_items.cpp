// Page elements from outside: the items of one page loaded into a page scene over the test display,
// saved again and loaded into a page of another size.
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "velmarin_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* application = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
    static const bool registered = (VNTestBox::Register(), true);
    (void)registered;

    QDomDocument document;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!ZXmlDocumentReader::Read(bytes, 1 << 20, document))
        return 0;
    QDomElement page = document.documentElement();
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
