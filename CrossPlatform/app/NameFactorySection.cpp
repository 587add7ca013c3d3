#include "CrossPlatform/app/NameFactorySection.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"

#include <QDomElement>

void NameFactorySection::Save(QDomElement& element)
{
    Namespaces::ZNamespaceFactory::Instance().SaveNameFactory(element);
}

void NameFactorySection::Load(QDomElement& element)
{
    Namespaces::ZNamespaceFactory::Instance().LoadNameFactory(element);
}
