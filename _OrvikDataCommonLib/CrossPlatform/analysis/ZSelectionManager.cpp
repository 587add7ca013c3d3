#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

#include <memory>

namespace {
std::unique_ptr<ZSelectionManager>& SelectionManagerInstance()
{
    static std::unique_ptr<ZSelectionManager> instance;
    return instance;
}
} // namespace

ZSelectionManager& ZSelectionManager::Instance()
{
    CreateInstance();
    return *SelectionManagerInstance();
}

void ZSelectionManager::CreateInstance()
{
    if (!SelectionManagerInstance())
        SelectionManagerInstance().reset(new ZSelectionManager());
}

void ZSelectionManager::DestroyInstance()
{
    SelectionManagerInstance().reset();
}

bool ZSelectionManager::HasInstance()
{
    return SelectionManagerInstance() != nullptr;
}

void ZSelectionManager::Shutdown()
{
    mLoaded = QDomDocument();
}

void ZSelectionManager::Save(QDomElement& element)
{
    const QDomElement loaded = mLoaded.documentElement();
    if (element.isNull() || loaded.isNull())
        return;
    const QDomNamedNodeMap attributes = loaded.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        element.setAttribute(attribute.name(), attribute.value());
    }
    QDomDocument document = element.ownerDocument();
    for (QDomNode child = loaded.firstChild(); !child.isNull(); child = child.nextSibling())
        element.appendChild(document.importNode(child, true));
}

void ZSelectionManager::Load(QDomElement& element)
{
    mLoaded = QDomDocument();
    if (!element.isNull())
        mLoaded.appendChild(mLoaded.importNode(element, true));
}
