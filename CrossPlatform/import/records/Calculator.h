#pragma once

namespace ImportHelper {

// The handheld importer's calculator record; it holds nothing.
class Calculator
{
public:
    virtual ~Calculator() = default;
};

} // namespace ImportHelper
