/*
 * Supplies a table of makers, one for each single-value property manager, so that a test can loop
 * over them without naming their classes. A template turns a class and its name into a row, and
 * the table is built once and shared. Registration of the value types is passed on to DemoObject.
 */
#include "tests/CrossPlatform/properties/managers/PropertyManagerFamily.h"
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDirPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZPhysicalQuantityPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"

namespace {

// The name is given by hand and must equal the class name, because the tests look rows up by it.
// Only the pointer is stored, so pass a string literal.
template <typename Manager> ManagerMaker Maker(const char* name)
{
    // Each call makes a new manager owned by the caller, which lets a test hold two of the same
    // class side by side.
    return { name, [] { return std::unique_ptr<ZPropertyManagerBase>(new Manager); } };
}

} // namespace

const std::vector<ManagerMaker>& SingleValueManagers()
{
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // manager added here also needs a row of the same name in the road test, which stops at a
    // maker it finds no row for.
    static const std::vector<ManagerMaker> makers = {
        Maker<ZBoolPropertyManager>("ZBoolPropertyManager"),
        Maker<ZColorPropertyManager>("ZColorPropertyManager"),
        Maker<ZCommandPropertyManager>("ZCommandPropertyManager"),
        Maker<ZFontPropertyManager>("ZFontPropertyManager"),
        Maker<ZListTypePropertyManager>("ZListTypePropertyManager"),
        Maker<ZButtonGroupPropertyManager>("ZButtonGroupPropertyManager"),
        Maker<ZStringPropertyManager>("ZStringPropertyManager"),
        Maker<ZIntPropertyManager>("ZIntPropertyManager"),
        Maker<ZDoublePropertyManager>("ZDoublePropertyManager"),
        Maker<ZDoubleTypePropertyManager>("ZDoubleTypePropertyManager"),
        Maker<ZIntRangePropertyManager>("ZIntRangePropertyManager"),
        Maker<ZSliderTextPropertyManager>("ZSliderTextPropertyManager"),
        Maker<ZIntRangeWithStatePropertyManager>("ZIntRangeWithStatePropertyManager"),
        Maker<ZDoubleRangePropertyManager>("ZDoubleRangePropertyManager"),
        Maker<ZPixmapListTypePropertyManager>("ZPixmapListTypePropertyManager"),
        Maker<ZDataTokenPropertyManager>("ZDataTokenPropertyManager"),
        Maker<ZPhysicalQuantityPropertyManager>("ZPhysicalQuantityPropertyManager"),
        Maker<ZDirPropertyManager>("ZDirPropertyManager"),
        Maker<ZGroupPropertyManager>("ZGroupPropertyManager"),
    };
    return makers;
}

// The tests call this at their start, so it runs many times in one process and has to bear
// repetition.
void RegisterManagedValueTypes()
{
    DemoObject::RegisterValueTypes();
}
