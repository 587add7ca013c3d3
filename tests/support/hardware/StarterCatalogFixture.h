#pragma once
#include "tests/support/hardware/HardwareFixture.h"

// The hardware fixture over the program's starter catalog and its English interface texts, read
// from the resources next to the test program.
class StarterCatalogFixture : public HardwareFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
};
